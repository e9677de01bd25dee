#include "tabform/text/scripttext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tabform/text/fields.h"
#include "tests/support/cp1252.h"
#include "tests/text/failingheap.h"
#include "tests/text/scriptfiles.h"

namespace {

TEST(ScriptTextTest, LinesOfAFile)
{
    struct CASE {
        const char* name;
        std::string bytes;
        LINES lines;
    };
    const CASE cases[] = {
        {"empty", "", {}},
        {"white space only", "  \n\t\n \v\f \n\n", {}},
        {"last line without line feed", "A\nEDIT|VAR=B", {"A", "EDIT|VAR=B"}},
        {"last line a comment", "A\n;B", {"A"}},
        {"indented, trailing blanks kept", " \t EDIT|VAR=A\n\tB  \n", {"EDIT|VAR=A", "B  "}},
        {"continuation",
         "EDIT|VAR=A|\\\n    LABEL=Name\nabc \\\ndef\nEDIT|LABEL=C:\\\\\n",
         {"EDIT|VAR=A|LABEL=Name", "abc def", "EDIT|LABEL=C:\\\\"}},
        {"comments", ";EDIT|VAR=X\n   ; note\nEDIT|LABEL=a;b\n;", {"EDIT|LABEL=a;b"}},
        {"comment swallows its continued line", "A\n;skip \\\nEDIT|VAR=X\nB", {"A", "B"}},
        {"only comments", ";a\n;b\n", {}},
        {"NUL ends the text", std::string("A\nB\0C\nD", 7), {"A", "B"}},
        {"NUL first", std::string("\0A", 2), {}},
        {"CR LF line ends", "EDIT|VAR=A\r\n\t;c\r\nB  \r\n", {"EDIT|VAR=A", "B  "}},
        {"continuation over CR LF", "A|\\\r\n   B\r\nC", {"A|B", "C"}},
        {"lone CR", "A\rB\r\n\r", {"AB"}},
        {"Ctrl-Z ends the text",
         "A\r\nB\x1A"
         "C\r\nD\r\n",
         {"A", "B"}},
        {"Ctrl-Z first",
         "\x1A"
         "A\n",
         {}},
    };
    for (const CASE& c : cases) {
        EXPECT_EQ(ScriptLines(c.bytes), c.lines) << c.name;
    }
}

TEST(ScriptTextTest, ContinuedLabelReadsWithOneBackslash)
{
    SCRIPTTEXT script(nullptr, WriteScriptFile("label.dlg", "EDIT|LABEL=C:\\\\\n").c_str(),
                      nullptr);
    DYNSTR line, label;
    ASSERT_NE(script.NextLine(line), nullptr);
    EXPECT_STREQ(GetField(line, "LABEL", label), "C:\\");
}

TEST(ScriptTextTest, EndOfScriptAndRewind)
{
    SCRIPTTEXT script(nullptr, WriteScriptFile("rewind.dlg", "A\n;c\nB\n").c_str(), nullptr);
    DYNSTR line("kept");
    EXPECT_STREQ(script.NextLine(line), "A");
    EXPECT_STREQ(script.NextLine(line), "B");
    EXPECT_EQ(line.Size(), 2);  // a line copy is exactly as large as the line
    EXPECT_EQ(script.NextLine(line), nullptr);
    EXPECT_EQ(script.NextLine(line), nullptr);
    EXPECT_STREQ(line.Chars(), "B");  // out is left alone at the end
    script.Rewind();
    EXPECT_STREQ(script.NextLine(line), "A");
    script.Rewind();
    EXPECT_EQ(AllLines(script), (LINES{"A", "B"}));
}

TEST(ScriptTextTest, SizeLimit)
{
    // 32,766 bytes is the largest file read; one byte more gives no text.
    std::string largest = "FIRST\n" + std::string(32766 - 6, 'x');
    LINES lines = ScriptLines(largest);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "FIRST");
    EXPECT_EQ(lines[1].size(), 32760u);
    EXPECT_EQ(ScriptLines(largest + "x"), LINES{});
    EXPECT_EQ(ScriptLines(largest + std::string(40000, 'y')), LINES{});

    // The limit is on the file: dropped carriage returns do not count.
    std::string crlf;
    while (crlf.size() + 8 <= 32766)
        crlf += "LINE\r\n";
    crlf += std::string(32766 - crlf.size(), 'z');
    lines = ScriptLines(crlf);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "LINE");
    EXPECT_EQ(lines.back().find_first_not_of('z'), std::string::npos);
    EXPECT_EQ(ScriptLines(crlf + "\r"), LINES{});
}

