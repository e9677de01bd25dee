// Which keys an INI section holds apart, and which keys name the same one.

#include "tabform/profile/inikey.h"

#include <gtest/gtest.h>

namespace {

// One row of the table: the key, the answer expected of IniKeyHoldsApart, and the reason, which is
// printed when the row fails.
struct KEYCASE {
    const char* key;
    bool holdsApart;
    const char* why;
};

TEST(IniKeyTest, KeysThatChangeTheFileOrCollideAreRefused)
{
    // Some characters matter only by their place: a blank, '[' or ';' is accepted inside a key and
    // refused at its start, and a blank at its end too. '=', line breaks and control characters
    // are refused inside as well. Where char is signed, the bytes of the ANSI letters are
    // negative, so a plain test for values below 0x20 would wrongly refuse them.
    const KEYCASE cases[] = {
        {"NAME", true, "a plain key"},
        {"Street No", true, "blank inside"},
        {"A|B", true, "an unescaped bar reads back under Wine"},
        {"\"Q\"", true, "quotes are kept in keys"},
        {"#X", true, "'#' starts no comment"},
        {"A[B]", true, "a bracket after the first character"},
        {"A;B", true, "a semicolon after the first character"},
        {"\xE9t\xE9", true, "ANSI letters"},
        {nullptr, false, "no key"},
        {"", false, "an empty key writes a line '=value'"},
        {" NAME", false, "leading blank: trimmed onto NAME"},
        {"NAME ", false, "trailing blank: trimmed onto NAME"},
        {"\tNAME", false, "leading tab"},
        {"NAME\v", false, "trailing vertical tab"},
        {"NAME\f", false, "trailing form feed"},
        {"A=B", false, "'=' ends the key at A"},
        {"=", false, "'=' alone"},
        {"[NEXT]", false, "a section header"},
        {"[NEXT", false, "a bracket first"},
        {";NOTE", false, "a comment line"},
        {"A\r\nB", false, "CR/LF writes a line of its own"},
        {"A\nB", false, "LF alone"},
        {"A\rB", false, "CR alone"},
        {"A\x01", false, "a control character"},
        {"A\x7F", false, "DEL"},
        {"A\x1B[B", false, "escape inside"},
    };
    for (const KEYCASE& c : cases)
        EXPECT_EQ(IniKeyHoldsApart(c.key), c.holdsApart) << c.why;
}

TEST(IniKeyTest, KeysCollideWhenOnlyTheirAsciiCaseDiffers)
{
    EXPECT_TRUE(IniKeysCollide("NAME", "NAME"));
    EXPECT_TRUE(IniKeysCollide("Name", "nAME"));
    EXPECT_TRUE(IniKeysCollide("TABFORM", "tabform"));
    // Asked in both orders, so that a comparison that stops at the end of either key is caught.
    EXPECT_FALSE(IniKeysCollide("NAME", "NAME2"));
    EXPECT_FALSE(IniKeysCollide("NAME2", "NAME"));
    EXPECT_FALSE(IniKeysCollide("A_B", "A@B"));    // 0x5F and 0x40 differ by 0x1F, not by case
    EXPECT_FALSE(IniKeysCollide("[", "{"));        // differ by 0x20 but are no letters
    // These bytes also differ by exactly 0x20, so folding case by that bit alone would make them
    // collide.
    EXPECT_FALSE(IniKeysCollide("\xE9", "\xC9"));  // Wine keeps these apart
    EXPECT_FALSE(IniKeysCollide(nullptr, "A"));
}

}  // namespace
