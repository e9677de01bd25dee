// TABFORM on profiles it did not write and values it must keep: numbers
// that are no numbers, values longer than any buffer it starts with, values
// the profile functions would trim, keys the file cannot hold apart, and
// line breaks.  The program must end with 0, show what it read, and lose
// nothing.
#include "tabform/profile/inivalue.h"
#include "tests/hostile/inifile.h"
#include "tests/hostile/tabformrun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using hostile::OUTCOME;
using hostile::TABFORMDIR;

void ExpectCleanExit(const OUTCOME& outcome)
{
    EXPECT_TRUE(outcome.dialogShown);
    ASSERT_EQ(outcome.startError, 0u) << "tabform could not be started";
    ASSERT_TRUE(outcome.exited) << "tabform did not end";
    EXPECT_EQ(outcome.exitCode, 0u);
}

std::string Value(const TABFORMDIR& dir, const std::string& key)
{
    return ui::IniValue(dir.Ini(), "DEFAULT", key);
}

bool IsInt16Text(const std::string& text)
{
    if (text.empty() || text.size() > 6)
        return false;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0' && value >= -32768 && value <= 32767 && text != "-0";
}

// -------------------------------------------------------- garbage numbers

const std::vector<std::string> GARBAGE = {
    "abc",   "99999", "-5",   "  7",      "0x10", "1e9", "",           "-32769",
    "65537", "+3",    "3abc", "\xB3\xB4", "1 2",  "-",   "4294967295", "99999999999999999999"};

// Check boxes C<i> and choice lists L<i> on two tabs, each stored under a
// garbage number, and the stored tab a garbage number too.
std::string GarbageScript()
{
    std::string script = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=Checks|G1=Lists\n";
    for (size_t i = 0; i < GARBAGE.size(); ++i) {
        script += "CHECK|VAR=C" + std::to_string(i) + "|LABEL=c|GROUP=0\n";
        script += "RADIO|VAR=L" + std::to_string(i) + "|LABEL=l|R0=a|R1=b|R2=c|GROUP=1\n";
    }
    return script + "ENDDIALOG\n";
}

class GarbageNumbers : public ::testing::TestWithParam<std::string> {};

// What a control shows for a garbage number is up to the reading of
// numbers; what it shows is what is written back, and that is a number of
// the control's range.
TEST_P(GarbageNumbers, ReadAsSomeValueAndWrittenBackAsShown)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), GarbageScript()));
    std::string ini = "[DEFAULT]\r\nTABFORM=" + GetParam() + "\r\n";
    for (size_t i = 0; i < GARBAGE.size(); ++i)
        ini += "C" + std::to_string(i) + "=" + GARBAGE[i] + "\r\nL" + std::to_string(i) + "="
               + GARBAGE[i] + "\r\n";
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), ini));

    // Two tabs: the items' controls start at id 5; a check box takes one id,
    // a label and its list two.
    std::vector<int> checks, selections;
    const OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        for (size_t i = 0; i < GARBAGE.size(); ++i) {
            const int id = 5 + 3 * static_cast<int>(i);
            checks.push_back(ui::CheckState(ui::Control(dialog, id)));
            selections.push_back(ui::ListSelection(ui::Control(dialog, id + 2)));
        }
    });
    ExpectCleanExit(outcome);
    ASSERT_EQ(checks.size(), GARBAGE.size());
    for (size_t i = 0; i < GARBAGE.size(); ++i) {
        SCOPED_TRACE("stored \"" + GARBAGE[i] + "\"");
        EXPECT_TRUE(checks[i] == BST_CHECKED || checks[i] == BST_UNCHECKED);
        EXPECT_EQ(Value(dir, "C" + std::to_string(i)), std::to_string(checks[i]));
        EXPECT_GE(selections[i], 0);
        EXPECT_LE(selections[i], 2);
        EXPECT_EQ(Value(dir, "L" + std::to_string(i)), std::to_string(selections[i]));
    }
    EXPECT_TRUE(IsInt16Text(Value(dir, "TABFORM"))) << Value(dir, "TABFORM");
}

INSTANTIATE_TEST_SUITE_P(Hostile, GarbageNumbers,
                         ::testing::Values("abc", "70000", "-2", "99999999999", "1.5"));

// ----------------------------------------------------------- long values

std::string Pattern(size_t length, char first)
{
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(first + i % 23);
    return text;
}