// Records the size of every text block taken while it is in place.
class RECORDINGHEAP {
public:
    RECORDINGHEAP()
    {
        sizes.clear();
        previous = SetTextAllocator(Allocate);
    }
    ~RECORDINGHEAP() { SetTextAllocator(previous); }
    RECORDINGHEAP(const RECORDINGHEAP&) = delete;
    RECORDINGHEAP& operator=(const RECORDINGHEAP&) = delete;
    static inline std::vector<std::size_t> sizes;

private:
    static void* Allocate(std::size_t size)
    {
        sizes.push_back(size);
        return std::malloc(size);
    }
    TEXTALLOCATOR previous;
};

// Reading takes exactly these blocks, whatever the script's size: the read
// buffer (file size + 1), the raw text up to its end (kept length + 1), the
// normalised text reserved once for (raw length + 1) characters and never
// grown, and per line handed out a copy reserved for the line's length and
// the line itself, both exactly as large.
TEST(ScriptTextTest, ReadingTakesOneBlockPerStepAndNeverGrowsOne)
{
    const std::string longLine(30000, 'x');
    struct CASE {
        const char* name;
        std::string bytes;
        std::vector<std::size_t> sizes;
    };
    const CASE cases[] = {
        {"empty", "", {1, 1, 2}},
        {"lines and a comment", "A\n;c\nBC", {8, 8, 9, 2, 2, 3, 3}},
        {"joined, indented, CR LF",
         "  EDIT|\\\r\n   VAR=A\r\n\r\nB\r\n",
         {26, 22, 23, 11, 11, 2, 2}},
        {"a line of 30,000 bytes",
         "L\n" + longLine + "\n",
         {30004, 30004, 30005, 2, 2, 30001, 30001}},
    };
    for (const CASE& c : cases) {
        const std::string path = WriteScriptFile("blocks.dlg", c.bytes);
        DYNSTR line;
        RECORDINGHEAP heap;
        SCRIPTTEXT script(nullptr, path.c_str(), nullptr);
        while (script.NextLine(line)) {
        }
        EXPECT_EQ(RECORDINGHEAP::sizes, c.sizes) << c.name;
    }
}

TEST(ScriptTextTest, NoTextWithoutAReadableFile)
{
    std::filesystem::create_directory("folder.dlg");
    const char* paths[] = {"missing.dlg", "folder.dlg", "", nullptr};
    for (const char* path : paths) {
        SCRIPTTEXT script(nullptr, path, nullptr);
        DYNSTR line;
        EXPECT_EQ(script.NextLine(line), nullptr) << (path ? path : "(null)");
        script.Rewind();
        EXPECT_EQ(script.NextLine(line), nullptr);
    }
}

TEST(ScriptTextTest, FailedAllocationGivesNoText)
{
    std::string path = WriteScriptFile("alloc.dlg", "EDIT|VAR=A\nB\n");
    for (int granted = 0; granted < 3; ++granted) {
        FAILINGHEAP heap(granted);
        SCRIPTTEXT script(nullptr, path.c_str(), nullptr);
        DYNSTR line;  // no block either while the heap fails
        EXPECT_EQ(script.NextLine(line), nullptr) << granted << " blocks granted";
    }
    // With the text read, failing line copies give empty lines, not a crash.
    SCRIPTTEXT script(nullptr, path.c_str(), nullptr);
    DYNSTR line;
    FAILINGHEAP heap;
    const char* first = script.NextLine(line);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first, "");
}

}  // namespace

namespace {

// The path is UTF-8, as the program has it from the system; letters of any
// script reach the same file for the size look-up and the read.
TEST(ScriptTextTest, PathInUtf8WithLettersBeyondAscii)
{
    const char* names[] = {"caf\xC3\xA9.dlg", "\xD0\xA4\xD0\xBE\xD1\x80\xD0\xBC\xD1\x8B.dlg",
                           "\xE8\xA1\xA8\xE5\x8D\x95.dlg"};
    for (const char* name : names) {
        std::ofstream(std::filesystem::u8path(name), std::ios::binary) << "EDIT|VAR=A\n";
        SCRIPTTEXT script(nullptr, name, nullptr);
        EXPECT_EQ(AllLines(script), LINES{"EDIT|VAR=A"}) << name;
    }
}

// Why a script gave no text: each cause apart, and a script read whole.
TEST(ScriptTextTest, ReadResultTellsTheCause)
{
    std::filesystem::create_directory("cause.dlg");
    WriteScriptFile("done.dlg", "A\n");
    WriteScriptFile("empty.dlg", "");
    WriteScriptFile("large.dlg", std::string(32767, ';'));
    struct CASE {
        const char* path;
        READOUTCOME outcome;
    };
    const CASE cases[] = {
        {"done.dlg", READ_DONE},       {"empty.dlg", READ_DONE}, {"missing.dlg", READ_MISSING},
        {"cause.dlg", READ_MISSING},   {"", READ_MISSING},       {nullptr, READ_MISSING},
        {"large.dlg", READ_TOO_LARGE},
    };
    for (const CASE& c : cases) {
        SCRIPTTEXT script(nullptr, c.path, nullptr);
        EXPECT_EQ(script.ReadResult().outcome, c.outcome) << (c.path ? c.path : "(null)");
    }
    const std::string path = WriteScriptFile("memory.dlg", "EDIT|VAR=A\n");
    for (int granted = 0; granted < 3; ++granted) {
        FAILINGHEAP heap(granted);
        SCRIPTTEXT script(nullptr, path.c_str(), nullptr);
        EXPECT_EQ(script.ReadResult().outcome, READ_NO_MEMORY) << granted << " blocks granted";
    }
}

std::string Utf16Le(const std::u16string& text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text)
        bytes += std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
}

