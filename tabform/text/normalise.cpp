#include "tabform/text/normalise.h"

#include <cstring>
#include <new>

#include "tabform/text/asciichar.h"
#include "tabform/text/textheap.h"

namespace {

std::size_t SkipWhite(const char* raw, std::size_t i)
{
    while (IsWhiteChar(raw[i]))
        ++i;
    return i;
}

bool ContinuesAt(const char* raw, std::size_t i)
{
    return i > 0 && raw[i] == '\\' && raw[i - 1] != '\\' && raw[i + 1] == '\n';
}

}  // namespace

DYNSTR* NormaliseScript(const char* raw)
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
    std::size_t i = SkipWhite(raw, 0);
    while (raw[i]) {
        if (ContinuesAt(raw, i)) {
            i = SkipWhite(raw, i + 1);
            if (!raw[i])
                break;
        }
        char ch = raw[i++];
        out[n++] = ch;
        if (ch == '\n')
            i = SkipWhite(raw, i);
    }
    out[n] = '\0';
    return text;
}

DYNSTR* NormaliseBytes(const char* data, std::size_t size)
{
    if (!data)
        return NormaliseScript("");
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
    DYNSTR* text = NormaliseScript(raw);
    FreeText(raw);
    return text;
}
