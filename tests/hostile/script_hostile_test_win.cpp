// TABFORM on scripts that push its reader and its loader to their limits
// or feed them garbage: the program must show the dialog that the script
// defines and end with 0, or tell why it shows none and end with 4, and
// leave the profile as it must be.
#include "tests/hostile/scriptgen.h"
#include "tests/hostile/tabformrun.h"
#include "tests/support/casename.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

using hostile::OUTCOME;
using hostile::TABFORMDIR;

// Marks a key that has no value: ProfileText leaves such an entry out of the INI file, and
// ExpectProfile hands it to ui::IniValue as the fallback, so the comparison holds when the key is
// missing.
const char* const ABSENT = "<absent>";

// The ASSERTs leave this function but not the test that called it, so the caller's later checks
// still run after a failure here.
void ExpectCleanExit(const OUTCOME& outcome, bool dialogExpected)
{
    EXPECT_EQ(outcome.dialogShown, dialogExpected);
    EXPECT_EQ(outcome.notShownMessage, !dialogExpected);
    // An exit code means something only if the program started and ended, so these two checks stop
    // the function before the code is compared.
    ASSERT_EQ(outcome.startError, 0u) << "tabform could not be started";
    ASSERT_TRUE(outcome.exited) << "tabform did not end";
    EXPECT_EQ(outcome.exitCode, dialogExpected ? 0u : 4u);
}

// Every key of `expected` holds its value in the profile (ABSENT: no value).
void ExpectProfile(const TABFORMDIR& dir, const std::map<std::string, std::string>& expected)
{
    // Keys of the file that `expected` does not name go unnoticed. The message cuts the key at 40
    // characters because one case uses a key of 10000.
    for (const auto& entry : expected)
        EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", entry.first, ABSENT), entry.second)
            << "key " << entry.first.substr(0, 40);
}

// An INI file holding the values of `values` that are not ABSENT.
std::string ProfileText(const std::map<std::string, std::string>& values)
{
    // Keys and values go in as they stand, without escapes, so a value must be one that fits on a
    // single INI line.
    std::string ini = "[DEFAULT]\r\n";
    for (const auto& entry : values)
        if (entry.second != ABSENT)
            ini += entry.first + "=" + entry.second + "\r\n";
    return ini;
}

// Walks the direct children of the dialog. GetWindow returns hidden windows too, so controls on a
// tab that is not in front are counted.
int ChildCount(HWND dialog)
{
    int count = 0;
    for (HWND child = ::GetWindow(dialog, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        ++count;
    return count;
}

// --------------------------------------------------- the script size limit

struct SIZECASE {
    // Exact size of the script file in bytes.
    size_t size;
    // Whether TABFORM takes a script of this size; if not, the test expects the message, exit code
    // 4 and an untouched profile.
    bool read;
};

class ScriptSize : public ::testing::TestWithParam<SIZECASE> {};

// 300 control lines are more than the 255 controls a dialog can have: the
// controls that fit are shown and give their values back, the rest add
// nothing, and no stored value is lost either way.
TEST_P(ScriptSize, LimitSizeScriptOfThreeHundredControlLines)
{
    // Edit, check and radio items take turns with 2, 1 and 2 controls, so 300 items ask for 500
    // controls.
    const int tabs = 3, items = 300;
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    // The limit is tested to the byte, so the next check makes sure that the generator hit the
    // size exactly.
    const std::string script = scriptgen::Script(tabs, items, GetParam().size);
    ASSERT_EQ(script.size(), GetParam().size);
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), script));
    const std::string profile = scriptgen::Profile(items, 1);
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), profile));

    int children = 0;
    std::string firstLabel;
    // The windows exist only while the dialog is open, so the callback copies what the later
    // checks need.
    const OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        children = ChildCount(dialog);
        // OK and Cancel have ids 1 and 2 and the tabs follow from 3, so with three tabs the first
        // item's label is 6.
        firstLabel = ui::Text(ui::Control(dialog, tabs + 3));
    });
    ExpectCleanExit(outcome, GetParam().read);

    if (GetParam().read) {
        EXPECT_LE(children, 255);
        EXPECT_GT(children, 200) << "the controls that fit must all be there";
        // The generator fills the script up by adding 'x' to the labels, so item 0 reads "Item 0"
        // followed by at least one 'x'.
        EXPECT_EQ(firstLabel.substr(0, 7), "Item 0x");
        std::map<std::string, std::string> expected{{"TABFORM", "1"}};
        // This covers all 300 items, including those that got no control: their stored values must
        // survive OK.
        for (int item = 0; item < items; ++item)
            expected[scriptgen::KeyOf(item)] = scriptgen::RoundTripValue(item);
        ExpectProfile(dir, expected);
    } else {
        EXPECT_EQ(ui::ReadTextFile(dir.Ini()), profile) << "a script not read writes nothing";
    }
}

