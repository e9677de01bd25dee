// Loading a dialog definition: the search, the tabs, the items on their
// pages, the template and its limits, and what destruction frees.
#include <gtest/gtest.h>

#include <sanitizer/allocator_interface.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "tabform/dialog/modaldlg.h"
#include "tabform/layout/dlgtemplate.h"
#include "tests/hostile/scriptgen.h"
#include "tests/support/casename.h"
#include "tests/support/cp1252.h"
#include "tests/support/fixedmetrics.h"
#include "tests/support/memprofile.h"
#include "tests/support/records.h"

namespace {

// One line of each control kind, spread over two tabs. EDIT and RADIO make two controls each, a
// label and a field or list, and CHECK makes one, so the three lines give five controls.
const char COMPLETE[] =
    "; settings\n"
    "DIALOG|VAR=TABFORM|LABEL=Settings|OK=&OK|CANCEL=&Cancel|G0=General|G1=Options\n"
    "EDIT|VAR=NAME|LABEL=Name:|WIDTH=20|MAXLEN=30|NOEMPTY=1|GROUP=0\n"
    "CHECK|VAR=OPT|LABEL=Enable option|GROUP=1\n"
    "RADIO|VAR=MODE|LABEL=Mode:|R0=Fast|R1=Safe|GROUP=1\n"
    "ENDDIALOG\n";

std::string Repeat(const std::string& line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += line;
    return text;
}

// A file of its own for each test's script.
std::string ScriptPath()
{
    return RunningTestName() + ".dlg";
}

// Gives each test its script file, its metrics and its profile. The dialogs receive pointers to
// the last two, and as locals of the test body they are destroyed before these members are.
// TearDown removes the file even when an ASSERT has ended the test early.
class Loading : public testing::Test {
protected:
    void TearDown() override { std::remove(path.c_str()); }

    std::unique_ptr<MODALDLG> Load(const std::string& script, const char* name = "TABFORM",
                                   const BLOCKALLOC& storage = BLOCKBUF::DefaultAllocator())
    {
        // The temporary stream is closed at the end of this statement, before the constructor
        // below reads the file. Loading a second script in one test overwrites the first.
        std::ofstream(path, std::ios::binary) << script;
        return std::make_unique<MODALDLG>(&profile, nullptr, nullptr, path.c_str(), name, nullptr,
                                          &metrics, storage);
    }

    static uint8_t Count(const MODALDLG& dialog) { return HeaderCount(dialog.Template()); }
    // The width and height are read as 16-bit words at bytes 9 and 11 of the header, so the
    // template must hold a complete header before these are called.
    static int16_t Cx(const MODALDLG& dialog) { return WordAt(dialog.Template().Data() + 9); }
    static int16_t Cy(const MODALDLG& dialog) { return WordAt(dialog.Template().Data() + 11); }
    static std::vector<RECORD> Records(const MODALDLG& dialog)
    {
        return RecordsOf(dialog.Template(), DLGHEADER_SIZE);
    }
    // The records of the dialog itself, after those of the items.
    static std::vector<RECORD> OwnRecords(const MODALDLG& dialog)
    {
        // Item records come first in the template, one for each item control, so skipping that
        // many leaves buttons, tabs and filler. A template with fewer records than
        // ItemControlCount() would put the start past the end.
        const std::vector<RECORD> all = Records(dialog);
        return std::vector<RECORD>(all.begin() + dialog.ItemControlCount(), all.end());
    }
    // Every stored record is counted in the header.
    static void ExpectWhole(const MODALDLG& dialog)
    {
        EXPECT_EQ(DLGHEADER_SIZE + Count(dialog) * DLGRECORD_SIZE, dialog.Template().Length());
    }