// A script in UTF-8 or UTF-16 gives the lines of its ANSI twin: carriage
// returns dropped and Ctrl-Z ending the text once it is decoded, never a
// byte of a UTF-16 character that happens to be 0x0D or 0x1A.
TEST(ScriptTextTest, EncodedScriptsGiveTheLinesOfTheirAnsiTwin)
{
    struct CASE {
        const char* what;
        std::string bytes;
        SCRIPTENCODING encoding;
        LINES lines;
    };
    const CASE cases[] = {
        {"UTF-8 with a mark, CR LF, continued",
         "\xEF\xBB\xBF"
         "DIALOG|VAR=TABFORM|\\\r\n  G0=\xC3\xA9t\xC3\xA9\r\n",
         ENCODING_UTF8_MARK,
         {"DIALOG|VAR=TABFORM|G0=\xE9t\xE9"}},
        {"UTF-8 without a mark", " ;c\nR0=\xC2\xB5s\n", ENCODING_UTF8, {"R0=\xB5s"}},
        {"UTF-16, CR LF and Ctrl-Z",
         Utf16Le(u"A\r\n\t;c\r\nB\x1A"
                 u"C\r\n"),
         ENCODING_UTF16LE,
         {"A", "B"}},
        // Letters that 1252 lacks are marked: their UTF-8 bytes hold none
        // of the bytes that end a line or the text.
        {"UTF-16, units holding 0x0D and 0x1A bytes",
         Utf16Le(u"X\u011A\u0D0A"
                 u"Y\nZ"),
         ENCODING_UTF16LE,
         {"X\x1B\xC4\x9A\x1B\xE0\xB4\x8AY", "Z"}},
        {"UTF-16, NUL ends the text",
         Utf16Le(std::u16string(u"A\nB\0C", 5)),
         ENCODING_UTF16LE,
         {"A", "B"}},
    };
    for (const CASE& c : cases) {
        SCRIPTTEXT script(nullptr, WriteScriptFile("encoded.dlg", c.bytes).c_str(), nullptr);
        EXPECT_EQ(script.ReadResult().outcome, READ_DONE) << c.what;
        EXPECT_EQ(script.ReadResult().encoding, c.encoding) << c.what;
        EXPECT_EQ(AllLines(script), c.lines) << c.what;
    }
}

// The size limit is on the file's bytes, whatever its text comes to.
TEST(ScriptTextTest, SizeLimitOfAnEncodedFileIsOnItsBytes)
{
    std::u16string text = u"L\n";
    text += std::u16string((32766 - 2 - 4) / 2, u'x');
    ASSERT_EQ(Utf16Le(text).size(), 32766u);
    EXPECT_EQ(ScriptLines(Utf16Le(text)).size(), 2u);
    SCRIPTTEXT script(nullptr, WriteScriptFile("big16.dlg", Utf16Le(text) + "x").c_str(), nullptr);
    EXPECT_EQ(script.ReadResult().outcome, READ_TOO_LARGE);
}

// Marked, each letter the code page lacks takes up to five bytes: a script
// that its marks would take past the limit is read with a '?' for each, as
// it fits, rather than not at all.
TEST(ScriptTextTest, LettersWhoseMarksOutgrowTheLimitAreReadAsQuestionMarks)
{
    if (!CodePageIs1252())
        GTEST_SKIP() << "the ANSI code page is not 1252";
    const struct {
        std::size_t letters;
        const char* line;
    } cases[] = {
        {10, "L=\x1B\xD0\xAF"},  // Я marked
        {12000, "L=?"},          // 24,003 bytes of UTF-8, 36,002 marked
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.letters);
        std::string utf8 = "L=";
        for (std::size_t i = 0; i < c.letters; ++i)
            utf8 += "\xD0\xAF";
        const std::vector<std::string> lines = ScriptLines(utf8 + "\n");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].substr(0, std::strlen(c.line)), c.line);
    }
}

}  // namespace