// The two sizes lie on either side of the limit, one byte apart.
INSTANTIATE_TEST_SUITE_P(Hostile, ScriptSize,
                         ::testing::Values(SIZECASE{32766, true}, SIZECASE{32767, false}));

// More tabs than there are ids for tab buttons, and fields whose numbers
// are far outside what a dialog can show: the dialog opens with what fits,
// and every stored value comes back.
TEST(HostileText, NumbersPastEveryLimit)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    std::string choices;
    for (int i = 0; i < 100; ++i)
        choices += "|R" + std::to_string(i) + "=choice " + std::to_string(i);
    // There are two tabs, so 99999 and -99999 name none. 4294967297 is 2^32 + 1 and would turn
    // into 1 if it were cut to 32 bits.
    ASSERT_TRUE(
        ui::WriteTextFile(dir.Script(), "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=A|G1=B\n"
                                        "EDIT|VAR=WIDEST|WIDTH=32767|MAXLEN=70000|GROUP=99999\n"
                                        "EDIT|VAR=NARROWEST|WIDTH=-32768|MAXLEN=-1|GROUP=-99999\n"
                                        "RADIO|VAR=MANY|LABEL=Many"
                                            + choices
                                            + "\n"
                                              "CHECK|VAR=FAR|LABEL=Far|GROUP=4294967297\n"
                                              "ENDDIALOG\n"));
    // Stored before the run and expected after it. MANY=99 selects the last of the choices R0 to
    // R99.
    const std::map<std::string, std::string> values{
        {"WIDEST", "w"}, {"NARROWEST", "n"}, {"MANY", "99"}, {"FAR", "1"}, {"TABFORM", "1"}};
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), ProfileText(values)));
    int choiceCount = 0;
    // Ids 1 to 4 are the buttons and tabs, 5 to 8 the two edit items with their labels and 9 the
    // label of MANY, which makes its list 10.
    const OUTCOME outcome = hostile::RunClosingWithOk(
        dir, [&](HWND dialog) { choiceCount = ui::ListCount(ui::Control(dialog, 10)); });
    ExpectCleanExit(outcome, true);
    EXPECT_EQ(choiceCount, 100);
    ExpectProfile(dir, values);
}

// Each tab is titled with its own number, so the text of a button tells which tab got that id. The
// tab ids start at 3, which gives id 255 to tab 252.
TEST(HostileText, MoreTabsThanTabIds)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    std::string tabs;
    for (int i = 0; i < 300; ++i)
        tabs += "|G" + std::to_string(i) + "=" + std::to_string(i);
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel" + tabs
                                                    + "\nEDIT|VAR=E|LABEL=e\nENDDIALOG\n"));
    // Tab 252 is the last one with a button, and it must come back as the selected tab.
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), ProfileText({{"E", "kept"}, {"TABFORM", "252"}})));
    int children = 0;
    std::string lastTab;
    const OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        children = ChildCount(dialog);
        lastTab = ui::Text(ui::Control(dialog, 255));
    });
    ExpectCleanExit(outcome, true);
    // The buttons use up all the ids, so the edit item E has no control, yet its value must be
    // kept.
    EXPECT_EQ(children, 255) << "OK, Cancel and 253 tabs";
    EXPECT_EQ(lastTab, "252");
    ExpectProfile(dir, {{"E", "kept"}, {"TABFORM", "252"}});
}

// ------------------------------------------------------------- long lines

std::string Pattern(size_t length)
{
    // The letters A to Z repeat, so text lost or moved within the pattern shows up in a
    // comparison, which a run of one character would hide.
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>('A' + i % 26);
    return text;
}

// Long for a single line, but the scripts built from it stay under the 32766 bytes that are still
// read. Even the continued form adds just 6 bytes to each of its 100 pieces.
const std::string LONG = Pattern(10000);

