/*
 * Checks how raw script text is normalised: leading blanks and empty lines go, and a backslash
 * before a line feed joins the next line on. The line rules are tried on the normaliser alone,
 * while the origins test first filters the bytes as the reader does and records the raw line
 * number reported for each line left. Other tests cover the text's end, its length limit and
 * failing allocations.
 */
#include "tabform/text/normalise.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
    // The limit is on the text up to the NUL, not on the byte count handed in: the same buffer
    // that was refused now gives five characters.
    tooLong[5] = '\0';
    text.reset(NormaliseBytes(tooLong.data(), tooLong.size()));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Chars(), "aaaaa");
    text.reset(NormaliseBytes(nullptr, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Chars(), "");
}

class ORIGINS final : public LINEORIGINS {
public:
    void LineFrom(int16_t rawLine) override { numbers.push_back(rawLine); }
    std::vector<int> numbers;
};

// A file's bytes as the reader takes them, kept and then normalised.
std::unique_ptr<DYNSTR> ReadAsScript(std::string file, LINEORIGINS* origins)
{
    // Carriage returns are dropped here, since the normaliser leaves them in; the kept bytes are
    // moved to the front, and cutting the string to their count discards the rest.
    file.resize(KeepTextBytes(&file[0], file.size()));
    return std::unique_ptr<DYNSTR>(NormaliseBytes(file.data(), file.size(), origins));
}

TEST(NormaliseTest, EachLineIsToldTheLineItBeganOn)
{
    const std::string BS = "\\";
    std::string thousands;
    for (int i = 1; i <= 9000; ++i)
        thousands += (i % 3000 == 0 ? "x" + std::to_string(i) : std::string()) + "\n";
    struct CASE {
        const char* name;
        std::string file;
        std::string text;          // its lines, in order
        std::vector<int> numbers;  // the raw line each of them began on
    };
    const CASE cases[] = {
        {"plain", "A\nB\nC", "A\nB\nC", {1, 2, 3}},
        {"blank and indented", "\n\n  A\n\t\n   \n  B\n", "A\nB\n", {3, 6}},
        {"crlf", "A\r\n\r\nB\r\n", "A\nB\n", {1, 3}},
        {"continued",
         "EDIT|VAR=A|" + BS + "\n    LABEL=Name\nabc " + BS + "\ndef\nEDIT|LABEL=C:" + BS + BS
             + "\nX",
         "EDIT|VAR=A|LABEL=Name\nabc def\nEDIT|LABEL=C:" + BS + BS + "\nX",
         {1, 3, 5, 6}},
        {"continued over blank lines", "A" + BS + "\n\n\n  B\nC", "AB\nC", {1, 5}},
        {"comment swallows next", "; note " + BS + "\nEDIT\nB", "; note EDIT\nB", {1, 3}},
        // A backslash that starts the text continues nothing.
        {"backslash first", BS + "\nA", BS + "\nA", {1, 2}},
        {"backslash pair line", "A\n" + BS + BS + "\nB", "A\n" + BS + BS + "\nB", {1, 2, 3}},
        {"line of backslash after continuation",
         "A" + BS + "\n" + BS + "\nB",
         "A" + BS + "\nB",
         {1, 3}},
        {"continuation at the start of a line", "A\n" + BS + "\nB", "A\nB", {1, 3}},
        {"ctrl-z ends", "A\nB\x1A\nC", "A\nB", {1, 2}},
        {"nul ends", std::string("A\nB\0\nC", 6), "A\nB", {1, 2}},
        {"high bytes", "\xE9t\xE9\n\xFF\\x", "\xE9t\xE9\n\xFF\\x", {1, 2}},
        {"empty", "", "", {}},
        {"thousands of lines", thousands, "x3000\nx6000\nx9000\n", {3000, 6000, 9000}},
    };
    for (const CASE& c : cases) {
        ORIGINS origins;
        const std::unique_ptr<DYNSTR> text = ReadAsScript(c.file, &origins);
        ASSERT_NE(text, nullptr) << c.name;
        EXPECT_EQ(std::string(text->Chars()), c.text) << c.name;
        EXPECT_EQ(origins.numbers, c.numbers) << c.name;
        // Telling the origins changes nothing of the text.
        EXPECT_STREQ(ReadAsScript(c.file, nullptr)->Chars(), text->Chars()) << c.name;
    }
}

TEST(NormaliseTest, TextEndsAtTheFirstCtrlZOrNul)
{
    EXPECT_EQ(ScriptTextEnd("AB\r\nC", 5), 5u);
    EXPECT_EQ(ScriptTextEnd("AB\x1A\0C", 5), 2u);
    // Whichever comes first decides, and its own index is returned; without either it is the full
    // length. The literal is split because \x1AC would be one escape.
    EXPECT_EQ(ScriptTextEnd("AB\0\x1A"
                            "C",
                            5),
              2u);
    EXPECT_EQ(ScriptTextEnd("", 0), 0u);
}

TEST(NormaliseTest, FailedAllocationGivesNoText)
{
    // Two text blocks are needed, the raw copy and the reserved result; granting none and then one
    // makes each of them fail in turn.
    for (int granted = 0; granted < 2; ++granted) {
        FAILINGHEAP heap(granted);
        EXPECT_EQ(NormaliseBytes("A\nB", 3), nullptr) << granted << " blocks granted";
    }
}

}  // namespace
