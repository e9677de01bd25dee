#include "tabform/text/ansicodepage.h"

namespace {

// Code page 1252 from 0x80 to 0x9F.  The five bytes it leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the
// same number, as Windows' own table has them; from 0xA0 up the byte is
// the code point.
const uint16_t HIGH_CONTROLS[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

}  // namespace

int AnsiBytesOf(uint32_t codePoint, char (&bytes)[ANSI_CHAR_MAX])
{
    if (codePoint >= 0xA0 && codePoint <= 0xFF) {
        bytes[0] = static_cast<char>(codePoint);
        return 1;
    }
    for (int i = 0; i < 32; ++i) {
        if (HIGH_CONTROLS[i] == codePoint) {
            bytes[0] = static_cast<char>(0x80 + i);
            return 1;
        }
    }
    return 0;
}
