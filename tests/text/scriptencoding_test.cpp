// Scripts in the encodings editors write: which one a file is read as,
// and its text in the ANSI code page (1252 natively and, with a skip
// elsewhere, under Wine), with '?' for what the code page cannot hold.
#include "tabform/text/scriptencoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/support/cp1252.h"

namespace {

TEST(ScriptEncodingTest, TellsTheEncodingByTheFirstBytesAndByValidUtf8)
{
    struct CASE {
        std::string bytes;
        SCRIPTENCODING encoding;
    };
    const CASE cases[] = {
        {"", ENCODING_ANSI},
        {"DIALOG|VAR=TABFORM\n", ENCODING_ANSI},  // ASCII: the same either way
        {"Fran\xE7"
         "ais",
         ENCODING_ANSI},  // a lone 1252 letter is no UTF-8
        {"Fran\xC3\xA7"
         "ais",
         ENCODING_UTF8},
        {"\xE2\x82\xAC", ENCODING_UTF8},
        {"\xF0\x9F\x98\x80", ENCODING_UTF8},
        {"ok \xC3\xA7 then \xE7", ENCODING_ANSI},  // one invalid byte anywhere
        {"\xC3", ENCODING_ANSI},                   // cut short at the end
        {"\xC0\xAF", ENCODING_ANSI},               // overlong
        {"\xED\xA0\x80", ENCODING_ANSI},           // a surrogate
        {"\xF4\x90\x80\x80", ENCODING_ANSI},       // past U+10FFFF
        {"\x80\x99", ENCODING_ANSI},               // 1252's euro and trade mark
        {"\xEF\xBB\xBF", ENCODING_UTF8_MARK},
        {"\xEF\xBB\xBF"
         "A\xE7",
         ENCODING_UTF8_MARK},  // the mark decides
        {"\xEF\xBB", ENCODING_ANSI},
        {"\xFF\xFE", ENCODING_UTF16LE},
        {"\xFE\xFF", ENCODING_UTF16BE},
        {"\xFF", ENCODING_ANSI},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(DetectEncoding(c.bytes.data(), c.bytes.size()), c.encoding) << c.bytes;
}

// Each '?' that stands for a character, with where it stands.
class UNREPRESENTED final : public DECODEWATCH {
public:
    void Unrepresentable(std::size_t offset, uint32_t codePoint) override
    {
        found.emplace_back(offset, codePoint);
    }
    std::vector<std::pair<std::size_t, uint32_t>> found;
};

struct DECODED {
    std::string text;
    std::vector<std::pair<std::size_t, uint32_t>> unrepresented;
};

DECODED Decode(const std::string& bytes, SCRIPTENCODING encoding)
{
    std::string out(DecodedRoom(encoding, bytes.size()), '\0');
    UNREPRESENTED watch;
    const std::size_t length = DecodeScript(bytes.data(), bytes.size(), encoding, &out[0], &watch);
    EXPECT_LE(length, out.size());
    out.resize(length);
    return {out, watch.found};
}

std::string Utf16(const std::u16string& text, bool bigEndian)
{
    return Utf16File(text, bigEndian);
}

using FOUND = std::vector<std::pair<std::size_t, uint32_t>>;

TEST(ScriptEncodingTest, DecodesIntoTheCodePageWithAQuestionMarkForTheRest)
{
    if (!CodePageIs1252())
        GTEST_SKIP() << "the ANSI code page is not 1252";
    struct CASE {
        const char* what;
        std::string bytes;
        SCRIPTENCODING encoding;
        std::string text;
        FOUND unrepresented;
    };
    const CASE cases[] = {
        {"ANSI as it is", "A\xE7\x80\r\n", ENCODING_ANSI, "A\xE7\x80\r\n", {}},
        {"UTF-8, 1252's letters",
         "Fran\xC3\xA7"
         "ais \xE2\x82\xAC \xE2\x84\xA2 \xC5\xB8",
         ENCODING_UTF8,
         "Fran\xE7"
         "ais \x80 \x99 \x9F",
         {}},
        {"UTF-8, mark skipped", "\xEF\xBB\xBFK=\xC3\xA9\n", ENCODING_UTF8_MARK, "K=\xE9\n", {}},
        {"UTF-8, letters outside the code page",
         "R=\xD0\xA0\xD1\x83 \xE8\xA1\xA8 \xF0\x9F\x98\x80.",
         ENCODING_UTF8,
         "R=?? ? ?.",
         {{2, 0x420}, {3, 0x443}, {5, 0x8868}, {7, 0x1F600}}},
        // No look-alike: U+0100 would best-fit to A, U+2212 to '-'.
        {"no best fit", "\xC4\x80\xE2\x88\x92", ENCODING_UTF8, "??", {{0, 0x100}, {1, 0x2212}}},
        {"UTF-8 after a mark, bytes that form no character",
         "\xEF\xBB\xBF"
         "a\xE7"
         "b\xC3",
         ENCODING_UTF8_MARK,
         "a?b?",
         {{1, 0xFFFD}, {3, 0xFFFD}}},
        {"NUL and Ctrl-Z decoded, kept for the reader",
         std::string("A\0B\x1A", 4),
         ENCODING_UTF8,
         std::string("A\0B\x1A", 4),
         {}},
        {"UTF-16 LE",
         Utf16(u"E|L=Fran\u00E7ais\r\n\u20AC", false),
         ENCODING_UTF16LE,
         "E|L=Fran\xE7"
         "ais\r\n\x80",
         {}},
        {"UTF-16 BE", Utf16(u"\u00E9\u0416!", true), ENCODING_UTF16BE, "\xE9?!", {{1, 0x416}}},
        {"UTF-16, a pair and unpaired halves",
         Utf16(u"\U0001F600|\xD800|\xDC00|", false),
         ENCODING_UTF16LE,
         "?|?|?|",
         {{0, 0x1F600}, {2, 0xFFFD}, {4, 0xFFFD}}},
        {"UTF-16, an odd last byte",
         Utf16(u"AB", false) + "C",
         ENCODING_UTF16LE,
         "AB?",
         {{2, 0xFFFD}}},
    };
    for (const CASE& c : cases) {
        const DECODED decoded = Decode(c.bytes, c.encoding);
        EXPECT_EQ(decoded.text, c.text) << c.what;
        EXPECT_EQ(decoded.unrepresented, c.unrepresented) << c.what;
    }
}

// Every byte from 0x80 up stands for one character of 1252, which the code
// page gives back as that byte: an ANSI text loses nothing when it is
// written in UTF-8 or UTF-16 instead.
TEST(ScriptEncodingTest, EveryByteOf1252ComesBack)
{
    if (!CodePageIs1252())
        GTEST_SKIP() << "the ANSI code page is not 1252";
    std::string ansi;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        ansi += static_cast<char>(byte);
    const std::u16string text = FromCp1252(ansi);
    EXPECT_EQ(Decode(Utf16(text, false), ENCODING_UTF16LE).text, ansi);
    EXPECT_EQ(Decode(Utf16(text, true), ENCODING_UTF16BE).unrepresented, FOUND{});
}

// Code page 1252 holds ASCII, Latin-1 and the letters of 0x80 to 0x9F;
// the rest is named once each, in order.
TEST(ScriptEncodingTest, LettersTheCodePageLacksAreNamedOnceEach)
{
    if (!CodePageIs1252())
        GTEST_SKIP() << "the ANSI code page is not 1252";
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
        EXPECT_EQ(LettersNotHeld(c.text), c.lacking) << (c.text ? c.text : "(null)");
}

}  // namespace
