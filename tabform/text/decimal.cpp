/*
 * Converts between decimal text and signed 16-bit integers, wrapping on input and covering the
 * full range on output.
 */
#include "tabform/text/decimal.h"

#include "tabform/text/asciichar.h"

int16_t ReadInt16(const char* text)
{
    if (!text)
        return 0;
    while (IsWhiteChar(*text))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    uint16_t low = 0;  // arithmetic modulo 65536: only the low 16 bits matter
    for (; IsDigitChar(*text); ++text) {
        low = static_cast<uint16_t>(low * 10u + static_cast<unsigned>(*text - '0'));
    }
    if (negative)
        low = static_cast<uint16_t>(0u - low);
    // The upper half stands for the negatives: 40000 gives 40000 - 65536 = -25536.
    return static_cast<int16_t>(low >= 0x8000u ? static_cast<int32_t>(low) - 0x10000 : low);
}

DYNSTR& AppendDecimal(DYNSTR& text, int16_t value)
{
    char digits[8];
    // Held in 32 bits because 32768, the magnitude of -32768, does not fit int16_t.
    int32_t magnitude = value < 0 ? -static_cast<int32_t>(value) : value;
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        text.AppendChar('-');
    while (count)
        text.AppendChar(digits[--count]);
    return text;
}
