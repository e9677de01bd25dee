// Code page 1252, read back through the table that writes it.
#include "tabform/text/ansitext.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "tabform/text/ansicodepage.h"
#include "tabform/text/scriptencoding.h"

namespace {

// The code point of one byte of code page 1252; the highest one the code
// page holds is U+2122.
uint32_t CodePointOf(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    for (uint32_t codePoint = 0x80; codePoint <= 0x2122; ++codePoint) {
        char bytes[ANSI_CHAR_MAX];
        if (AnsiBytesOf(codePoint, bytes) == 1 && static_cast<unsigned char>(bytes[0]) == byte)
            return codePoint;
    }
    return 0xFFFD;
}

void AppendUtf8(DYNSTR& out, uint32_t codePoint)
{
    if (codePoint < 0x80) {
        out.AppendChar(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.AppendChar(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.AppendChar(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.AppendChar(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.AppendChar(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.AppendChar(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

}  // namespace

const char* AnsiToUtf8(const char* ansi, DYNSTR& out)
{
    out.Assign("");
    const std::size_t size = ansi ? std::strlen(ansi) : 0;
    for (std::size_t i = 0; i < size;) {
        // A marked letter is UTF-8 already.
        if (const std::size_t marked = MarkedLetterAt(ansi + i, size - i)) {
            out.Append(std::string(ansi + i + 1, marked - 1).c_str());
            i += marked;
        } else {
            AppendUtf8(out, CodePointOf(static_cast<unsigned char>(ansi[i++])));
        }
    }
    return out.Chars();
}