// Lengths around the largest buffer that doubling from 80 reaches in
// signed 16-bit sizes (20,480), and well past it.
TEST(HostileProfile, LongValuesAreShownAndWrittenBackWhole)
{
    const std::vector<size_t> lengths = {20478, 20479, 20480, 25000};
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    std::string script = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel\n";
    std::string ini = "[DEFAULT]\r\n";
    std::vector<std::string> values;
    for (size_t i = 0; i < lengths.size(); ++i) {
        values.push_back(Pattern(lengths[i], static_cast<char>('A' + i)));
        script += "EDIT|VAR=E" + std::to_string(i) + "|LABEL=e|WIDTH=20\n";
        ini += "E" + std::to_string(i) + "=" + values[i] + "\r\n";
    }
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), script + "ENDDIALOG\n"));
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), ini));

    // No tabs: item i's edit field has id 3 + 2i + 1.
    std::vector<std::string> shown;
    const OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        for (size_t i = 0; i < lengths.size(); ++i)
            shown.push_back(ui::Text(ui::Control(dialog, 4 + 2 * static_cast<int>(i))));
    });
    ExpectCleanExit(outcome);
    ASSERT_EQ(shown.size(), lengths.size());
    for (size_t i = 0; i < lengths.size(); ++i) {
        SCOPED_TRACE("a value of " + std::to_string(lengths[i]) + " characters");
        EXPECT_EQ(shown[i].size(), lengths[i]);
        EXPECT_TRUE(shown[i] == values[i]) << "shown cut or changed";
        const std::string written = Value(dir, "E" + std::to_string(i));
        EXPECT_EQ(written.size(), lengths[i]);
        EXPECT_TRUE(written == values[i]) << "written back cut or changed";
    }
}

// ------------------------------------------------------ values as typed

struct TYPED {
    const char* text;
    bool quoted;  // written inside double quotes
};

// What the profile functions would change when read back (blanks and
// quotes at the ends) goes inside quotes; everything else as it is.
const std::vector<TYPED> TYPED_VALUES = {
    {"  a  ", true},
    {"\"C:\\Program Files\\x\"", true},
    {"\"", true},
    {" lead", true},
    {"trail ", true},
    {"x\"", true},
    {"   ", true},
    {"plain value", false},
    {"in \"the\" middle", false},
    {"'single'", true},
    {"it's", false},
    {"a=b;c", false},
};

// Fields V<i> in a row (the last one must not stay empty), typed into as
// the focus moves on with Tab; shown again exactly at the next start.
TEST(HostileProfile, ValuesComeBackExactlyAsTyped)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    std::string script = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel\n";
    for (size_t i = 0; i < TYPED_VALUES.size(); ++i)
        script += "EDIT|VAR=V" + std::to_string(i) + "|LABEL=v|WIDTH=20"
                  + (i + 1 == TYPED_VALUES.size() ? "|NOEMPTY=1\n" : "\n");
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), script + "ENDDIALOG\n"));

    const OUTCOME typed = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        for (const TYPED& value : TYPED_VALUES) {
            ui::TypeKeys(value.text);
            ui::PressKey(dialog, VK_TAB);
        }
    });
    ExpectCleanExit(typed);
    const std::string file = ui::ReadTextFile(dir.Ini());
    for (size_t i = 0; i < TYPED_VALUES.size(); ++i) {
        const std::string text = TYPED_VALUES[i].text;
        SCOPED_TRACE("typed [" + text + "]");
        EXPECT_EQ(ui::RawIniValue(file, "V" + std::to_string(i)),
                  TYPED_VALUES[i].quoted ? "\"" + text + "\"" : text);
    }

    // No tabs: field i has id 4 + 2i.
    std::vector<std::string> shown;
    ExpectCleanExit(hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        for (size_t i = 0; i < TYPED_VALUES.size(); ++i)
            shown.push_back(ui::Text(ui::Control(dialog, 4 + 2 * static_cast<int>(i))));
    }));
    ASSERT_EQ(shown.size(), TYPED_VALUES.size());
    for (size_t i = 0; i < TYPED_VALUES.size(); ++i)
        EXPECT_EQ(shown[i], TYPED_VALUES[i].text);
    EXPECT_EQ(ui::ReadTextFile(dir.Ini()), file) << "a second OK changed the file";
}

// ------------------------------------------- keys the file cannot keep apart

