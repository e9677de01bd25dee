// The release's TABFORM as README.txt tells a user to use it: its bin
// folder, put where the user's folder names have blanks and accented
// letters, the sample script edited there, the program started and its
// values kept beside it by OK.
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Téléchargements de Zoë" in the ANSI code page (1252) of the test's
// narrow file functions.
const char FOLDER[] = "T\xE9l\xE9"
                      "chargements de Zo\xEB";

// After OK, Cancel and the sample's three tabs: the user name's label is
// id 6, its field 7.
const int USERNAME_FIELD = 7;

std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    return at == std::string::npos ? "" : text.replace(at, from.size(), to);
}

TEST(ReleaseTabform, RunsOnTheEditedSampleInAFolderOfTheUsersAndKeepsTheValuesBesideIt)
{
    const std::string bin = ui::ScratchDirectory(FOLDER);
    const std::string release = ui::WindowsPath(RELEASE_BIN);
    ASSERT_TRUE(ui::CopyOneFile(release + "\\tabform.exe", bin + "\\tabform.exe"));
    // The caption changed as in Notepad; the sample has CR LF line ends.
    const std::string script = Replaced(ui::ReadTextFile(release + "\\TABFORM.DLG"),
                                        "LABEL=Client Settings|", "LABEL=My Client|");
    ASSERT_NE("", script) << "the sample has no caption to change";
    ASSERT_NE(std::string::npos, script.find("\r\n"));
    ASSERT_TRUE(ui::WriteTextFile(bin + "\\TABFORM.DLG", script));
    // The server, on the second page, must not be empty either.
    ASSERT_TRUE(ui::WriteTextFile(bin + "\\TABFORM.INI", "[DEFAULT]\r\nSERVER=example.org\r\n"));

    ui::PROGRAM program = ui::StartProgram(bin + "\\tabform.exe", bin);
    ASSERT_TRUE(program.Started());
    HWND dialog = ui::WaitForWindow(program.Id(), "#32770", "My Client");
    ASSERT_NE(nullptr, dialog) << "the dialog did not open";
    ASSERT_TRUE(ui::WaitUntil([&] {
        return ui::FocusOf(dialog) == ui::Control(dialog, USERNAME_FIELD);
    })) << "the user name does not have the focus";
    ui::TypeKeys("zoe");
    ui::PressKey(dialog, VK_RETURN);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(10000, &code)) << "OK did not end the program";
    EXPECT_EQ(0u, code);

    const std::string ini = bin + "\\TABFORM.INI";
    EXPECT_EQ("zoe", ui::IniValue(ini, "DEFAULT", "USERNAME"));
    EXPECT_EQ("example.org", ui::IniValue(ini, "DEFAULT", "SERVER"));
    EXPECT_EQ("0", ui::IniValue(ini, "DEFAULT", "TABFORM"));
}

}  // namespace