struct LONGCASE {
    const char* what;
    std::string script;
    // What the dialog shows of the long text, read from the open dialog.
    std::string (*shown)(HWND dialog);
    std::map<std::string, std::string> profile;  // stored before, expected after
};

std::string Caption(HWND dialog)
{
    return ui::Text(dialog);
}
// Id 3 is the first one after OK and Cancel.
std::string FirstTab(HWND dialog)
{
    return ui::Text(ui::Control(dialog, 3));
}
// With one tab the first item's controls have ids 4 and 5.
std::string FirstLabel(HWND dialog)
{
    return ui::Text(ui::Control(dialog, 4));
}
// Id 5 is the list beside the label 4, and entry 1 is R1, the choice that holds the long text.
std::string SecondChoice(HWND dialog)
{
    return ui::ListEntry(ui::Control(dialog, 5), 1);
}
// For cases whose long text does not appear in the dialog: returning LONG satisfies the text
// checks, and the case rests on the exit code and the profile.
std::string Nothing(HWND)
{
    return LONG;
}

// The long text continued over 100 physical lines, each indented.
std::string Continued(const std::string& text)
{
    // LONG holds no blanks, so any indentation that got into the joined text would make it differ.
    std::string lines;
    for (size_t at = 0; at < text.size(); at += 100)
        lines += "\\\n    " + text.substr(at, 100);
    return lines;
}

// HEAD and EDIT have no line end, so that a case can append further fields, as "caption" does with
// LABEL.
const std::string HEAD = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=Page";
const std::string EDIT = "EDIT|VAR=E|LABEL=Name";

// Each case puts LONG in a different place of the script. In "tab_title" the check box sits on the
// second tab, which is also the one stored as selected.
std::vector<LONGCASE> LongCases()
{
    return {
        {"label",
         HEAD + "\nEDIT|VAR=E|LABEL=" + LONG + "\nENDDIALOG\n",
         FirstLabel,
         {{"E", "kept"}, {"TABFORM", "0"}}},
        {"choice",
         HEAD + "\nRADIO|VAR=R|LABEL=Pick|R0=a|R1=" + LONG + "|R2=c\nENDDIALOG\n",
         SecondChoice,
         {{"R", "1"}, {"TABFORM", "0"}}},
        {"tab_title",
         "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=" + LONG
             + "|G1=B\n"
               "CHECK|VAR=C|LABEL=Check|GROUP=1\nENDDIALOG\n",
         FirstTab,
         {{"C", "1"}, {"TABFORM", "1"}}},
        {"caption",
         HEAD + "|LABEL=" + LONG + "\n" + EDIT + "\nENDDIALOG\n",
         Caption,
         {{"E", "kept"}, {"TABFORM", "0"}}},
        {"continued_label",
         HEAD + "\nEDIT|VAR=E|LABEL=" + Continued(LONG) + "\nENDDIALOG\n",
         FirstLabel,
         {{"E", "kept"}, {"TABFORM", "0"}}},
        {"comment",
         ";" + LONG + "\n" + HEAD + "\n" + EDIT + "\nENDDIALOG\n",
         Nothing,
         {{"E", "kept"}, {"TABFORM", "0"}}},
        {"profile_key",
         HEAD + "\nEDIT|VAR=" + LONG + "|LABEL=Name\nENDDIALOG\n",
         Nothing,
         {{LONG, "kept"}, {"TABFORM", "0"}}},
    };
}

class LongLine : public ::testing::TestWithParam<LONGCASE> {};

TEST_P(LongLine, IsTakenWholeAndLosesNoValue)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), GetParam().script));
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), ProfileText(GetParam().profile)));

    // Stays empty unless the callback runs, so a dialog that never opens fails the text checks as
    // well.
    std::string shown;
    const OUTCOME outcome =
        hostile::RunClosingWithOk(dir, [&](HWND dialog) { shown = GetParam().shown(dialog); });
    ExpectCleanExit(outcome, true);
    EXPECT_EQ(shown.size(), LONG.size());
    // Compared as a bool, because EXPECT_EQ would print both texts of 10000 characters on failure.
    EXPECT_TRUE(shown == LONG) << "the dialog shows the long text cut or changed";
    ExpectProfile(dir, GetParam().profile);
}

