/*
 * Checks how a script line is split into a keyword and KEY=value fields, read as text, 16-bit
 * integers or numbered lists, and written with escaping. One table drives the reading cases: a
 * row's kind picks the function, and the output text starts non-empty so that emptied and
 * untouched differ. Later tests write fields and pass the result to the readers, which ties both
 * directions to the same escape rules.
 */
#include "tabform/text/fields.h"

#include <gtest/gtest.h>

#include <string>

#include "tabform/text/fieldlist.h"
#include "tabform/text/linestr.h"

namespace {

// Lines exactly as they reach the field functions (a backslash in the C
// literal is written as two).
const char* const L1 = "EDIT|VAR=NAME|LABEL=Your name|WIDTH=20|MAXLEN=30|GROUP=1";
const char* const L2 = "CHECK|VAR=OPT|LABEL=A\\|B \\= C\\\\D";
const char* const L3 = "RADIO|VAR=MODE|LABEL=Mode|R0=Fast|R1=Safe|R2=Off";
// A key also matches a longer name that starts with it, so G1 finds G10. The G list therefore
// counts two items: G0, then G1 through G10, and it ends at G2.
const char* const L4 = "DIALOG|VAR=MAIN|G0=First|G10=Tenth";
const char* const L5 = "EDIT|VAR =X";
const char* const L6 = "EDIT|VAR=X|VAR=Y";
const char* const L7 = "EDIT|NOEMPTY|VAR=X";
const char* const L8 = "EDIT|VAR=";
const char* const L9 = "EDIT|LABEL=a=b";
const char* const L10 = "ENDDIALOG";
const char* const L11 = "|VAR=X";
const char* const L12 = "A\\|B|K=1";
const char* const L13 = "EDIT |VAR=X";
const char* const WRITTEN = "EDIT|LABEL=a\\|b\\=c\\\\d";

enum KIND { KEYWORD, FIELD, INTFIELD, LISTCOUNT, LISTITEM };

struct CASE {
    const char* line;
    KIND kind;
    const char* key;   // key, or prefix of a list
    int16_t number;    // default of INTFIELD, index of LISTITEM
    const char* text;  // expected text; null: expected null result
    int16_t value;     // expected integer or count
};

// The default counts only where no value is found: NOEMPTY without '=' gives back 7, but the empty
// VAR= with default 5 gives 0. Of two equal keys the first wins, and case matters.
const CASE CASES[] = {
    {L1, KEYWORD, nullptr, 0, "EDIT", 0},
    {L1, FIELD, "VAR", 0, "NAME", 0},
    {L1, FIELD, "LABEL", 0, "Your name", 0},
    {L1, INTFIELD, "WIDTH", 8, nullptr, 20},
    {L1, INTFIELD, "NOEMPTY", 0, nullptr, 0},
    {L1, INTFIELD, "GROUP", 0, nullptr, 1},
    {L1, FIELD, "OK", 0, nullptr, 0},
    {L2, FIELD, "LABEL", 0, "A|B = C\\D", 0},
    {L2, FIELD, "VAR", 0, "OPT", 0},
    {L2, FIELD, "B", 0, nullptr, 0},  // escaped '|' starts no field
    {L3, LISTCOUNT, "R", 0, nullptr, 3},
    {L3, LISTITEM, "R", 1, "Safe", 0},
    {L3, LISTITEM, "R", 3, nullptr, 0},
    {L3, LISTITEM, "R", -1, nullptr, 0},
    {L4, FIELD, "G1", 0, "Tenth", 0},
    {L4, LISTCOUNT, "G", 0, nullptr, 2},
    {L4, LISTITEM, "G", 0, "First", 0},
    {L4, LISTITEM, "G", 1, "Tenth", 0},
    {L5, FIELD, "VAR", 0, "X", 0},
    {"EDIT|VAR=X", FIELD, "var", 0, nullptr, 0},
    {L6, FIELD, "VAR", 0, "X", 0},
    {L7, FIELD, "NOEMPTY", 0, nullptr, 0},
    {L7, INTFIELD, "NOEMPTY", 0, nullptr, 0},
    {L7, INTFIELD, "NOEMPTY", 7, nullptr, 7},
    {L7, FIELD, "VAR", 0, "X", 0},
    {L8, FIELD, "VAR", 0, "", 0},
    {L8, INTFIELD, "VAR", 5, nullptr, 0},
    {L9, FIELD, "LABEL", 0, "a=b", 0},
    {L10, KEYWORD, nullptr, 0, "ENDDIALOG", 0},
    {L10, FIELD, "VAR", 0, nullptr, 0},
    {L10, FIELD, "", 0, nullptr, 0},
    {L10, LISTCOUNT, "G", 0, nullptr, 0},
    {L11, KEYWORD, nullptr, 0, "", 0},
    {L11, FIELD, "VAR", 0, nullptr, 0},
    {L12, KEYWORD, nullptr, 0, "A", 0},
    {L12, FIELD, "K", 0, "1", 0},
    {L13, KEYWORD, nullptr, 0, "EDIT ", 0},
    {L13, FIELD, "VAR", 0, "X", 0},
    {"EDIT|VAR=X  ", FIELD, "VAR", 0, "X  ", 0},
    {"", KEYWORD, nullptr, 0, "", 0},
    {"", FIELD, "VAR", 0, nullptr, 0},
    {"A\\", KEYWORD, nullptr, 0, "A", 0},  // a final backslash is dropped
    {"X|K=v\\", FIELD, "K", 0, "v", 0},
    {"X|K=a\\\\|L=b", FIELD, "L", 0, nullptr, 0},  // only one preceding char counts
    {"X|K=a\\\\|L=b", FIELD, "K", 0, "a\\|L=b", 0},
    {"X|K\\=a|K=b", FIELD, "K", 0, "b", 0},  // escaped '=' gives no value
    {WRITTEN, FIELD, "LABEL", 0, "a|b=c\\d", 0},
};

// The quotes keep a null result apart from an empty text, and strings compare by content where
// char pointers would not.
std::string Show(const char* text)
{
    return text ? '"' + std::string(text) + '"' : "null";
}

TEST(FieldsTest, ReadsTheFieldsOfALine)
{
    for (const CASE& c : CASES) {
        SCOPED_TRACE(std::string(c.line) + " / " + (c.key ? c.key : "keyword"));
        LINESTR line(c.line);
        DYNSTR out("previous");
        switch (c.kind) {
        case KEYWORD:
            EXPECT_EQ(Show(GetKeyword(line, out)), Show(c.text));
            break;
        case FIELD:
            EXPECT_EQ(Show(GetField(line, c.key, out)), Show(c.text));
            EXPECT_STREQ(out.Chars(), c.text ? c.text : "");  // emptied when not found
            break;
        case INTFIELD:
            EXPECT_EQ(GetIntField(line, c.key, c.number), c.value);
            break;
        case LISTCOUNT:
            EXPECT_EQ(FIELDLIST(line, c.key).Count(), c.value);
            break;
        case LISTITEM: {
            FIELDLIST list(line, c.key);
            EXPECT_EQ(Show(list.GetItem(c.number, out)), Show(c.text));
            EXPECT_STREQ(out.Chars(), c.text ? c.text : "previous");  // untouched out of range
            break;
        }
        }
        EXPECT_STREQ(line.Chars(), c.line);  // readers leave the line alone
    }
}

TEST(FieldsTest, WritersEscapeTheValueSoItReadsBack)
{
    DYNSTR line("EDIT");
    AppendField(line, "LABEL", "a|b=c\\d");
    EXPECT_STREQ(line.Chars(), WRITTEN);
    AppendIntField(line, "GROUP", -3);
    EXPECT_STREQ(line.Chars(), "EDIT|LABEL=a\\|b\\=c\\\\d|GROUP=-3");

    // None of these ends in a backslash: in K=dir\\|L=after the bar follows a backslash, so it
    // would separate nothing and K's value would run to the end of the line.
    const char* const values[] = {"", "plain", "==", "||", "\\\\x", "a\\|b", "x=1|y=2", " sp "};
    for (const char* value : values) {
        SCOPED_TRACE(value);
        DYNSTR written("X");
        AppendField(written, "K", value);
        AppendField(written, "L", "after");
        DYNSTR out;
        EXPECT_EQ(Show(GetField(written, "K", out)), Show(value));
        EXPECT_EQ(Show(GetField(written, "L", out)), Show("after"));
    }
    // A trailing backslash reads back only while its field is the last.
    DYNSTR last("X");
    AppendField(last, "K", "dir\\");
    DYNSTR out;
    EXPECT_EQ(Show(GetField(last, "K", out)), Show("dir\\"));
}

TEST(FieldsTest, IntegerFieldsAreSixteenBitDecimals)
{
    struct INTCASE {
        const char* value;
        int16_t expected;
    };
    // Out-of-range values wrap by 65536: 40000 - 65536 = -25536. The long row of nines is a power
    // of ten less one, and that power is a multiple of 65536, so it gives -1. The literal with
    // 0xA0 is split because \xA05 would be one escape.
    const INTCASE cases[] = {
        {"20", 20},
        {"-3", -3},
        {"+7", 7},
        {" \t\v12", 12},
        {"12ab", 12},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 5", 0},
        {"+-5", 0},
        {"0x10", 0},
        {"32767", 32767},
        {"32768", -32768},
        {"-32768", -32768},
        {"40000", -25536},
        {"65535", -1},
        {"65536", 0},
        {"65537", 1},
        {"-40000", 25536},
        {"99999999999999999999", -1},
        {"\xA0"
         "5",
         0},
    };
    for (const INTCASE& c : cases) {
        DYNSTR line("X");
        // The default 99 is none of the expected numbers, so a field that is not found cannot pass
        // for one that reads as 0.
        line.Append("|N=").Append(c.value);
        EXPECT_EQ(GetIntField(line, "N", 99), c.expected) << Show(c.value);
    }

    const int16_t written[] = {0, -3, 7, 32767, -32768, -1, 10000};
    for (int16_t value : written) {
        DYNSTR line("X");
        AppendIntField(line, "N", value);
        EXPECT_EQ(GetIntField(line, "N", 99), value) << line.Chars();
    }
    // The magnitude 32768 does not fit in 16 signed bits, so a writer that negates in that width
    // would go wrong here.
    DYNSTR line("X");
    AppendIntField(line, "N", -32768);
    EXPECT_STREQ(line.Chars(), "X|N=-32768");
}

TEST(FieldsTest, SeparatorTestAndUnescape)
{
    // Indices 0 to 8 hold |a\|b=\\= and 9 the terminator. The '=' at 8 is no separator because a
    // backslash stands right before it, even though that backslash is the second of a pair.
    // Indices outside the text give 0.
    DYNSTR line("|a\\|b=\\\\=");
    struct SEP {
        char ch;
        int16_t i;
        int16_t expected;
    };
    const SEP seps[] = {
        {'|', 0, 1}, {'|', 3, 0},  {'=', 5, 1},  {'=', 8, 0},
        {'|', 1, 0}, {'|', -1, 0}, {'\0', 9, 0}, {'|', 100, 0},
    };
    for (const SEP& s : seps) {
        EXPECT_EQ(IsSeparatorAt(line, s.ch, s.i), s.expected) << s.ch << " at " << s.i;
    }

    struct UNESCAPE {
        const char* text;
        const char* expected;
    };
    const UNESCAPE cases[] = {
        {"a\\|b", "a|b"}, {"\\\\", "\\"},   {"\\\\\\\\x", "\\\\x"}, {"end\\", "end"},
        {"\\", ""},       {"\\a\\b", "ab"}, {"plain", "plain"},     {"", ""},
    };
    for (const UNESCAPE& c : cases) {
        DYNSTR text(c.text);
        EXPECT_STREQ(Unescape(text), c.expected) << Show(c.text);
    }
}

TEST(FieldsTest, ListKeysAndIntegerItems)
{
    // The count stops at the first missing key, so the gap at N3 hides N4. N2=x is an item without
    // digits, hence 0 below.
    DYNSTR line("X|N0=5|N1=-2|N2=x|N4=9");
    FIELDLIST list(line, "N");
    EXPECT_EQ(list.Count(), 3);
    EXPECT_STREQ(list.ItemKey(12), "N12");
    EXPECT_EQ(list.GetIntItem(0, 7), 5);
    EXPECT_EQ(list.GetIntItem(1, 7), -2);
    EXPECT_EQ(list.GetIntItem(2, 7), 0);
    EXPECT_EQ(list.GetIntItem(3, 7), 0);  // outside the list, not the default
    EXPECT_EQ(list.GetIntItem(-1, 7), 0);
}

// A reader must have finished with the line before it changes out: emptying out first would wipe
// the text still to be searched.
TEST(FieldsTest, OutMayBeTheLineItself)
{
    DYNSTR line(L1);
    EXPECT_STREQ(GetField(line, "LABEL", line), "Your name");
    DYNSTR keyword(L12);
    EXPECT_STREQ(GetKeyword(keyword, keyword), "A");
}

}  // namespace