    std::string path = ScriptPath();
    FIXEDMETRICS metrics;
    MEMPROFILE profile;
};

TEST_F(Loading, CompleteDefinition)
{
    const auto dialog = Load(COMPLETE);
    ASSERT_EQ(0, dialog->Status());
    EXPECT_EQ(2, dialog->TabCount());
    // OK and Cancel take ids 1 and 2 and the tabs follow from 3, so with two tabs the items begin
    // at 5.
    EXPECT_EQ(5, dialog->FirstItemId());
    EXPECT_EQ(5, dialog->ItemControlCount());
    EXPECT_EQ("General", std::string(dialog->Tab(0).title.Chars()));
    EXPECT_EQ("Options", std::string(dialog->Tab(1).title.Chars()));

    // Tabs 32 wide ("General" 28 + 4); the button row makes the dialog 144
    // wide; the pages are 34 and 50 high.
    const std::vector<RECORD> expected = {
        {4, 19, 20, 10, 5, LABEL_STYLE, 0x82},   {25, 18, 80, 12, 6, EDIT_STYLE, 0x81},
        {4, 18, 64, 12, 7, CHECK_STYLE, 0x80},   {4, 35, 20, 10, 8, LABEL_STYLE, 0x82},
        {25, 34, 36, 28, 9, CHOICE_STYLE, 0x85}, {8, 54, 56, 14, 1, OK_STYLE, 0x80},
        {80, 54, 56, 14, 2, CANCEL_STYLE, 0x80}, {0, 0, 32, 14, 3, TAB_STYLE, 0x80},
        {32, 0, 32, 14, 4, TAB_STYLE, 0x80},     {64, 0, 80, 14, -1, FILLER_STYLE_BITS, 0x80},
    };
    EXPECT_EQ(expected, Records(*dialog));
    EXPECT_EQ(10, Count(*dialog));
    // Cancel's text is 28 + 4 = 32 wide and both buttons are 24 wider than the wider text, 56. Two
    // buttons and four gaps of 8 make 144, more than either page needs.
    EXPECT_EQ(144, Cx(*dialog));
    // The taller page is 50 high, and the button row adds 36: the buttons start 4 below the page,
    // at 54.
    EXPECT_EQ(86, Cy(*dialog));
    ExpectWhole(*dialog);

    const int16_t pages[] = {0, 0, 1, 1, 1};
    for (int id = 5; id <= 9; ++id) {
        EXPECT_NE(nullptr, dialog->Slot(id).item) << id;
        EXPECT_EQ(pages[id - 5], dialog->Slot(id).page) << id;
    }
    // The label and the field of one line lead to the same item, so either id finds it; controls
    // of different lines must not share one.
    EXPECT_EQ(dialog->Slot(5).item, dialog->Slot(6).item);
    EXPECT_EQ(dialog->Slot(8).item, dialog->Slot(9).item);
    EXPECT_NE(dialog->Slot(6).item, dialog->Slot(7).item);
    EXPECT_NE(dialog->Slot(7).item, dialog->Slot(8).item);
    // Ids of the buttons and tabs, and ids past the last control, have no item. Their page reads
    // as 0, so a page of 0 alone does not tell that an id belongs to an item.
    for (int id : {0, 1, 2, 3, 4, 10, 255}) {
        EXPECT_EQ(nullptr, dialog->Slot(id).item) << id;
        EXPECT_EQ(0, dialog->Slot(id).page) << id;
    }
    // The item list: each item once, in script order, with its ids.
    std::vector<std::pair<int, int>> listed;
    for (const ITEMENTRY& entry : dialog->Items()) {
        EXPECT_EQ(dialog->Slot(entry.firstId).item, entry.item);
        listed.push_back({entry.firstId, entry.idCount});
    }
    EXPECT_EQ((std::vector<std::pair<int, int>>{{5, 2}, {7, 1}, {8, 2}}), listed);
    EXPECT_EQ(34, dialog->Tab(0).pageHeight);
    // Items start at 18, and each row adds 12 for its height and 4 for the space below: 18, 34,
    // 50. The list's record is 28 high, yet it moves the next item down by 16 like the others.
    EXPECT_EQ(50, dialog->Tab(1).nextItemY);
}

// The expected tab and control counts show which DIALOG line was chosen, since the scripts with
// several definitions give each a different number of tabs or controls.
struct SEARCHCASE {
    const char* what;
    const char* script;
    int16_t status;
    int16_t tabCount;
    int16_t controls;
};

class DefinitionSearch : public Loading, public testing::WithParamInterface<SEARCHCASE> {};

// The dialog found, and its controls read from the line after its own
// DIALOG line on.
TEST_P(DefinitionSearch, FindsTheFirstDialogOfExactlyTheName)
{
    const SEARCHCASE& c = GetParam();
    const auto dialog = Load(c.script);
    EXPECT_EQ(c.status, dialog->Status());
    EXPECT_EQ(c.tabCount, dialog->TabCount());
    EXPECT_EQ(c.controls, dialog->ItemControlCount());
    // A definition that is not found leaves the template without even a header, not one with a
    // count of zero.
    if (c.status == 4)
        EXPECT_EQ(0u, dialog->Template().Length());
}

// In the case with a longer name first, the expected single control shows that the two CHECK lines
// of the skipped dialog are not counted. With G0 and G2 but no G1, counting stops at the gap and
// gives one tab.
INSTANTIATE_TEST_SUITE_P(
    Scripts, DefinitionSearch,
    testing::Values(
        SEARCHCASE{"empty", "", 4, 0, 0},
        SEARCHCASE{"comments only", "; DIALOG|VAR=TABFORM\n", 4, 0, 0},
        SEARCHCASE{"keyword in lower case", "dialog|VAR=TABFORM|G0=A\n", 4, 0, 0},
        SEARCHCASE{"name differs in case", "DIALOG|VAR=tabform|G0=A\n", 4, 0, 0},
        SEARCHCASE{"name longer", "DIALOG|VAR=TABFORMX|G0=A\nCHECK|VAR=X\n", 4, 0, 0},
        SEARCHCASE{"name shorter", "DIALOG|VAR=TABFOR|G0=A\nCHECK|VAR=X\n", 4, 0, 0},
        SEARCHCASE{"keyword with trailing space", "DIALOG |VAR=TABFORM|G0=A\n", 4, 0, 0},
        SEARCHCASE{"no VAR", "DIALOG|G0=A\n", 4, 0, 0},
        SEARCHCASE{"after another dialog",
                   "DIALOG|VAR=OTHER|G0=A\nENDDIALOG\nDIALOG|VAR=TABFORM|G0=A|G1=B\n", 0, 2, 0},
        SEARCHCASE{"after a longer name with controls",
                   "DIALOG|VAR=TABFORMX|G0=A\nCHECK|VAR=X\nCHECK|VAR=Y\nENDDIALOG\n"
                   "DIALOG|VAR=TABFORM|G0=A|G1=B\nCHECK|VAR=Z\nENDDIALOG\n",
                   0, 2, 1},
        SEARCHCASE{"first of two", "DIALOG|VAR=TABFORM|G0=A\nDIALOG|VAR=TABFORM|G0=A|G1=B|G2=C\n",
                   0, 1, 0},
        SEARCHCASE{"tabs up to the first gap", "DIALOG|VAR=TABFORM|G0=A|G2=C\n", 0, 1, 0},
        SEARCHCASE{"no tabs", "DIALOG|VAR=TABFORM\n", 0, 0, 0}),
    CaseName<SEARCHCASE>);

// A file that cannot be opened ends with the same status as a script without the definition, so a
// caller cannot tell the two apart by status.
TEST_F(Loading, MissingScriptFindsNothing)
{
    const auto dialog = std::make_unique<MODALDLG>(&profile, nullptr, nullptr, "no such file.dlg",
                                                   "TABFORM", nullptr, &metrics);
    EXPECT_EQ(4, dialog->Status());
    EXPECT_EQ(0u, dialog->Template().Length());
}

// A UTF-8 script keeps the letters of its texts that 1252 lacks (marked)
// and shows them, but the dialog asked for by name is named in the code
// page, where each of them is a '?', as before they were kept.
TEST_F(Loading, ADialogNamedInLettersTheCodePageLacksIsFoundByItsNameInIt)
{
    if (!CodePageIs1252())
        GTEST_SKIP() << "the ANSI code page is not 1252";
    const std::string script = "DIALOG|VAR=\xD0\x90\xD0\xBD|G0=\xD0\xAF\nENDDIALOG\n";  // Ан, Я
    const auto dialog = Load(script, "??");
    ASSERT_EQ(0, dialog->Status());
    EXPECT_EQ("\x1B\xD0\xAF", std::string(dialog->Tab(0).title.Chars()));
}

TEST_F(Loading, WithoutTabsItemsStartAtFourFour)
{
    const auto dialog = Load("DIALOG|VAR=TABFORM\nCHECK|VAR=A|LABEL=ab\nCHECK|VAR=B\nENDDIALOG\n");
    ASSERT_EQ(0, dialog->Status());
    // With no tabs to number, the items follow Cancel's id directly.
    EXPECT_EQ(3, dialog->FirstItemId());
    const std::vector<RECORD> expected = {
        {4, 4, 20, 12, 3, CHECK_STYLE, 0x80},
        {4, 20, 12, 12, 4, CHECK_STYLE, 0x80},
        {8, 40, 28, 14, 1, OK_STYLE, 0x80},
        {52, 40, 28, 14, 2, CANCEL_STYLE, 0x80},
    };
    EXPECT_EQ(expected, Records(*dialog));
    EXPECT_EQ(4, Count(*dialog));
    EXPECT_EQ(88, Cx(*dialog));
    // Two rows from 4 down make the page 4 + 16 + 16 = 36 high, and the button row adds its 36.
    EXPECT_EQ(36 + 36, Cy(*dialog));
    ExpectWhole(*dialog);
}

// The first two members are fragments spliced into the DIALOG and CHECK lines, each with its own
// leading bar, or empty to leave the key out.
struct GROUPCASE {
    const char* tabs;
    const char* group;
    int16_t page;
};

class GroupClamping : public Loading, public testing::WithParamInterface<GROUPCASE> {};

TEST_P(GroupClamping, PutsTheControlOnTheNearestPage)
{
    const GROUPCASE& c = GetParam();
    const auto dialog = Load(std::string("DIALOG|VAR=TABFORM") + c.tabs + "\nCHECK|VAR=A" + c.group
                             + "\nENDDIALOG\n");
    ASSERT_EQ(0, dialog->Status());
    const int id = dialog->FirstItemId();
    EXPECT_EQ(c.page, dialog->Slot(id).page);
    // The page named by the slot must also be the one that grew: its next free row is the
    // control's top plus 12 for its height and 4 of space. This needs Tab(0) to answer even for a
    // dialog without tabs.
    EXPECT_EQ(dialog->Tab(c.page).nextItemY, Records(*dialog)[0].y + 12 + 4);
}

// With two tabs, group 5 is brought down to page 1 and -1 up to 0. A group that is no number, or
// none at all, counts as 0, and without tabs every group here ends on page 0.
INSTANTIATE_TEST_SUITE_P(
    Groups, GroupClamping,
    testing::Values(GROUPCASE{"|G0=A|G1=B", "|GROUP=1", 1}, GROUPCASE{"|G0=A|G1=B", "|GROUP=2", 1},
                    GROUPCASE{"|G0=A|G1=B", "|GROUP=5", 1}, GROUPCASE{"|G0=A|G1=B", "|GROUP=-1", 0},
                    GROUPCASE{"|G0=A|G1=B", "|GROUP=two", 0}, GROUPCASE{"|G0=A|G1=B", "", 0},
                    GROUPCASE{"", "|GROUP=3", 0}, GROUPCASE{"", "|GROUP=-3", 0}));

TEST_F(Loading, ItemGrowsItsPage)
{
    // An edit item 100 wide and 12 high (label 49 + field 50 + 1).
    metrics.Give("L", 49).Give("XXXXXXXX", 50).Give("T", 60);
    const auto dialog = Load("DIALOG|VAR=TABFORM|G0=T\nEDIT|VAR=A|LABEL=L\nENDDIALOG\n");
    ASSERT_EQ(0, dialog->Status());
    EXPECT_EQ(18, Records(*dialog)[1].y);
    EXPECT_EQ(4, Records(*dialog)[0].x);
    // The item's 100 units have 4 on either side, 108 in all. The page is measured before the
    // button row can widen the dialog.
    EXPECT_EQ(108, dialog->Tab(0).pageWidth);
    EXPECT_EQ(34, dialog->Tab(0).pageHeight);
    EXPECT_EQ(34, dialog->Tab(0).nextItemY);
}

// Keywords must match exactly, so the lower-case line and the one with a trailing space are passed
// over without using up an id: the CHECK takes 3 and the RADIO 4 and 5. Lines after ENDDIALOG are
// not read.
TEST_F(Loading, OtherLinesAddNoControlsAndLeaveNoGap)
{
    const auto dialog = Load("DIALOG|VAR=TABFORM\n"
                             "LABEL|VAR=X\n"
                             "CHECK|VAR=A\n"
                             "check|VAR=B\n"
                             "EDIT |VAR=C\n"
                             "RADIO|VAR=D|R0=x\n"
                             "ENDDIALOG\n"
                             "CHECK|VAR=AFTER\n");
    ASSERT_EQ(0, dialog->Status());
    EXPECT_EQ(3, dialog->ItemControlCount());
    EXPECT_NE(nullptr, dialog->Slot(3).item);
    EXPECT_NE(nullptr, dialog->Slot(4).item);
    EXPECT_EQ(dialog->Slot(4).item, dialog->Slot(5).item);
    EXPECT_EQ(nullptr, dialog->Slot(6).item);
}

// A further DIALOG line does not end the definition; it is passed over like an unknown keyword,
// and its G0 adds no tab. The count of 4 is the two checks with OK and Cancel.
TEST_F(Loading, WithoutEndDialogTheNextDefinitionsControlsJoin)
{
    const auto dialog = Load("DIALOG|VAR=TABFORM\n"
                             "CHECK|VAR=A\n"
                             "DIALOG|VAR=NEXT|G0=X\n"
                             "CHECK|VAR=B\n"
                             "ENDDIALOG\n"
                             "CHECK|VAR=C\n");
    ASSERT_EQ(0, dialog->Status());
    EXPECT_EQ(0, dialog->TabCount());
    EXPECT_EQ(2, dialog->ItemControlCount());
    EXPECT_EQ(4, Count(*dialog));
}

TEST_F(Loading, DialogLevelRecordsAsInTheWorkedExample)
{
    // Tabs 40 and 52 wide, pages 120 x 66 and 92 x 50, OK padded 16 and
    // Cancel padded 32.
    metrics.Give("A", 36).Give("B", 48).Give("ok", 12).Give("cancel", 28);
    metrics.Give("Wide", 100).Give("Mid", 72);
    const auto dialog = Load("DIALOG|VAR=TABFORM|OK=ok|CANCEL=cancel|G0=A|G1=B\n"
                             "CHECK|LABEL=Wide|GROUP=0\n"
                             "CHECK|GROUP=0\n"
                             "CHECK|GROUP=0\n"
                             "CHECK|LABEL=Mid|GROUP=1\n"
                             "CHECK|GROUP=1\n"
                             "ENDDIALOG\n");
    ASSERT_EQ(0, dialog->Status());
    // A check box is 12 wider than its text and the page adds 8, so "Wide" gives 100 + 12 + 8 =
    // 120. Three rows of 16 below the start at 18 give a height of 66.
    EXPECT_EQ(120, dialog->Tab(0).pageWidth);
    EXPECT_EQ(66, dialog->Tab(0).pageHeight);
    EXPECT_EQ(92, dialog->Tab(1).pageWidth);
    EXPECT_EQ(50, dialog->Tab(1).pageHeight);
    const std::vector<RECORD> expected = {
        {8, 70, 56, 14, 1, OK_STYLE, 0x80},           {80, 70, 56, 14, 2, CANCEL_STYLE, 0x80},
        {0, 0, 40, 14, 3, TAB_STYLE, 0x80},           {40, 0, 52, 14, 4, TAB_STYLE, 0x80},
        {92, 0, 52, 14, -1, FILLER_STYLE_BITS, 0x80},
    };
    EXPECT_EQ(expected, OwnRecords(*dialog));
    // The button row, 2 x 56 + 4 x 8 = 144, is wider than both pages and the 92 units of tabs, so
    // a filler of 52 completes the strip.
    EXPECT_EQ(144, Cx(*dialog));
    EXPECT_EQ(102, Cy(*dialog));
    EXPECT_EQ(5 + 5, Count(*dialog));
    ExpectWhole(*dialog);
}

// The member own lists the records behind those of the items, in their stored order: OK, Cancel,
// the tabs and then a filler if there is one.
struct SIZECASE {
    const char* what;
    const char* script;
    int16_t cx, cy;
    std::vector<RECORD> own;
};

class DialogSize : public Loading, public testing::WithParamInterface<SIZECASE> {};

TEST_P(DialogSize, ArrangesButtonsTabsAndFiller)
{
    const SIZECASE& c = GetParam();
    // OK padded 16 and Cancel padded 32 give buttons 56 wide.
    metrics.Give("ok", 12).Give("cancel", 28).Give("S", 140).Give("W", 125).Give("huge", 20000);
    const auto dialog = Load(c.script);
    ASSERT_EQ(0, dialog->Status());
    EXPECT_EQ(c.own, OwnRecords(*dialog));
    EXPECT_EQ(c.cx, Cx(*dialog));
    EXPECT_EQ(c.cy, Cy(*dialog));
    // Ids run without a gap from 1, so the last one used equals the number of controls that have
    // one. The filler has id -1 and takes none of them, but it is still a record and adds one to
    // the count.
    EXPECT_EQ(dialog->FirstItemId() + dialog->ItemControlCount() - 1
                  + (c.own.back().id == -1 ? 1 : 0),
              Count(*dialog));
    ExpectWhole(*dialog);
}

// The gap is a quarter of what the buttons leave. In the wide strip, (258 - 112) / 4 = 36, so OK
// is at 36 and Cancel at 3 x 36 + 56 = 164. In the wrapping case 4 - 40056 becomes 25484 in 16
// bits and the gap 6371; Cancel's 3 x 6371 + 20028 = 39141 then wraps to -26395.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, DialogSize,
    testing::Values(
        // Padded widths 4 each: buttons 28 wide, the dialog 88 wide, gap 8.
        SIZECASE{"no texts no tabs no items",
                 "DIALOG|VAR=TABFORM\nENDDIALOG\n",
                 88,
                 40,
                 {{8, 8, 28, 14, 1, OK_STYLE, 0x80}, {52, 8, 28, 14, 2, CANCEL_STYLE, 0x80}}},
        // The page is 145 wide: gap 8, and 9 units right of Cancel.
        SIZECASE{"remainder right of cancel",
                 "DIALOG|VAR=TABFORM|OK=ok|CANCEL=cancel\nCHECK|LABEL=W\nENDDIALOG\n",
                 145,
                 56,
                 {{8, 24, 56, 14, 1, OK_STYLE, 0x80}, {80, 24, 56, 14, 2, CANCEL_STYLE, 0x80}}},
        // A tab strip exactly as wide as the button row: no filler.
        SIZECASE{"strip as wide as the dialog",
                 "DIALOG|VAR=TABFORM|OK=ok|CANCEL=cancel|G0=S\nENDDIALOG\n",
                 144,
                 54,
                 {{8, 22, 56, 14, 1, OK_STYLE, 0x80},
                  {80, 22, 56, 14, 2, CANCEL_STYLE, 0x80},
                  {0, 0, 144, 14, 3, TAB_STYLE, 0x80}}},
        // Two tabs wider together than any page and the button row: the
        // strip decides the width, and the buttons share it out.
        SIZECASE{"strip wider than pages and buttons",
                 "DIALOG|VAR=TABFORM|OK=ok|CANCEL=cancel|G0=W|G1=W\nENDDIALOG\n",
                 258,
                 54,
                 {{36, 22, 56, 14, 1, OK_STYLE, 0x80},
                  {164, 22, 56, 14, 2, CANCEL_STYLE, 0x80},
                  {0, 0, 129, 14, 3, TAB_STYLE, 0x80},
                  {129, 0, 129, 14, 4, TAB_STYLE, 0x80}}},
        // One narrow tab without items: the button row is wider, so a filler.
        SIZECASE{"one narrow tab",
                 "DIALOG|VAR=TABFORM|G0=t\nENDDIALOG\n",
                 88,
                 54,
                 {{8, 22, 28, 14, 1, OK_STYLE, 0x80},
                  {52, 22, 28, 14, 2, CANCEL_STYLE, 0x80},
                  {0, 0, 8, 14, 3, TAB_STYLE, 0x80},
                  {8, 0, 80, 14, -1, FILLER_STYLE_BITS, 0x80}}},
        // Buttons 20028 wide: twice that wraps in 16 bits, and so does the
        // page width less both buttons before the gap is divided from it.
        SIZECASE{"button row wraps in 16 bits",
                 "DIALOG|VAR=TABFORM|OK=huge\nENDDIALOG\n",
                 4,
                 40,
                 {{6371, 8, 20028, 14, 1, OK_STYLE, 0x80},
                  {-26395, 8, 20028, 14, 2, CANCEL_STYLE, 0x80}}}),
    CaseName<SIZECASE>);

