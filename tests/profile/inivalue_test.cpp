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
