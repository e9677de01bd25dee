// TABFORM on profiles it did not write: numbers that are no numbers, values
// longer than any buffer it starts with, a file it may not write, and a
// directory where the file should be.  The program must end with 0, show
// what it read, and lose nothing.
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
    "abc", "99999", "-5", "  7", "0x10", "1e9", "", "-32769", "65537", "+3", "3abc",
    "\xB3\xB4", "1 2", "-", "4294967295", "99999999999999999999"};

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

// ------------------------------------------------- a file it may not write

const char* const SMALL_SCRIPT =
    "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=A|G1=B\n"
    "EDIT|VAR=NAME|LABEL=Name|GROUP=1\n"
    "CHECK|VAR=OPT|LABEL=Option\n"
    "RADIO|VAR=MODE|LABEL=Mode|R0=x|R1=y\n"
    "ENDDIALOG\n";

// Whether the private-profile functions leave a read-only file alone: Wine
// run by root writes it all the same, as root may write any file.
bool PlatformKeepsReadOnlyFiles(const TABFORMDIR& dir)
{
    const std::string probe = dir.File("PROBE.INI");
    ui::WriteTextFile(probe, "[S]\r\nK=old\r\n");
    ::SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_READONLY);
    ::WritePrivateProfileStringA("S", "K", "new", probe.c_str());
    const bool kept = ui::IniValue(probe, "S", "K") == "old";
    ::SetFileAttributesA(probe.c_str(), FILE_ATTRIBUTE_NORMAL);
    return kept;
}

// The dialog shows what the file holds; on OK the file is left as it was
// where the platform refuses to write it, and holds exactly the new values
// where it does not.
TEST(HostileProfile, ReadOnlyFileIsReadAndNeverHalfWritten)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), SMALL_SCRIPT));
    const std::string ini = "[DEFAULT]\r\nTABFORM=1\r\nNAME=stored\r\nOPT=1\r\nMODE=1\r\n";
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), ini));
    ASSERT_TRUE(::SetFileAttributesA(dir.Ini().c_str(), FILE_ATTRIBUTE_READONLY));

    std::string name;
    const OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        name = ui::Text(ui::Control(dialog, 6));
        ui::ClearEdit(ui::Control(dialog, 6));
        ui::TypeKeys("changed");
    });
    const std::string after = ui::ReadTextFile(dir.Ini());
    ::SetFileAttributesA(dir.Ini().c_str(), FILE_ATTRIBUTE_NORMAL);
    ExpectCleanExit(outcome);
    EXPECT_EQ(name, "stored");
    if (PlatformKeepsReadOnlyFiles(dir)) {
        EXPECT_EQ(after, ini);
    } else {
        EXPECT_EQ(Value(dir, "NAME"), "changed");
        for (const char* key : {"TABFORM", "OPT", "MODE"})
            EXPECT_EQ(Value(dir, key), "1") << key;
    }
}

TEST(HostileProfile, DirectoryWhereTheFileShouldBe)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), SMALL_SCRIPT));
    ASSERT_TRUE(::CreateDirectoryA(dir.Ini().c_str(), nullptr));
    ExpectCleanExit(hostile::RunClosingWithOk(dir));
    const DWORD attributes = ::GetFileAttributesA(dir.Ini().c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

}  // namespace