INSTANTIATE_TEST_SUITE_P(Hostile, LongLine, ::testing::ValuesIn(LongCases()), CaseName<LONGCASE>);

// ----------------------------------------------- escapes and separators

// Separators and escapes in every kind of text of a script, and stored
// texts full of the characters that INI files and scripts treat specially.
TEST(HostileText, EscapesAndSeparatorsEverywhere)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    // C++ doubles the backslashes: the file holds G0=T\|0, shown as T|0. A further '=' in a value
    // needs no escape, as G1=T=1 shows. The check box label runs over a blank line and must come
    // out with single blanks between its words.
    ASSERT_TRUE(ui::WriteTextFile(
        dir.Script(),
        "DIALOG|VAR=TABFORM|LABEL=Caption \\| with \\= and \\\\ end|OK=O\\|K|CANCEL=C\\=C"
        "|G0=T\\|0|G1=T=1\n"
        "EDIT|VAR=E\\|1|LABEL=L\\|a\\=b\\\\c|GROUP=0\n"
        "EDIT|VAR=E2|LABEL=semi;colon [x] #h|GROUP=1\n"
        "RADIO|VAR=R|LABEL=r|R0=a\\|b|R1=c=d|R2=e\\\\f|GROUP=1\n"
        "CHECK|VAR=C|LABEL=continued \\\n    over \\\n\n   lines|GROUP=0\n"
        "ENDDIALOG\n"));
    // The profile knows no script escapes, so the key E\|1 of the script is plain E|1 there, and
    // both values are stored raw.
    const std::string first = "a|b=c\\d;e[f]g#h\"i'j", second = "=start=";
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), "[DEFAULT]\r\nE|1=" + first + "\r\nE2=" + second
                                                 + "\r\nR=2\r\nC=1\r\nTABFORM=1\r\n"));

    // Key 0 holds the caption, a control's id its text, and 100 to 102 the entries of the list,
    // clear of the ids in use.
    std::map<int, std::string> shown;
    const OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        shown[0] = ui::Text(dialog);
        // 1 and 2 are the buttons, 3 and 4 the tabs, 5 and 6 the label and field of E|1, and 11
        // the check box after the two items between.
        for (int id : {1, 2, 3, 4, 5, 6, 11})
            shown[id] = ui::Text(ui::Control(dialog, id));
        shown[100] = ui::ListEntry(ui::Control(dialog, 10), 0);
        shown[101] = ui::ListEntry(ui::Control(dialog, 10), 1);
        shown[102] = ui::ListEntry(ui::Control(dialog, 10), 2);
    });
    ExpectCleanExit(outcome, true);
    const std::map<int, std::string> expected{{0, "Caption | with = and \\ end"},
                                              {1, "O|K"},
                                              {2, "C=C"},
                                              {3, "T|0"},
                                              {4, "T=1"},
                                              {5, "L|a=b\\c"},
                                              {6, first},
                                              {11, "continued over lines"},
                                              {100, "a|b"},
                                              {101, "c=d"},
                                              {102, "e\\f"}};
    EXPECT_EQ(shown, expected);
    ExpectProfile(dir, {{"E|1", first}, {"E2", second}, {"R", "2"}, {"C", "1"}, {"TABFORM", "1"}});
}

// ------------------------------------------------------ binary garbage

// Bytes of every value but the two that end a script (NUL and Ctrl-Z) and
// the line feed, with no backslash at the end, so the garbage continues no
// line of the script.
std::string Garbage(std::mt19937& random, size_t length)
{
    std::string bytes;
    while (bytes.size() < length) {
        const char c = static_cast<char>(random() % 256);
        // A byte left out is not counted, so the result still has `length` bytes. Bars, carriage
        // returns and inner backslashes do occur.
        if (c != '\0' && c != '\x1A' && c != '\n')
            bytes += c;
    }
    // A final backslash would also escape the bar that GarbageDialog puts after a garbage value
    // and so swallow the next field.
    if (!bytes.empty() && bytes.back() == '\\')
        bytes.back() = '#';
    return bytes;
}

struct GARBAGECASE {
    const char* what;
    std::string script;
    // Whether a dialog is expected despite the garbage.
    bool opens;
    // Written to the profile before the run and expected after it; an ABSENT key is not written
    // and must not appear.
    std::map<std::string, std::string> expected;
};