// Blocks of the heap not yet freed, counted through the sanitizer's hooks.
long liveBlocks = 0;

// Runs inside each allocation while installed, so it must not allocate: that would call the hook
// again.
void CountMalloc(const volatile void*, size_t)
{
    ++liveBlocks;
}

void CountFree(const volatile void*)
{
    --liveBlocks;
}

TEST_F(Loading, DestructionFreesEveryItemOnce)
{
    // The script is written before the hooks are installed, so the stream's own blocks stay out of
    // the count.
    std::ofstream(path, std::ios::binary)
        << "DIALOG|VAR=TABFORM|G0=A|G1=B\n"
        << Repeat("RADIO|VAR=R|R0=a|R1=b|GROUP=1\n", 20)
        << Repeat("EDIT|VAR=E|GROUP=0\nCHECK|VAR=C\n", 20) << "ENDDIALOG\n";
    const auto loadAndDelete = [&] {
        auto* dialog =
            new MODALDLG(&profile, nullptr, nullptr, path.c_str(), "TABFORM", nullptr, &metrics);
        // Twenty RADIO and twenty EDIT lines give two controls each and twenty CHECK lines one: 40
        // + 40 + 20.
        EXPECT_EQ(100, dialog->ItemControlCount());
        delete dialog;  // a second deletion of an item would stop the test here
    };
    __sanitizer_install_malloc_and_free_hooks(CountMalloc, CountFree);
    loadAndDelete();  // what the libraries keep once
    // The counter has no meaning on its own, since a block taken before the hooks were installed
    // still lowers it when freed. Comparing two readings around one complete loading and deletion
    // leaves that out.
    const long before = liveBlocks;
    loadAndDelete();
    EXPECT_EQ(before, liveBlocks);
    // The hooks are global to the process and would go on counting in later tests.
    __sanitizer_install_malloc_and_free_hooks(nullptr, nullptr);
}

