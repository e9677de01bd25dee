/*
 * Converts between UTF-8 and the ANSI code page without the system's help. Towards UTF-8, a byte
 * below 0x80 is copied and a higher one goes through a table built once, on the first call.
 * Towards ANSI, each character is decoded and looked up, and what fails becomes '?'.
 */
#include "tools/tabcheck/reporttext.h"

#include <cstdint>

#include "tabform/text/ansicodepage.h"
#include "tabform/text/scriptencoding.h"

namespace {

const uint32_t NO_CHARACTER = 0xFFFD;

// The code point of each byte from 0x80 up, read off the code page's own
// table of the other direction.
struct HIGHBYTES {
    uint32_t codePoint[128];

    // Every entry starts as U+FFFD, so a byte that no code point maps to keeps it.
    HIGHBYTES()
    {
        for (uint32_t& point : codePoint)
            point = NO_CHARACTER;
        char bytes[ANSI_CHAR_MAX];
        for (uint32_t point = 0x80; point < 0x10000; ++point)
            if (AnsiBytesOf(point, bytes) == 1)
                codePoint[static_cast<unsigned char>(bytes[0]) - 0x80] = point;
    }
};

void AppendUtf8(std::string& out, uint32_t point)
{
    // For points from 0x80 to 0xFFFF only, which is all the table holds: U+20AC gives E2 82 AC.
    if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
    } else {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    }
    out += static_cast<char>(0x80 | (point & 0x3F));
}

}  // namespace

std::string ReportText(const std::string& ansiText)
{
    static const HIGHBYTES high;
    std::string utf8;
    for (char ch : ansiText) {
        const unsigned char byte = static_cast<unsigned char>(ch);
        if (byte < 0x80)
            utf8 += ch;
        else
            AppendUtf8(utf8, high.codePoint[byte - 0x80]);
    }
    return utf8;
}

std::string AnsiText(const std::string& utf8Text)
{
    std::string ansi;
    for (std::size_t i = 0; i < utf8Text.size();) {
        uint32_t point = 0;
        const std::size_t length = Utf8CharAt(utf8Text.data(), utf8Text.size(), i, point);
        char bytes[ANSI_CHAR_MAX];
        int count = 0;
        if (length > 0 && point < 0x80) {
            bytes[0] = static_cast<char>(point);
            count = 1;
        } else if (length > 0) {
            count = AnsiBytesOf(point, bytes);
        }
        if (count > 0)
            ansi.append(bytes, static_cast<std::size_t>(count));
        else
            ansi += '?';
        // A malformed byte is stepped over alone, so the loop moves on and decoding resumes at the
        // next byte.
        i += length > 0 ? length : 1;
    }
    return ansi;
}
