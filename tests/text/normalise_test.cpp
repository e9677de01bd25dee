#include "tabform/text/normalise.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/text/failingheap.h"

namespace {

TEST(NormaliseTest, LineRules)
{
    struct CASE {
        const char* raw;
        const char* normalised;
    };
    const CASE cases[] = {
        {"", ""},
        {" \t\n\v\f\r \n", ""},
        {"  A\n\n\t\n   B  \nC", "A\nB  \nC"},
        {"A\n", "A\n"},
        {"A\r\nB\r\n", "A\r\nB\r\n"},  // CR is no line end here
        {"EDIT|VAR=A|\\\n    LABEL=Name\nabc \\\ndef\nEDIT|LABEL=C:\\\\\n",
         "EDIT|VAR=A|LABEL=Name\nabc def\nEDIT|LABEL=C:\\\\\n"},
        {"A\\\n\n \n\tB", "AB"},  // blank lines inside a join
        {"A\\\n   ", "A"},        // join up to the end
        {"A\\\n", "A"},
        {"\\\nA", "\\\nA"},            // index 0 joins nothing
        {" \\\nA", "A"},               // index 1 of the raw text does
        {"a\\\\\\\nb", "a\\\\\\\nb"},  // preceded by a backslash
        {"A\\\\\nB", "A\\\\\nB"},
        {"A\\\r\nB", "A\\\r\nB"},  // a CR between stops a join
        {"A\\ \nB", "A\\ \nB"},
        {"A\\\n\\\nB", "A\\\nB"},  // a joined line's first char is not tested
        {"A\\\nB\\\nC", "ABC"},
        {";x \\\ny\nz", ";x y\nz"},
        {"\xA0"
         "A\n\x85",
         "\xA0"
         "A\n\x85"},  // no white space above 0x7F
    };
    for (const CASE& c : cases) {
        std::unique_ptr<DYNSTR> text(NormaliseScript(c.raw));
        ASSERT_NE(text, nullptr) << c.raw;
        EXPECT_EQ(std::string(text->Chars()), c.normalised) << "raw: " << c.raw;
        EXPECT_EQ(text->Size(), std::string(c.raw).size() + 2);  // reserved, never grown
    }
}

TEST(NormaliseTest, BytesEndAtANulAndTheLengthIsBounded)
{
    const char bytes[] = {'A', '\n', 'B', '\0', 'C'};
    std::unique_ptr<DYNSTR> text(NormaliseBytes(bytes, sizeof bytes));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Chars(), "A\nB");

    std::string unterminated = "X\nY";  // only the first two bytes count
    text.reset(NormaliseBytes(unterminated.data(), 2));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Chars(), "X\n");

    std::string longest(MAX_SCRIPT_LENGTH, 'a');
    text.reset(NormaliseScript(longest.c_str()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Length(), MAX_SCRIPT_LENGTH);
    std::string tooLong(MAX_SCRIPT_LENGTH + 1, 'a');
    EXPECT_EQ(NormaliseScript(tooLong.c_str()), nullptr);
    EXPECT_EQ(NormaliseBytes(tooLong.data(), tooLong.size()), nullptr);
    tooLong[5] = '\0';
    text.reset(NormaliseBytes(tooLong.data(), tooLong.size()));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Chars(), "aaaaa");
    text.reset(NormaliseBytes(nullptr, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Chars(), "");
}

TEST(NormaliseTest, FailedAllocationGivesNoText)
{
    for (int granted = 0; granted < 2; ++granted) {
        FAILINGHEAP heap(granted);
        EXPECT_EQ(NormaliseBytes("A\nB", 3), nullptr) << granted << " blocks granted";
    }
}

}  // namespace