// Garbage lines between and inside the lines of a dialog: labels, widths,
// groups and choices of garbage.
std::string GarbageDialog(std::mt19937& random)
{
    std::string script = Garbage(random, 3000) + "\n";
    script +=
        "DIALOG|VAR=TABFORM|OK=" + Garbage(random, 30) + "|G0=" + Garbage(random, 20) + "|G1=x\n";
    // The kind follows k % 3, and GarbageCases picks the stored values by the same rule, so the
    // two must change together.
    for (int k = 0; k < 20; ++k) {
        const std::string key = "G" + std::to_string(k);
        const char* keyword[] = {"EDIT", "CHECK", "RADIO"};
        script += std::string(keyword[k % 3]) + "|VAR=" + key + "|LABEL=" + Garbage(random, 40)
                  + "|WIDTH=" + Garbage(random, 6) + "|GROUP=" + Garbage(random, 4)
                  + "|R0=" + Garbage(random, 20) + "\n";
        script += Garbage(random, 200) + "\n";
    }
    return script + "ENDDIALOG\n" + Garbage(random, 3000);
}

std::vector<GARBAGECASE> GarbageCases()
{
    // The fixed seed makes the garbage repeatable from run to run. The pure garbage is drawn
    // first, so changing its length also changes the garbage around the dialog.
    std::mt19937 random(20240601);
    std::string pureGarbage;
    // Unlike Garbage, this lets NUL, Ctrl-Z and line feeds through.
    while (pureGarbage.size() < 20000)
        pureGarbage += static_cast<char>(random() % 256);
    std::map<std::string, std::string> garbageValues{{"TABFORM", "1"}};
    // An edit keeps its text, a check box is on, and a radio item selects choice 0, the one choice
    // its line writes on purpose.
    for (int k = 0; k < 20; ++k)
        garbageValues["G" + std::to_string(k)] = k % 3 == 0 ? "kept" : k % 3 == 1 ? "1" : "0";
    const std::string dialog = "DIALOG|VAR=TABFORM|G0=A\nEDIT|VAR=BEFORE|LABEL=b\n";
    const std::string after = "EDIT|VAR=AFTER|LABEL=a\nENDDIALOG\n";
    // In the last two cases the mark cuts off ENDDIALOG too, and the dialog must open all the
    // same. The NUL needs the counted constructor, since a literal "\0" would add nothing.
    return {
        {"pure", pureGarbage, false, {}},
        {"around_a_dialog", GarbageDialog(random), true, garbageValues},
        {"nul_ends_the_script",
         dialog + std::string(1, '\0') + after,
         true,
         {{"BEFORE", "kept"}, {"AFTER", ABSENT}, {"TABFORM", "0"}}},
        {"ctrl_z_ends_the_script",
         dialog + "\x1A" + after,
         true,
         {{"BEFORE", "kept"}, {"AFTER", ABSENT}, {"TABFORM", "0"}}},
    };
}

class BinaryGarbage : public ::testing::TestWithParam<GARBAGECASE> {};

TEST_P(BinaryGarbage, EndsCleanlyAndKeepsTheValues)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), GetParam().script));
    // Without a dialog no profile is laid down, so that the check at the end can tell whether the
    // program created one.
    if (GetParam().opens) {
        ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), ProfileText(GetParam().expected)));
    }

    ExpectCleanExit(hostile::RunClosingWithOk(dir), GetParam().opens);
    if (GetParam().opens)
        ExpectProfile(dir, GetParam().expected);
    else
        EXPECT_FALSE(ui::FileExists(dir.Ini())) << "nothing to write without a dialog";
}

INSTANTIATE_TEST_SUITE_P(Hostile, BinaryGarbage, ::testing::ValuesIn(GarbageCases()),
                         CaseName<GARBAGECASE>);

// ------------------------------------------- a directory for the script

TEST(HostileText, DirectoryNamedLikeTheScript)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    // The path exists but cannot be read as a file, which must end like a script that gives no
    // dialog.
    ASSERT_TRUE(::CreateDirectoryA(dir.Script().c_str(), nullptr));
    ExpectCleanExit(hostile::RunClosingWithOk(dir), false);
    EXPECT_FALSE(ui::FileExists(dir.Ini()));
}

}  // namespace
