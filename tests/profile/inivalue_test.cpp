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
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniValueWritten(c.text), c.written) << "[" << c.text << "]";
    EXPECT_EQ(IniValueWritten(nullptr), "");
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
