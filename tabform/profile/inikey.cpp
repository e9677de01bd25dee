/*
 * Judges key names by their characters alone, without touching a file: one test looks at a single
 * key, the other at a pair.
 */
#include "tabform/profile/inikey.h"

#include <cstring>

#include "tabform/text/asciichar.h"

namespace {

bool IsControlChar(char ch)
{
    // Where char is signed, a byte such as 0xC3 would be negative and pass for a control
    // character.
    unsigned char code = static_cast<unsigned char>(ch);
    return code < 0x20 || code == 0x7F;
}

}  // namespace

bool IniKeyHoldsApart(const char* key)
{
    if (!key || !*key)
        return false;
    std::size_t length = std::strlen(key);
    if (IsWhiteChar(key[0]) || IsWhiteChar(key[length - 1]))
        return false;
    if (key[0] == '[' || key[0] == ';')
        return false;
    for (const char* ch = key; *ch; ++ch)
        if (*ch == '=' || IsControlChar(*ch))
            return false;
    return true;
}

bool IniKeysCollide(const char* first, const char* second)
{
    if (!first || !second)
        return false;
    for (; *first && UpperChar(*first) == UpperChar(*second); ++first, ++second) {
    }
    // "ab" and "ABC" stop at the terminator against 'C', so they differ.
    return UpperChar(*first) == UpperChar(*second);
}
