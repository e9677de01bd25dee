// How the items measure themselves and which records they append.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tabform/dialog/linekinds.h"
#include "tabform/items/checkitem.h"
#include "tabform/items/edititem.h"
#include "tabform/items/radioitem.h"
#include "tests/support/casename.h"
#include "tests/support/fixedmetrics.h"
#include "tests/support/memprofile.h"
#include "tests/support/records.h"

namespace {

// Builds the item that a script line describes; the text before the first '|' names its kind, or
// the whole line when there is none. The keyword must be in the table, as the kind found is
// dereferenced at once. The item gets the addresses of metrics and profile, so callers declare
// both before it to have them outlive it.
std::unique_ptr<DLGITEM> MakeItem(const std::string& line, FIXEDMETRICS& metrics,
                                  MEMPROFILE& profile)
{
    const ITEMKIND* kind = ItemKindOf(line.substr(0, line.find('|')).c_str());
    // The five-argument MakeItem is found through the type of *kind, since the function of the
    // same name here hides it from ordinary lookup. The null last argument means that no KEYWATCH
    // records the look-ups.
    return std::unique_ptr<DLGITEM>(MakeItem(*kind, line.c_str(), &profile, &metrics, nullptr));
}

// One script line with the size its item must report and the records it must append. The heights
// of the two can differ: a choice list reports 12, yet its record is 12 high plus 8 for each
// choice, so 28 for two.
struct LAYOUTCASE {
    const char* what;
    std::string line;
    // Label and field may take up two thirds of this side by side: 320 gives 640 / 3 = 213.
    int16_t maxWidth;
    int16_t width, height;
    // The ids run on from 7 in the order of appending: label 7, field 8, file button 9. An edit
    // field without a label still appends a label record of width 0, so its field stays 8.
    std::vector<RECORD> records;  // appended at firstId 7, position (4, 18)
};

class ItemLayout : public testing::TestWithParam<LAYOUTCASE> {};

TEST_P(ItemLayout, MeasuresAndAppendsItsRecords)
{
    const LAYOUTCASE& c = GetParam();
    // The widths are given before the item is made, since the constructors measure their texts.
    // Other texts count four units a character in these cases, by which 29 X would be 116; the
    // given 113 lets a row pass the limit by exactly one.
    FIXEDMETRICS metrics(c.maxWidth);
    // Widths of 100 and 112 or 113 around the limit of two thirds of 320.
    metrics.Give("Label100", 100)
        .Give(std::string(28, 'X'), 112)
        .Give(std::string(29, 'X'), 113)
        .Give("Choice92", 92)
        .Give("Choice93", 93);
    MEMPROFILE profile;
    auto item = MakeItem(c.line, metrics, profile);
    EXPECT_EQ(c.width, item->Width());
    EXPECT_EQ(c.height, item->Height());

    BLOCKBUF buffer;
    const int16_t count = item->AddItems(7, buffer, 4, 18);
    // The returned count, the length in bytes and the decoded records are checked apart, so that
    // an item that appends more or less than it reports fails.
    EXPECT_EQ(int16_t(c.records.size()), count);
    EXPECT_EQ(c.records.size() * DLGRECORD_SIZE, buffer.Length());
    EXPECT_EQ(c.records, RecordsOf(buffer));
    for (const MEASURED& m : metrics.measured)
        EXPECT_EQ(0, m.padded) << m.text;
}

// Side by side, the width is label + 1 + field: 20 + 1 + 32 = 53, with the field at x = 4 + 20 + 1
// = 25. A row may fill the limit: 100 + 1 + 112 = 213 still fits, while 100 + 1 + 113 = 214 puts
// the label above. The width is then that of the wider part, 113, and the height 10 + 1 + 12 = 23.
// A file button adds 1 + 24 to the row.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemLayout,
    testing::Values(
        // Label "Name:" 20 wide, field of 8 X 32 wide, side by side.
        LAYOUTCASE{"edit of default width",
                   "EDIT|VAR=N|LABEL=Name:",
                   320,
                   53,
                   12,
                   {{4, 19, 20, 10, 7, LABEL_STYLE, 0x82}, {25, 18, 32, 12, 8, EDIT_STYLE, 0x81}}},
        LAYOUTCASE{"edit of width 0 without label",
                   "EDIT|VAR=N|WIDTH=0",
                   320,
                   1,
                   12,
                   {{4, 19, 0, 10, 7, LABEL_STYLE, 0x82}, {5, 18, 0, 12, 8, EDIT_STYLE, 0x81}}},
        LAYOUTCASE{
            "edit just below the limit",
            "EDIT|LABEL=Label100|WIDTH=28",
            320,
            213,
            12,
            {{4, 19, 100, 10, 7, LABEL_STYLE, 0x82}, {105, 18, 112, 12, 8, EDIT_STYLE, 0x81}}},
        LAYOUTCASE{"edit at the limit: label above",
                   "EDIT|LABEL=Label100|WIDTH=29",
                   320,
                   113,
                   23,
                   {{4, 18, 100, 10, 7, LABEL_STYLE, 0x82}, {4, 29, 113, 12, 8, EDIT_STYLE, 0x81}}},
        // 2 x 20000 wraps in 16 bits: the limit is negative, nothing fits beside.
        LAYOUTCASE{"limit computed in 16 bits",
                   "EDIT|LABEL=A|WIDTH=1",
                   20000,
                   4,
                   23,
                   {{4, 18, 4, 10, 7, LABEL_STYLE, 0x82}, {4, 29, 4, 12, 8, EDIT_STYLE, 0x81}}},
        // The button beside the field: "..." padded 16 + margin 8, one unit
        // right of the field, counted in the row that must fit beside the
        // label.
        LAYOUTCASE{"edit with a file button",
                   "EDIT|VAR=F|LABEL=Name:|BROWSE=FILE",
                   320,
                   78,
                   12,
                   {{4, 19, 20, 10, 7, LABEL_STYLE, 0x82},
                    {25, 18, 32, 12, 8, EDIT_STYLE, 0x81},
                    {58, 18, 24, 12, 9, BUTTON_STYLE, 0x80}}},
        LAYOUTCASE{"edit whose button takes the row past the limit: label above",
                   "EDIT|LABEL=Label100|WIDTH=28|BROWSE=DIR",
                   320,
                   137,
                   23,
                   {{4, 18, 100, 10, 7, LABEL_STYLE, 0x82},
                    {4, 29, 112, 12, 8, EDIT_STYLE, 0x81},
                    {117, 29, 24, 12, 9, BUTTON_STYLE, 0x80}}},
        LAYOUTCASE{"edit read-only: no button",
                   "EDIT|VAR=N|LABEL=Name:|BROWSE=FILE|READONLY=1",
                   320,
                   53,
                   12,
                   {{4, 19, 20, 10, 7, LABEL_STYLE, 0x82},
                    {25, 18, 32, 12, 8, EDIT_STYLE | 0x0800, 0x81}}},
        // A field for digits only would refuse every path chosen.
        LAYOUTCASE{"edit for digits only: no button",
                   "EDIT|VAR=N|LABEL=Name:|BROWSE=FILE|NUMBER=1",
                   320,
                   53,
                   12,
                   {{4, 19, 20, 10, 7, LABEL_STYLE, 0x82},
                    {25, 18, 32, 12, 8, EDIT_STYLE | 0x2000, 0x81}}},
        LAYOUTCASE{"edit hidden, digits only, with a tip",
                   "EDIT|VAR=N|LABEL=Name:|PASSWORD=1|NUMBER=1|TIP=t|BROWSE=Dir",
                   320,
                   53,
                   12,
                   {{4, 19, 20, 10, 7, LABEL_STYLE | 0x0100, 0x82},
                    {25, 18, 32, 12, 8, EDIT_STYLE | 0x0020 | 0x2000, 0x81}}},
        LAYOUTCASE{"edit with keys set to 0 as without them",
                   "EDIT|VAR=N|LABEL=Name:|PASSWORD=0|NUMBER=0|READONLY=0|TIP=|DEFAULT=x",
                   320,
                   53,
                   12,
                   {{4, 19, 20, 10, 7, LABEL_STYLE, 0x82}, {25, 18, 32, 12, 8, EDIT_STYLE, 0x81}}},
        LAYOUTCASE{"check box",
                   "CHECK|VAR=OPT|LABEL=Enable",
                   320,
                   36,
                   12,
                   {{4, 18, 36, 12, 7, CHECK_STYLE, 0x80}}},
        LAYOUTCASE{"check box without label",
                   "CHECK|VAR=OPT",
                   320,
                   12,
                   12,
                   {{4, 18, 12, 12, 7, CHECK_STYLE, 0x80}}},
        // Widest choice "Medium" 24 + button 12 + margin 8; R3 without R2 not counted.
        LAYOUTCASE{
            "choice list",
            "RADIO|LABEL=Mode:|R0=Fast|R1=Medium|R3=Slowest",
            320,
            65,
            12,
            {{4, 19, 20, 10, 7, LABEL_STYLE, 0x82}, {25, 18, 44, 28, 8, CHOICE_STYLE, 0x85}}},
        LAYOUTCASE{"choice list with a tip and a default",
                   "RADIO|LABEL=Mode:|R0=Fast|TIP=t|DEFAULT=0",
                   320,
                   57,
                   12,
                   {{4, 19, 20, 10, 7, LABEL_STYLE | 0x0100, 0x82},
                    {25, 18, 36, 20, 8, CHOICE_STYLE, 0x85}}},
        LAYOUTCASE{
            "choice list without choices",
            "RADIO|LABEL=Mode:",
            320,
            41,
            12,
            {{4, 19, 20, 10, 7, LABEL_STYLE, 0x82}, {25, 18, 20, 12, 8, CHOICE_STYLE, 0x85}}},
        LAYOUTCASE{
            "choice list just below the limit",
            "RADIO|LABEL=Label100|R0=Choice92",
            320,
            213,
            12,
            {{4, 19, 100, 10, 7, LABEL_STYLE, 0x82}, {105, 18, 112, 20, 8, CHOICE_STYLE, 0x85}}},
        LAYOUTCASE{
            "choice list at the limit",
            "RADIO|LABEL=Label100|R0=Choice93",
            320,
            113,
            23,
            {{4, 18, 100, 10, 7, LABEL_STYLE, 0x82}, {4, 29, 113, 20, 8, CHOICE_STYLE, 0x85}}}),
    CaseName<LAYOUTCASE>);

