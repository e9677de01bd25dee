#include "tabform/text/normalise.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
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
    tooLong[5] = '\0';
    text.reset(NormaliseBytes(tooLong.data(), tooLong.size()));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Chars(), "aaaaa");
    text.reset(NormaliseBytes(nullptr, 0));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->Chars(), "");
}

// Each line of the text paired with the number of the raw line it began on.
using NUMBERED = std::vector<std::pair<std::string, int>>;

class ORIGINS final : public LINEORIGINS {
public:
    void LineFrom(int16_t rawLine) override { numbers.push_back(rawLine); }
    std::vector<int> numbers;
};

// A file's bytes as the reader takes them: kept, then normalised.
NUMBERED NumberedLines(std::string file, std::string* whole = nullptr)
{
    file.resize(KeepTextBytes(&file[0], file.size()));
    ORIGINS origins;
    std::unique_ptr<DYNSTR> text(NormaliseBytes(file.data(), file.size(), &origins));
    if (!text)
        return {};
    const std::string normalised = text->Chars();
    if (whole)
        *whole = normalised;
    NUMBERED lines;
    std::size_t start = 0;
    for (int number : origins.numbers) {
        const std::size_t end = std::min(normalised.find('\n', start), normalised.size());
        lines.push_back({normalised.substr(start, end - start), number});
        start = end + 1;
    }
    // Every line of the text was told, the last one too.
    EXPECT_GE(start, normalised.size());
    return lines;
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
        NUMBERED lines;
    };
    const CASE cases[] = {
        {"plain", "A\nB\nC", {{"A", 1}, {"B", 2}, {"C", 3}}},
        {"blank and indented", "\n\n  A\n\t\n   \n  B\n", {{"A", 3}, {"B", 6}}},
        {"crlf", "A\r\n\r\nB\r\n", {{"A", 1}, {"B", 3}}},
        {"continued",
         "EDIT|VAR=A|" + BS + "\n    LABEL=Name\nabc " + BS + "\ndef\nEDIT|LABEL=C:" + BS + BS
             + "\nX",
         {{"EDIT|VAR=A|LABEL=Name", 1}, {"abc def", 3}, {"EDIT|LABEL=C:" + BS + BS, 5}, {"X", 6}}},
        {"continued over blank lines", "A" + BS + "\n\n\n  B\nC", {{"AB", 1}, {"C", 5}}},
        {"comment swallows next", "; note " + BS + "\nEDIT\nB", {{"; note EDIT", 1}, {"B", 3}}},
        // A backslash that starts the text continues nothing.
        {"backslash first", BS + "\nA", {{BS, 1}, {"A", 2}}},
        {"backslash pair line", "A\n" + BS + BS + "\nB", {{"A", 1}, {BS + BS, 2}, {"B", 3}}},
        {"line of backslash after continuation",
         "A" + BS + "\n" + BS + "\nB",
         {{"A" + BS, 1}, {"B", 3}}},
        {"continuation at the start of a line", "A\n" + BS + "\nB", {{"A", 1}, {"B", 3}}},
        {"ctrl-z ends", "A\nB\x1A\nC", {{"A", 1}, {"B", 2}}},
        {"nul ends", std::string("A\nB\0\nC", 6), {{"A", 1}, {"B", 2}}},
        {"high bytes", "\xE9t\xE9\n\xFF\\x", {{"\xE9t\xE9", 1}, {"\xFF\\x", 2}}},
        {"empty", "", {}},
        {"thousands of lines", thousands, {{"x3000", 3000}, {"x6000", 6000}, {"x9000", 9000}}},
    };
    for (const CASE& c : cases) {
        std::string whole;
        EXPECT_EQ(NumberedLines(c.file, &whole), c.lines) << c.name;
        // The same text as without origins.
        std::string kept = c.file;
        kept.resize(KeepTextBytes(&kept[0], kept.size()));
        std::unique_ptr<DYNSTR> plain(NormaliseBytes(kept.data(), kept.size()));
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(whole, plain->Chars()) << c.name;
    }
}

TEST(NormaliseTest, TextEndsAtTheFirstCtrlZOrNul)
{
    EXPECT_EQ(ScriptTextEnd("AB\r\nC", 5), 5u);
    EXPECT_EQ(ScriptTextEnd("AB\x1A\0C", 5), 2u);
    EXPECT_EQ(ScriptTextEnd("AB\0\x1A"
                            "C",
                            5),
              2u);
    EXPECT_EQ(ScriptTextEnd("", 0), 0u);
}

TEST(NormaliseTest, FailedAllocationGivesNoText)
{
    for (int granted = 0; granted < 2; ++granted) {
        FAILINGHEAP heap(granted);
        EXPECT_EQ(NormaliseBytes("A\nB", 3), nullptr) << granted << " blocks granted";
    }
}

}  // namespace
