#include "tabform/text/scriptsource.h"

#include <cstdint>
#include <cstdio>

#include "tabform/text/fileaccess.h"
#include "tabform/text/normalise.h"
#include "tabform/text/textheap.h"

namespace {

// The bytes decoded as `unheld` says, normalised; null on failure, with
// the reason in `read`.  `watch` (may be null) is told of it.
DYNSTR* DecodedText(const char* bytes, std::size_t size, UNHELD unheld, SCRIPTREAD& read,
                    READWATCH* watch)
{
    char* text = static_cast<char*>(AllocText(DecodedRoom(read.encoding, size, unheld) + 1));
    if (!text) {
        read.outcome = READ_NO_MEMORY;
        return nullptr;
    }
    std::size_t length = DecodeScript(bytes, size, read.encoding, text, watch, unheld);
    if (watch)
        watch->Decoded(text, length);
    length = KeepTextBytes(text, length);
    DYNSTR* normalised = NormaliseBytes(text, length, watch);
    if (!normalised)
        read.outcome = length > MAX_SCRIPT_LENGTH ? READ_TOO_LARGE : READ_NO_MEMORY;
    FreeText(text);
    return normalised;
}

// The text of a script whose bytes are `delivered` bytes of `buffer`: in
// the buffer itself when it is in the ANSI code page, else decoded into a
// block of its own first, with the letters the code page lacks marked.  A
// text that would outgrow the limit with its marks (each letter two to
// four bytes more) is read with a '?' for each, as it fits.  The watch is
// told of the one reading that counts.
DYNSTR* TextOfBytes(char* buffer, std::size_t delivered, SCRIPTREAD& read, READWATCH* watch)
{
    read.encoding = DetectEncoding(buffer, delivered);
    if (read.encoding == ENCODING_ANSI) {
        if (watch)
            watch->Decoded(buffer, delivered);
        const std::size_t length = KeepTextBytes(buffer, delivered);
        DYNSTR* normalised = NormaliseBytes(buffer, length, watch);
        if (!normalised)
            read.outcome = length > MAX_SCRIPT_LENGTH ? READ_TOO_LARGE : READ_NO_MEMORY;
        return normalised;
    }
    UNHELD unheld = UNHELD::MARKED;
    DYNSTR* text = DecodedText(buffer, delivered, unheld, read, nullptr);
    if (!text && read.outcome == READ_TOO_LARGE) {
        read.outcome = READ_DONE;
        unheld = UNHELD::QUESTION_MARK;
    } else if (!text || !watch) {
        return text;
    }
    delete text;
    return DecodedText(buffer, delivered, unheld, read, watch);
}

}  // namespace

// One read of the whole file.
DYNSTR* ReadScriptFile(const char* path, SCRIPTREAD& read, READWATCH* watch)
{
    read = {READ_MISSING, ENCODING_ANSI};
    std::uintmax_t size = 0;
    if (!path || !LookUpFileSize(path, size))
        return nullptr;
    read.outcome = READ_TOO_LARGE;
    if (size >= SCRIPT_FILE_LIMIT)
        return nullptr;
    read.outcome = READ_NO_MEMORY;
    char* buffer = static_cast<char*>(AllocText(static_cast<std::size_t>(size) + 1));
    if (!buffer)
        return nullptr;
    read.outcome = READ_UNREADABLE;
    DYNSTR* text = nullptr;
    if (std::FILE* file = OpenFileForReading(path)) {
        const std::size_t delivered = std::fread(buffer, 1, static_cast<std::size_t>(size), file);
        const bool failed = std::ferror(file) != 0;
        std::fclose(file);
        if (!failed) {
            read.outcome = READ_DONE;
            text = TextOfBytes(buffer, delivered, read, watch);
        }
    }
    FreeText(buffer);
    return text;
}