// VARs that would write a section header, a line "=value", a key that
// collides with another, or no key at all; none may change the file's
// structure, and the keys that it can hold keep their values.  An escaped
// '|' is a key like any other.
TEST(HostileProfile, KeysTheFileCannotHoldNeverChangeIt)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    const std::vector<std::string> fields = {"VAR=NAME", "VAR=[NEXT]", "VAR=",   "",
                                             "VAR=A=B",  "VAR=name",   "VAR=;C", "VAR=a\\|b"};
    std::string script = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel\n";
    for (const std::string& field : fields)
        script += "EDIT|" + field + (field.empty() ? "" : "|") + "LABEL=k\n";
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), script + "ENDDIALOG\n"));
    const std::string stored =
        "[DEFAULT]\r\nNAME=stored\r\nA=old\r\n=old\r\n[NEXT]\r\nX=1\r\n[OTHER]\r\nKEEP=this\r\n";
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), stored));

    std::vector<std::string> shown;
    ExpectCleanExit(hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        for (size_t i = 0; i < fields.size(); ++i) {
            shown.push_back(ui::Text(ui::Control(dialog, 4 + 2 * static_cast<int>(i))));
            ui::TypeKeys("t" + std::to_string(i));
            ui::PressKey(dialog, VK_TAB);
        }
    }));
    ASSERT_EQ(shown.size(), fields.size());
    EXPECT_EQ(shown[0], "stored");
    for (size_t i = 1; i + 1 < fields.size(); ++i)
        EXPECT_EQ(shown[i], "") << fields[i] << " read a value that is not its own";

    const std::string file = ui::ReadTextFile(dir.Ini());
    std::vector<hostile::INIENTRY> entries;
    EXPECT_TRUE(hostile::ParseIni(file, entries)) << file;
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "NAME"), "t0") << file;
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "A"), "old") << file;
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "a|b"), "t7") << file;
    EXPECT_EQ(ui::IniValue(dir.Ini(), "NEXT", "X"), "1") << file;
    EXPECT_EQ(ui::IniValue(dir.Ini(), "OTHER", "KEEP"), "this") << file;
    EXPECT_EQ(file.find("[NEXT]"), file.rfind("[NEXT]")) << file;
    EXPECT_EQ(file.find("\n=t"), std::string::npos) << file;
    for (size_t i = 1; i + 1 < fields.size(); ++i)
        EXPECT_EQ(file.find("=t" + std::to_string(i)), std::string::npos) << fields[i] << "\n"
                                                                          << file;
}

// A value with a line break, set by another program, would start a line
// of its own: OK names the field by its label and key, shows its page with
// the focus in it, and saves nothing until the field holds one line.
TEST(HostileProfile, LineBreakInAValueIsToldNotWritten)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    // Two tabs (3, 4): OPT is check box 5 on page 0, HOST label 6 and
    // field 7 on page 1.
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(),
                                  "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=First|G1=Second\n"
                                  "CHECK|VAR=OPT|LABEL=Option|GROUP=0\n"
                                  "EDIT|VAR=HOST|LABEL=&Host && port:|GROUP=1\nENDDIALOG\n"));
    const std::string stored = "[DEFAULT]\r\nHOST=stored\r\n";
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), stored));

    ui::PROGRAM program = dir.Start();
    HWND dialog = hostile::WaitForDialog(program);
    ASSERT_TRUE(dialog);
    HWND option = ui::Control(dialog, 5), edit = ui::Control(dialog, 7);
    ::SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("one\r\n[EVIL]\r\nX=2"));
    ASSERT_NE(ui::Text(edit).find('\n'), std::string::npos) << "the field dropped the line break";
    ASSERT_TRUE(ui::IsShown(option));
    ASSERT_FALSE(ui::IsShown(edit));
    ui::PressKey(dialog, VK_RETURN);
    HWND box = hostile::WaitForMessageBox(program, dialog);
    ASSERT_TRUE(box) << "no message";
    const std::string message = hostile::MessageText(box);
    EXPECT_NE(message.find("\"Host & port:\" (key HOST)"), std::string::npos) << message;
    EXPECT_NE(message.find(LineBreakRefusal(dir.Ini())), std::string::npos) << message;
    EXPECT_EQ(message.find("disk"), std::string::npos) << "no advice about the disk: " << message;
    EXPECT_TRUE(ui::IsShown(edit)) << "the field's page is shown";
    EXPECT_FALSE(ui::IsShown(option));
    ui::PressKey(box, VK_RETURN);
    ASSERT_TRUE(ui::WaitForWindowGone(box));
    ui::Settle(dialog);
    EXPECT_EQ(ui::FocusOf(dialog), edit) << "the focus is in the field";
    EXPECT_EQ(ui::ReadTextFile(dir.Ini()), stored);

    // Typed where the focus is, the whole text selected, replaced.
    ui::TypeKeys("one");
    EXPECT_EQ(ui::Text(edit), "one");
    ui::PressKey(dialog, VK_RETURN);
    ASSERT_TRUE(program.WaitForExit(20000));
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "HOST"), "one");
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "TABFORM"), "1");
    EXPECT_EQ(ui::ReadTextFile(dir.Ini()).find("EVIL"), std::string::npos);
}

}  // namespace