// Template storage that gives out `allowed` blocks and then no more.
int allowed = 0;

// Each block handed out lowers the ration, and at zero the request fails as an exhausted heap
// would. The blocks come from malloc because RATIONED pairs this function with std::free.
void* Rationed(uint32_t size)
{
    if (allowed == 0)
        return nullptr;
    --allowed;
    return std::malloc(size);
}

const BLOCKALLOC RATIONED = {Rationed, std::free};

TEST_F(Loading, TemplateThatMissesRecordsIsNotLoaded)
{
    const std::string script = COMPLETE;
    // The header takes one block, each item's records one more: with none
    // the header is lost, with 1 the first item's records, with 3 the last's.
    for (int blocks : {0, 1, 3}) {
        // Set anew for every round, because the loading before it has used the ration up.
        allowed = blocks;
        const auto dialog = Load(script, "TABFORM", RATIONED);
        EXPECT_EQ(2, dialog->Status()) << blocks << " blocks";
        // Even when the header and two items were stored, the count reads 0, so the records of a
        // partly built template are not offered as a dialog.
        EXPECT_EQ(0, Count(*dialog)) << blocks << " blocks";
    }
    // One block for the header and one for each of the three items is just enough.
    allowed = 4;
    EXPECT_EQ(0, Load(script, "TABFORM", RATIONED)->Status());
}

