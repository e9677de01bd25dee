#include "tabform/text/scriptsource.h"

#include <cstdint>
#include <cstdio>

#include "tabform/text/filesize.h"
#include "tabform/text/normalise.h"
#include "tabform/text/textheap.h"

namespace {

// A script file must be smaller than this many bytes.
const std::uintmax_t SCRIPT_FILE_LIMIT = 0x7FFF;
const char CTRL_Z = '\x1A';

// What a script read keeps of the bytes delivered: every carriage return is
// dropped and a Ctrl-Z ends the data.  The Windows C runtime's text mode does
// most of this, but keeps a carriage return that no line feed follows, and
// other runtimes have no text mode at all; so it is done here, the same
// everywhere.  Returns the number of bytes kept.
std::size_t KeepTextBytes(char* buffer, std::size_t delivered)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < delivered && buffer[i] != CTRL_Z; ++i) {
        if (buffer[i] != '\r')
            buffer[kept++] = buffer[i];
    }
    return kept;
}

}  // namespace

// One read in text mode, so fewer bytes than the size may arrive.
DYNSTR* ReadScriptFile(const char* path)
{
    std::uintmax_t size = 0;
    if (!path || !LookUpFileSize(path, size) || size >= SCRIPT_FILE_LIMIT)
        return nullptr;
    char* buffer = static_cast<char*>(AllocText(static_cast<std::size_t>(size) + 1));
    if (!buffer)
        return nullptr;
    DYNSTR* text = nullptr;
    if (std::FILE* file = std::fopen(path, "r")) {
        std::size_t delivered = std::fread(buffer, 1, static_cast<std::size_t>(size), file);
        std::fclose(file);
        text = NormaliseBytes(buffer, KeepTextBytes(buffer, delivered));
    }
    FreeText(buffer);
    return text;
}
