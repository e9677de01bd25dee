#include "tabform/text/normalise.h"

#include <cstring>
#include <new>

#include "tabform/text/asciichar.h"
#include "tabform/text/textheap.h"

namespace {

const char CTRL_Z = '\x1A';

// Passes over white space from raw[i], counting the line feeds in `line`.
std::size_t SkipWhite(const char* raw, std::size_t i, int16_t& line)
{
    for (; IsWhiteChar(raw[i]); ++i)
        if (raw[i] == '\n')
            ++line;
    return i;
}

bool ContinuesAt(const char* raw, std::size_t i)
{
    return i > 0 && raw[i] == '\\' && raw[i - 1] != '\\' && raw[i + 1] == '\n';
}

}  // namespace

std::size_t KeepTextBytes(char* buffer, std::size_t delivered)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < delivered && buffer[i] != CTRL_Z; ++i) {
        if (buffer[i] != '\r')
            buffer[kept++] = buffer[i];
    }
    return kept;
}

std::size_t ScriptTextEnd(const char* data, std::size_t size)
{
    std::size_t end = 0;
    while (end < size && data[end] != CTRL_Z && data[end] != '\0')
        ++end;
    return end;
}

DYNSTR* NormaliseScript(const char* raw, LINEORIGINS* origins)
{
    std::size_t length = std::strlen(raw);
    if (length > MAX_SCRIPT_LENGTH)
        return nullptr;
    // Normalising only drops characters, so the text never has to grow.
    DYNSTR* text = new (std::nothrow) DYNSTR(static_cast<int16_t>(length + 1));
    if (!text || text->Size() == 0) {
        delete text;
        return nullptr;
    }
    // The characters go straight into the reserved block, counted where
    // they are written: appending would take the text's length each time.
    char* out = text->Chars();
    std::size_t n = 0;
    int16_t line = 1;  // of raw[i]; the text is short enough to count in 16 bits
    std::size_t i = SkipWhite(raw, 0, line);
    while (raw[i]) {
        if (ContinuesAt(raw, i)) {
            i = SkipWhite(raw, i + 1, line);
            if (!raw[i])
                break;
        }
        if (origins && (n == 0 || out[n - 1] == '\n'))
            origins->LineFrom(line);
        char ch = raw[i++];
        out[n++] = ch;
        if (ch == '\n') {
            ++line;
            i = SkipWhite(raw, i, line);
        }
    }
    out[n] = '\0';
    return text;
}

DYNSTR* NormaliseBytes(const char* data, std::size_t size, LINEORIGINS* origins)
{
    if (!data)
        return NormaliseScript("", origins);
    const void* nul = std::memchr(data, '\0', size);
    std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - data) : size;
    if (length > MAX_SCRIPT_LENGTH)
        return nullptr;
    char* raw = static_cast<char*>(AllocText(length + 1));
    if (!raw)
        return nullptr;
    std::memcpy(raw, data, length);
    raw[length] = '\0';
    DYNSTR* text = NormaliseScript(raw, origins);
    FreeText(raw);
    return text;
}