// Ids 3 to 255 leave room for 253 of the 300 checks. With OK and Cancel that is 255 records, the
// most that the header's count byte can state.
TEST_F(Loading, ControlsPastId255AreLeftOut)
{
    const auto dialog = Load("DIALOG|VAR=TABFORM\n" + Repeat("CHECK|VAR=C\n", 300) + "ENDDIALOG\n");
    ASSERT_EQ(0, dialog->Status());
    EXPECT_EQ(253, dialog->ItemControlCount());
    EXPECT_NE(nullptr, dialog->Slot(255).item);
    EXPECT_EQ(255, Count(*dialog));
    ExpectWhole(*dialog);
}

TEST_F(Loading, LineWhoseControlsWouldPassId255IsLeftOut)
{
    // 126 lists take ids 3 ... 254; the next would need 255 and 256.
    const auto dialog = Load("DIALOG|VAR=TABFORM\n" + Repeat("RADIO|VAR=R|R0=a\n", 130)
                             + "CHECK|VAR=LAST\nENDDIALOG\n");
    ASSERT_EQ(0, dialog->Status());
    // The 126 lists give 252 controls and the CHECK line gives one more. The four lists that did
    // not fit are skipped without ending the reading, which is how the later CHECK still gets id
    // 255.
    EXPECT_EQ(253, dialog->ItemControlCount());
    EXPECT_EQ(dialog->Slot(253).item, dialog->Slot(254).item);
    EXPECT_NE(dialog->Slot(254).item, dialog->Slot(255).item);
    EXPECT_NE(nullptr, dialog->Slot(255).item);
    EXPECT_EQ(255, Count(*dialog));
    ExpectWhole(*dialog);
}