// Measuring happens in the constructors, as nothing else is called before the texts are read. The
// order of the two declarations is therefore the order of the expected texts. The exact comparison
// also fails when a text is measured twice.
TEST(ItemMeasure, MeasuresLabelFieldSampleAndEveryChoice)
{
    FIXEDMETRICS metrics;
    MEMPROFILE profile;
    EDITITEM edit("EDIT|LABEL=Name|WIDTH=3", EDIT_KIND.named, &profile, &metrics);
    RADIOITEM radio("RADIO|LABEL=Mode|R0=A\\|B|R1=C", RADIO_KIND.named, &profile, &metrics);
    std::vector<std::string> texts;
    for (const MEASURED& m : metrics.measured)
        texts.push_back(m.text);
    // The escaped separator is measured without its backslash.
    EXPECT_EQ((std::vector<std::string>{"Name", "XXX", "Mode", "A|B", "C"}), texts);
}

// Command must answer 0 for each code tried, up to the largest 16-bit value, and Validate 1.
// Neither AddItems nor Attach has run, so these answers need no ids handed out and no windows.
TEST(ItemDefaults, CheckAndChoiceAcceptEveryNotificationUnhandled)
{
    FIXEDMETRICS metrics;
    MEMPROFILE profile;
    CHECKITEM check("CHECK|VAR=A", CHECK_KIND.named, &profile, &metrics);
    RADIOITEM radio("RADIO|VAR=B|R0=x", RADIO_KIND.named, &profile, &metrics);
    for (uint16_t code : {0x0000, 0x0001, 0x0300, 0xFFFF}) {
        EXPECT_EQ(0, check.Command(7, code));
        EXPECT_EQ(0, radio.Command(8, code));
    }
    EXPECT_EQ(1, check.Validate());
    EXPECT_EQ(1, radio.Validate());
}

// The items are never attached to a window, and their field then counts as empty. The last check
// gives the two before it their meaning: it shows that the same field is refused once NOEMPTY is
// 1, while 0 is the same as no key.
TEST(ItemDefaults, EditWithoutNoEmptyAcceptsAnEmptyField)
{
    FIXEDMETRICS metrics;
    MEMPROFILE profile;
    EXPECT_EQ(1, EDITITEM("EDIT|VAR=A", EDIT_KIND.named, &profile, &metrics).Validate());
    EXPECT_EQ(1, EDITITEM("EDIT|VAR=A|NOEMPTY=0", EDIT_KIND.named, &profile, &metrics).Validate());
    EXPECT_EQ(0, EDITITEM("EDIT|VAR=A|NOEMPTY=1", EDIT_KIND.named, &profile, &metrics).Validate());
}

}  // namespace
