#include "tabform/text/scriptsource.h"

#include <cstdint>
#include <cstdio>

#include "tabform/text/fileaccess.h"
#include "tabform/text/normalise.h"
#include "tabform/text/textheap.h"

namespace {

// The text of a script whose bytes are `delivered` bytes of `buffer`: in
// the buffer itself when it is in the ANSI code page, else decoded into a
// block of its own first.
DYNSTR* TextOfBytes(char* buffer, std::size_t delivered, SCRIPTREAD& read, READWATCH* watch)
{
    read.encoding = DetectEncoding(buffer, delivered);
    char* text = buffer;
    std::size_t length = delivered;
    if (read.encoding != ENCODING_ANSI) {
        text = static_cast<char*>(AllocText(DecodedRoom(read.encoding, delivered) + 1));
        if (!text) {
            read.outcome = READ_NO_MEMORY;
            return nullptr;
        }
        length = DecodeScript(buffer, delivered, read.encoding, text, watch);
    }
    if (watch)
        watch->Decoded(text, length);
    length = KeepTextBytes(text, length);
    DYNSTR* normalised = NormaliseBytes(text, length, watch);
    if (!normalised)
        read.outcome = length > MAX_SCRIPT_LENGTH ? READ_TOO_LARGE : READ_NO_MEMORY;
    if (text != buffer)
        FreeText(text);
    return normalised;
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