// The tabs obey the same id limit as the items: 253 of the 300 are kept, and nothing is left for
// the CHECK line. The last record is a tab and not a filler, since 253 tabs of 8 units are far
// wider than the button row.
TEST_F(Loading, TabsPastId255AreLeftOut)
{
    std::string line = "DIALOG|VAR=TABFORM";
    for (int i = 0; i < 300; ++i)
        line += "|G" + std::to_string(i) + "=t";
    const auto dialog = Load(line + "\nCHECK|VAR=C\nENDDIALOG\n");
    ASSERT_EQ(0, dialog->Status());
    EXPECT_EQ(253, dialog->TabCount());
    EXPECT_EQ(0, dialog->ItemControlCount());
    EXPECT_EQ(255, Count(*dialog));
    EXPECT_EQ(255, OwnRecords(*dialog).back().id);
    ExpectWhole(*dialog);
}

TEST_F(Loading, FillerIsLeftOutWhenTheCountByteIsFull)
{
    // One narrow tab and controls up to id 255: 255 controls without filler.
    const auto dialog =
        Load("DIALOG|VAR=TABFORM|G0=t\n" + Repeat("CHECK|VAR=C\n", 252) + "ENDDIALOG\n");
    ASSERT_EQ(0, dialog->Status());
    EXPECT_EQ(252, dialog->ItemControlCount());
    EXPECT_EQ(255, Count(*dialog));
    // A strip of 8 units in a dialog 88 wide would normally be followed by a filler. OK, Cancel,
    // one tab and 252 checks already make 255, so the last record is the tab with id 3.
    EXPECT_EQ(3, OwnRecords(*dialog).back().id);
    ExpectWhole(*dialog);
}

