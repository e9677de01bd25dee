/*
 * Both functions scan a value once from left to right and keep no state.
 */
#include "tools/tabcheck/valuecheck.h"

#include "tabform/text/asciichar.h"

const char* NumberFault(const std::string& value)
{
    const char* const NOT_A_NUMBER = "is not a whole number";
    std::size_t i = 0;
    while (i < value.size() && IsWhiteChar(value[i]))
        ++i;
    const bool negative = i < value.size() && value[i] == '-';
    if (i < value.size() && (value[i] == '-' || value[i] == '+'))
        ++i;
    const std::size_t digits = i;
    long magnitude = 0;
    // Growth stops above 32768, so no digit string overflows: 999999 stays at 99999.
    for (; i < value.size() && IsDigitChar(value[i]); ++i)
        if (magnitude <= 32768)
            magnitude = magnitude * 10 + (value[i] - '0');
    if (i == digits)
        return NOT_A_NUMBER;
    // -32768 passes, 32768 does not.
    const bool inRange = magnitude <= (negative ? 32768 : 32767);
    while (i < value.size() && IsWhiteChar(value[i]))
        ++i;
    // Form outranks range: 99999x is not a whole number, whatever its size.
    if (i != value.size())
        return NOT_A_NUMBER;
    return inRange ? nullptr : "is outside -32768 to 32767";
}

char MnemonicOf(const std::string& text)
{
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] != '&')
            return UpperChar(text[i + 1]);
        // Steps over the pair's second '&', so "A&&B&c" gives 'C'.
        ++i;
    }
    return 0;
}
