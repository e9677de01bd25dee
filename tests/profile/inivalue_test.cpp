// How values are written so that the profile functions read them back as
// they were, and which values no line of the file can hold.
#include "tabform/profile/inivalue.h"

#include <gtest/gtest.h>

namespace {

TEST(IniValueTest, OnlyTextsTheReadingWouldChangeGoInsideQuotes)
{
    const struct {
        const char* text;
        const char* written;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"in \"the\" middle", "in \"the\" middle"},
        {"it's", "it's"},
        {"C:\\Program Files\\x", "C:\\Program Files\\x"},
        {" lead", "\" lead\""},
        {"trail\t", "\"trail\t\""},
        {"\"quoted\"", "\"\"quoted\"\""},
        {"'single'", "\"'single'\""},
        {"\"", "\"\"\""},
        {"   ", "\"   \""},
        {"x\v", "\"x\v\""},
        {"\x1Alead", "\"\x1Alead\""},
        {"trail\x1A", "\"trail\x1A\""},
        {"in\x1Amiddle", "in\x1Amiddle"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniValueWritten(c.text), c.written) << "[" << c.text << "]";
    EXPECT_EQ(IniValueWritten(nullptr), "");
}

// The reading half: what the private-profile functions give for the text
// after '=' (the system itself is compared with it in iniprofile_test).
TEST(IniValueTest, ReadingDropsEdgeBlanksAndOnePairOfQuotes)
{
    const struct {
        const char* line;
        const char* read;
    } cases[] = {
        {"", ""},
        {"  plain \t", "plain"},
        {"\x1A\x1Az\x1A", "z"},
        {"\"quoted\"", "quoted"},
        {" 'single' ", "single"},
        {"\"\"twice\"\"", "\"twice\""},
        {"\"mixed'", "\"mixed'"},
        {"'", "'"},
        {"\"\"", ""},
        {"\" kept \"", " kept "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniValueRead(c.line), c.read) << "[" << c.line << "]";
}

// Whatever fits a line reads back as it was written.
TEST(IniValueTest, WrittenTextsReadBackExactly)
{
    const char edges[] = {' ', '\t', '\v', '\x1A', '"', '\'', 'a', '='};
    for (char first : edges)
        for (char last : edges)
            for (const std::string middle : {"", "x", " \"in\" ", "'"}) {
                const std::string text = std::string(1, first) + middle + last;
                EXPECT_EQ(IniValueRead(IniValueWritten(text.c_str())), text) << "[" << text << "]";
            }
}

TEST(IniValueTest, LineBreaksDoNotFitALine)
{
    EXPECT_TRUE(IniValueFitsLine("one line\t with tabs"));
    EXPECT_TRUE(IniValueFitsLine(""));
    EXPECT_TRUE(IniValueFitsLine(nullptr));
    for (const char* text : {"a\nb", "a\rb", "end\r\n", "\n[NEXT]"})
        EXPECT_FALSE(IniValueFitsLine(text)) << text;
}

}  // namespace

// Natively the code page is 1252: ASCII, Latin-1 letters and the letters
// of 0x80 to 0x9F it holds; the rest is named once each, in order.
TEST(IniValueTest, LettersTheCodePageLacksAreNamedOnceEach)
{
    const struct {
        const char* text;
        const char* lacking;
    } cases[] = {
        {"", ""},
        {nullptr, ""},
        {"plain ASCII |=\\", ""},
        {"Z\xC3\xB6\xC3\xAB \xC5\xBD\x69\xC5\xBE\x65\x6B \xE2\x82\xAC", ""},  // Zöë Žižek €
        {"\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD \xD0\x98\xD0\xB2", "\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD"},
        {"a\xC4\x80"
         "b\xC4\x80",
         "\xC4\x80"},  // Ā has a best fit (A), which is no letter held
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80"},  // beyond the 16-bit plane
        {"x\xFFy", "\xEF\xBF\xBD"},                 // no character: the replacement stands in
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniLettersNotHeld(c.text), c.lacking) << (c.text ? c.text : "(null)");
}
