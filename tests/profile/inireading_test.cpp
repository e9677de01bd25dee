// The INI file read at once: what it answers itself, and each construct it
// leaves to the system (compared with the system itself in
// inireading_system_test).  The files here are ANSI text read as Latin-1.
#include "tabform/profile/inireading.h"

#include <string>

#include <gtest/gtest.h>

namespace {

// Widens each byte to the character of the same number, so the tests need no code page: byte E9
// becomes U+00E9 on any system.
std::u16string Latin1(const std::string& bytes)
{
    std::u16string text;
    // The cast comes first because a signed char would carry its sign along, turning E9 into
    // U+FFE9. Going by the string's length lets a NUL inside it through.
    for (char byte : bytes)
        text.push_back(static_cast<unsigned char>(byte));
    return text;
}

const INIREADING::ANSWER FOUND = INIREADING::FOUND, ABSENT = INIREADING::ABSENT,
                         ASK = INIREADING::ASK_SYSTEM;

// One question to one file, put to section DEFAULT with an empty default. Both texts are C
// strings, so a row cannot hold a NUL; that case is built by hand further down.
struct STRINGCASE {
    const char* file;
    const char* key;
    INIREADING::ANSWER answer;
    const char* value;  // when FOUND
};

void ExpectStrings(const STRINGCASE* begin, const STRINGCASE* end)
{
    for (const STRINGCASE* c = begin; c != end; ++c) {
        const INIREADING reading(Latin1(c->file));
        // A value that is not empty beforehand shows that ABSENT really stores the empty default.
        // After ASK_SYSTEM the value is not looked at.
        std::u16string value = u"unchanged";
        const INIREADING::ANSWER answer =
            reading.GetString(u"DEFAULT", Latin1(c->key), std::u16string(), value);
        EXPECT_EQ(answer, c->answer) << "[" << c->file << "] " << c->key;
        if (answer == FOUND)
            EXPECT_EQ(value, Latin1(c->value)) << "[" << c->file << "] " << c->key;
        if (answer == ABSENT)
            EXPECT_TRUE(value.empty()) << "[" << c->file << "] " << c->key;
    }
}

// Each answer here is what GetPrivateProfileStringW gave under Wine.
TEST(IniReadingTest, AnswersWhatBothSystemsReadAlike)
{
    // Blanks around a value go first, then one pair of like quotes, and blanks inside the quotes
    // stay: `= " pad " ` gives ` pad `. A lone quote or an unlike pair is kept. Of two equal keys
    // the first wins, whatever their letter case. Literals are split where the next character
    // would be taken into the hex escape.
    const STRINGCASE cases[] = {
        {"[DEFAULT]\r\nA = hello \r\n", "a", FOUND, "hello"},
        {"[DEFAULT]\nA=1\nB = two\n", "B", FOUND, "two"},
        {"[default]\nA=1", "A", FOUND, "1"},
        {"  [DEFAULT]  \n\t A \t=\t v v\t\n", "A", FOUND, "v v"},
        {"[DEFAULT]\nA B = 1 2 \n", "a b", FOUND, "1 2"},
        {"[DEFAULT]\nA B = 1 2 \n", "A  B", ABSENT, ""},
        {"[DEFAULT]\nA=\"x y\"", "A", FOUND, "x y"},
        {"[DEFAULT]\nA=' q '", "A", FOUND, " q "},
        {"[DEFAULT]\nA= \" pad \" ", "A", FOUND, " pad "},
        {"[DEFAULT]\nA=\"", "A", FOUND, "\""},
        {"[DEFAULT]\nA=\"\"", "A", FOUND, ""},
        {"[DEFAULT]\nA='x\"", "A", FOUND, "'x\""},
        {"[DEFAULT]\nA=\"ab\"c\"", "A", FOUND, "ab\"c"},
        {"[DEFAULT]\nA==x", "A", FOUND, "=x"},
        {"[DEFAULT]\nA=", "A", FOUND, ""},
        {"[DEFAULT]\nA=1\na=2\n", "A", FOUND, "1"},
        {"[DEFAULT]\n;A=1\nA=2\n", "A", FOUND, "2"},
        {"[DEFAULT]\n#A=3\n", "#A", FOUND, "3"},
        {"A=0\n[DEFAULT]\nB=1\n", "A", ABSENT, ""},
        {"[X]\nA=0\n[DEFAULT]\nA=1\n[Y]\nA=2\n", "A", FOUND, "1"},
        {"[OTHER]\nA=1\n", "A", ABSENT, ""},
        {"", "A", ABSENT, ""},
        {"[DEFAULT]\nA=\xe9t\xe9\n\xe9=1", "A", FOUND, "\xe9t\xe9"},
        {"[DEFAULT]\nA=in\x1Amiddle\n", "A", FOUND, "in\x1Amiddle"},
        {"[DEFAULT]\nA=1 000\xa0"
         "0\n",
         "A", FOUND,
         "1 000\xa0"
         "0"},
    };
    ExpectStrings(std::begin(cases), std::end(cases));
}

// Constructs where Windows and Wine may differ, or the file is not text.
TEST(IniReadingTest, LeavesToTheSystemWhatTheSystemsMayReadApart)
{
    // Many rows ask for A although the odd line stands elsewhere: one such construct puts the
    // whole file in doubt. A repeated [DEFAULT] is narrower: A, found in the first, is answered,
    // while B might be in the second and is asked. In the last five rows the file is plain and the
    // key itself is the reason.
    const STRINGCASE cases[] = {
        {"[DEFAULT]\rA=1\rB=2\r", "A", ASK, ""},
        {"[DEFAULT]\nA=1\rB=2\n", "A", ASK, ""},
        {"[DEFAULT]\n\rA=1\n", "A", ASK, ""},
        {"[DEFAULT]\nA=\x1Ax\n", "A", ASK, ""},
        {"[DEFAULT]\nA=x\x0b\n", "A", ASK, ""},
        {"[DEFAULT]\n\x0c"
         "B=2\n",
         "A", ASK, ""},
        {"[DEFAULT]\nA=\xa0x\n", "A", ASK, ""},
        {"[DEFAULT]\nA\xa0=x\n", "A", ASK, ""},
        {"[ DEFAULT ]\nA=1\n", "A", ASK, ""},
        {"[DEFAULT] ; note\nA=1\n", "A", ASK, ""},
        {"[DEFAULT]\nA=1\n[OTHER\nB=2\n", "A", ASK, ""},
        {"[DEFAULT]\nA=1\n[]\n", "A", ASK, ""},
        {"[X]y]\nA=1\n", "A", ASK, ""},
        {"[DEFAULT]\nA\nA=2\n", "A", ASK, ""},
        {"[DEFAULT]\nA=1\n[DEFAULT]\nB=2\n", "B", ASK, ""},
        {"[DEFAULT]\nA=1\n[default]\nB=2\n", "A", FOUND, "1"},
        {"[DEFAULT]\nA=1\n", ";A", ASK, ""},
        {"[DEFAULT]\nA=1\n", "[A", ASK, ""},
        {"[DEFAULT]\nA=1\n", " A", ASK, ""},
        {"[DEFAULT]\nA=1\n", "\xc9T\xc9", ASK, ""},
        {"[DEFAULT]\nA=1\n", "", ASK, ""},
    };
    ExpectStrings(std::begin(cases), std::end(cases));
}

TEST(IniReadingTest, NulsLongLinesAndTheCaseFoldingLettersGoToTheSystem)
{
    std::u16string value;
    // The explicit length keeps the NUL in the string. It stands in A's line, yet B is asked for:
    // the NUL spoils the file, not just its own line.
    EXPECT_EQ(INIREADING(Latin1(std::string("[DEFAULT]\nA=x\0y\nB=2\n", 19)))
                  .GetString(u"DEFAULT", u"B", u"", value),
              ASK);
    // With `A=` before it, the value of 32764 characters makes a line of 32766, the longest still
    // answered here; one more z goes to the system.
    const std::string longest = "[DEFAULT]\nA=" + std::string(32764, 'z');
    EXPECT_EQ(INIREADING(Latin1(longest)).GetString(u"DEFAULT", u"A", u"", value), FOUND);
    EXPECT_EQ(value.size(), 32764u);
    EXPECT_EQ(INIREADING(Latin1(longest + "z")).GetString(u"DEFAULT", u"A", u"", value), ASK);
    for (const char16_t* file :
         {u"[DEFAULT]\n\u212AEY=1\n", u"[DEFAULT]\n\u0130D=1\n", u"[DEFAULT]\n\u0131D=1\n",
          u"[DEFAULT]\n\u017FX=1\n", u"[DEF\u0130ULT]\nA=1\n", u"[DEFAULT]\nA=\u3000x\n",
          u"[DEFAULT]\nA=x\u2003\n", u"[DEFAULT]\n\uFEFFA=1\n"})
        EXPECT_EQ(INIREADING(file).GetString(u"DEFAULT", u"A", u"", value), ASK);
    // Letters beyond ASCII inside a value are no obstacle by themselves.
    EXPECT_EQ(INIREADING(u"[DEFAULT]\r\nA=\u0418\u0432\u0430\u043d\r\n")
                  .GetString(u"DEFAULT", u"a", u"", value),
              FOUND);
    EXPECT_EQ(value, u"\u0418\u0432\u0430\u043d");
    // A reading made from no text knows nothing and asks, whereas one made from an empty text
    // answers ABSENT.
    EXPECT_EQ(INIREADING().GetString(u"DEFAULT", u"A", u"", value), ASK);
}

TEST(IniReadingTest, AMissingKeyGivesAnEmptyDefaultOnlyAndNumbersArePlainDigits)
{
    // K has no '=', which leaves only K in doubt: the other keys are still answered, and Z is
    // still ABSENT.
    const INIREADING reading(Latin1("[DEFAULT]\nA=12\nB=-3\nC=0x10\nD=12abc\nE=\nF=\"7\"\n"
                                    "G=007\nH=65537\nI=123456789\nJ=1234567890\nK\n"));
    std::u16string text;
    EXPECT_EQ(reading.GetString(u"DEFAULT", u"Z", u"", text), ABSENT);
    EXPECT_EQ(reading.GetString(u"DEFAULT", u"Z", u"x", text), ASK);
    EXPECT_EQ(reading.GetString(u"DEFAULT", u"A", u"x", text), FOUND);
    // Up to nine digits are answered, cut to 16 bits: 65537 gives 1, and 123456789 is 0x075BCD15,
    // whose low half 0xCD15 is -13035. The empty E is FOUND but yields the default 9, as the
    // missing Z does.
    const struct {
        const char16_t* key;
        INIREADING::ANSWER answer;
        int16_t value;
    } numbers[] = {
        {u"A", FOUND, 12},     {u"B", ASK, 0},   {u"C", ASK, 0},   {u"D", ASK, 0},
        {u"E", FOUND, 9},      {u"F", FOUND, 7}, {u"G", FOUND, 7}, {u"H", FOUND, 1},
        {u"I", FOUND, -13035}, {u"J", ASK, 0},   {u"K", ASK, 0},   {u"Z", ABSENT, 9},
    };
    for (const auto& n : numbers) {
        int16_t value = 0;
        EXPECT_EQ(reading.GetInt(u"DEFAULT", n.key, 9, value), n.answer) << n.key[0];
        if (n.answer != ASK)
            EXPECT_EQ(value, n.value) << n.key[0];
    }
}

TEST(IniReadingTest, EncodingsByTheirMark)
{
    EXPECT_EQ(IniEncodingOf("[DEFAULT]"), INIENCODING::ANSI);
    EXPECT_EQ(IniEncodingOf(""), INIENCODING::ANSI);
    EXPECT_EQ(IniEncodingOf("\xFF"), INIENCODING::ANSI);
    EXPECT_EQ(IniEncodingOf(std::string("\xFF\xFE[\0", 4)), INIENCODING::UTF16LE);
    // Five bytes leave half a character after the mark, so this is not taken as UTF-16.
    EXPECT_EQ(IniEncodingOf(std::string("\xFF\xFE[\0x", 5)), INIENCODING::OTHER);
    EXPECT_EQ(IniEncodingOf("\xFE\xFF"), INIENCODING::OTHER);
    EXPECT_EQ(IniEncodingOf("\xEF\xBB\xBF[DEFAULT]"), INIENCODING::OTHER);
    // The mark is dropped and the low byte comes first: 18 04 is U+0418. Text without the mark
    // gives an empty string.
    EXPECT_EQ(IniUtf16Text(std::string("\xFF\xFE[\0\x18\x04", 6)), u"[\u0418");
    EXPECT_EQ(IniUtf16Text("[DEFAULT]"), u"");
}

}  // namespace