// The DIALOG line of `script`, its first `lines` control lines and an
// ENDDIALOG line.
std::string FirstLines(const std::string& script, int lines)
{
    // The first pass of the loop steps over the DIALOG line, which must be the script's first, and
    // each further pass over one control line. The script needs at least lines + 1 newlines: when
    // find fails, adding 1 wraps its result to 0 and the count starts again at the top.
    size_t end = 0;
    for (int line = 0; line <= lines; ++line)
        end = script.find('\n', end) + 1;
    return script.substr(0, end) + "ENDDIALOG\n";
}

struct IDSRUNOUTCASE {
    const char* what;
    std::string script;
    int linesUsed;  // the control lines up to the one that takes id 255
};

// GoogleTest finds this overload by the argument's type and prints the short name, in place of the
// bytes of a struct that holds a script of up to 32,766 characters.
void PrintTo(const IDSRUNOUTCASE& c, std::ostream* os)
{
    *os << c.what;
}

class IdsRunOut : public Loading, public testing::WithParamInterface<IDSRUNOUTCASE> {};

// The lines after the one that takes the last id change nothing in the
// template, and no item is made and measured for them: the same texts are
// measured as for the script cut after that line.
TEST_P(IdsRunOut, LaterLinesMakeNoItems)
{
    const IDSRUNOUTCASE& c = GetParam();
    const auto cut = Load(FirstLines(c.script, c.linesUsed));
    // Both loadings record into the same metrics object, so the first list is copied before it is
    // cleared for the second.
    const std::vector<MEASURED> measuredForCut = metrics.measured;
    const BLOCKBUF& expected = cut->Template();
    metrics.measured.clear();
    const auto whole = Load(c.script);
    ASSERT_EQ(0, whole->Status());
    EXPECT_EQ(cut->ItemControlCount(), whole->ItemControlCount());
    // An ASSERT, because the memcmp below reads this many bytes from both templates and would run
    // past the shorter one.
    ASSERT_EQ(expected.Length(), whole->Template().Length());
    EXPECT_EQ(0, std::memcmp(expected.Data(), whole->Template().Data(), expected.Length()));
    // The template alone could not show an item that was made, measured and then dropped; the
    // number of measured texts does.
    EXPECT_EQ(measuredForCut.size(), metrics.measured.size());
    // Confirms that the script really reached the last id; otherwise the comparison would prove
    // nothing about lines that come after it.
    EXPECT_NE(nullptr, whole->Slot(255).item);
    ExpectWhole(*whole);
}

