// Where each normalised script line begins in the file: continuation
// lines, blank and indented lines, carriage returns, a Ctrl-Z and a NUL.
#include "tools/tabcheck/linenumbers.h"

#include <gtest/gtest.h>

#include <memory>

#include "tabform/text/normalise.h"

// Stands outside the unnamed namespace because the comparison of two vectors looks for it in the
// namespace of the element type.
bool operator==(const NUMBEREDLINE& a, const NUMBEREDLINE& b)
{
    return a.text == b.text && a.number == b.number;
}

void PrintTo(const NUMBEREDLINE& line, std::ostream* out)
{
    *out << line.number << ": \"" << line.text << '"';
}

namespace {

struct NUMBERCASE {
    const char* name;
    // The raw bytes, before KeptScriptBytes has cut them.
    std::string file;
    // The number is that of the file line, counted from 1, on which the normalised line starts.
    std::vector<NUMBEREDLINE> lines;
};

void PrintTo(const NUMBERCASE& check, std::ostream* out)
{
    *out << check.name;
}

class NumberedLinesTest : public ::testing::TestWithParam<NUMBERCASE> {};

TEST_P(NumberedLinesTest, EachLineStartsWhereTheFileHasIt)
{
    // Both functions under comparison get these same bytes, so a difference can only come from how
    // they cut lines.
    const std::string kept = KeptScriptBytes(GetParam().file);
    EXPECT_EQ(NumberedLines(kept), GetParam().lines);

    // The lines are the reader's own text, cut at its line feeds.
    std::unique_ptr<DYNSTR> normalised(NormaliseBytes(kept.data(), kept.size()));
    // The pointer owns the string from here on. The lines below dereference it, so a null result
    // must stop the test.
    ASSERT_TRUE(normalised);
    std::string joined;
    for (const NUMBEREDLINE& line : NumberedLines(kept))
        joined += (joined.empty() ? "" : "\n") + line.text;
    // The numbered lines carry no line feeds, so a final one in the reader's text is put back
    // before comparing. back() needs a text that is not empty, so each case must hold at least one
    // line.
    EXPECT_EQ(joined + (std::string(normalised->Chars()).back() == '\n' ? "\n" : ""),
              std::string(normalised->Chars()));
}

const std::string BS = "\\";

INSTANTIATE_TEST_SUITE_P(
    Script, NumberedLinesTest,
    ::testing::Values(
        NUMBERCASE{"plain", "A\nB\nC", {{"A", 1}, {"B", 2}, {"C", 3}}},
        NUMBERCASE{"blank_and_indented", "\n\n  A\n\t\n   \n  B\n", {{"A", 3}, {"B", 6}}},
        NUMBERCASE{"crlf", "A\r\n\r\nB\r\n", {{"A", 1}, {"B", 3}}},
        NUMBERCASE{"continued",
                   "EDIT|VAR=A|" + BS + "\n    LABEL=Name\nabc " + BS + "\ndef\nEDIT|LABEL=C:" + BS
                       + BS + "\nX",
                   {{"EDIT|VAR=A|LABEL=Name", 1},
                    {"abc def", 3},
                    {"EDIT|LABEL=C:" + BS + BS, 5},
                    {"X", 6}}},
        NUMBERCASE{"continued_over_blank_lines", "A" + BS + "\n\n\n  B\nC", {{"AB", 1}, {"C", 5}}},
        NUMBERCASE{
            "comment_swallows_next", "; note " + BS + "\nEDIT\nB", {{"; note EDIT", 1}, {"B", 3}}},
        // A backslash that starts the text continues nothing.
        NUMBERCASE{"backslash_first", BS + "\nA", {{BS, 1}, {"A", 2}}},
        NUMBERCASE{
            "backslash_pair_line", "A\n" + BS + BS + "\nB", {{"A", 1}, {BS + BS, 2}, {"B", 3}}},
        NUMBERCASE{"line_of_backslash_after_continuation",
                   "A" + BS + "\n" + BS + "\nB",
                   {{"A" + BS, 1}, {"B", 3}}},
        NUMBERCASE{"ctrl_z_ends", "A\nB\x1A\nC", {{"A", 1}, {"B", 2}}},
        NUMBERCASE{"nul_ends", std::string("A\nB\0\nC", 6), {{"A", 1}, {"B", 2}}},
        NUMBERCASE{"high_bytes", "\xE9t\xE9\n\xFF\\x", {{"\xE9t\xE9", 1}, {"\xFF\\x", 2}}}),
    [](const ::testing::TestParamInfo<NUMBERCASE>& info) { return std::string(info.param.name); });

// Line numbers past what one code byte can tell.
TEST(NumberedLines, ThousandsOfLines)
{
    std::string file;
    for (int i = 1; i <= 9000; ++i)
        file += (i % 3 == 0 ? "x" + std::to_string(i) : std::string()) + "\n";
    const std::vector<NUMBEREDLINE> lines = NumberedLines(KeptScriptBytes(file));
    ASSERT_EQ(lines.size(), 3000u);
    EXPECT_EQ(lines.front().number, 3);
    EXPECT_EQ(lines[99].number, 300);
    EXPECT_EQ(lines.back().number, 9000);
    EXPECT_EQ(lines.back().text, "x9000");
}

}  // namespace