std::string ManyTabs(int tabs)
{
    std::string line = "DIALOG|VAR=TABFORM";
    for (int i = 0; i < tabs; ++i)
        line += "|G" + std::to_string(i) + "=t";
    return line + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, IdsRunOut,
    testing::Values(
        IDSRUNOUTCASE{"checks",
                      "DIALOG|VAR=TABFORM\n" + Repeat("CHECK|VAR=C|LABEL=c\n", 300) + "ENDDIALOG\n",
                      253},
        // With one id left the next list does not fit, a later check does.
        IDSRUNOUTCASE{"one id left",
                      "DIALOG|VAR=TABFORM\n" + Repeat("RADIO|VAR=R|R0=a\n", 128)
                          + "CHECK|VAR=LAST\n" + Repeat("EDIT|VAR=E\n", 20) + "ENDDIALOG\n",
                      129},
        IDSRUNOUTCASE{"without enddialog",
                      "DIALOG|VAR=TABFORM|G0=a\n" + Repeat("EDIT|VAR=E|LABEL=e\n", 140), 126},
        IDSRUNOUTCASE{"tabs take the last id", ManyTabs(252) + Repeat("CHECK|VAR=C\n", 5), 1},
        // 32,766 bytes, 3 tabs: 150 of its 300 items take ids 6 ... 255.
        IDSRUNOUTCASE{"size limit", scriptgen::Script(3, 300, 32766), 150}),
    [](const testing::TestParamInfo<IDSRUNOUTCASE>& info) { return NameOf(info.param.what); });

}  // namespace
