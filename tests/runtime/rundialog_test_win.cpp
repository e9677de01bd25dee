// RunDialog over a real profile: its result codes, the dialog it holds
// after a failed load, and a dialog run twice over one profile.
#include "tabform/profile/iniprofile.h"
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

class RunDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        directory = ui::ScratchDirectory(::testing::UnitTest::GetInstance()->current_test_info()->name());
        profilePath = directory + "\\TABFORM.INI";
        scriptPath = directory + "\\TABFORM.DLG";
    }

    int16_t Run(INIPROFILE& profile)
    {
        return profile.RunDialog(nullptr, ::GetModuleHandleA(nullptr), scriptPath.c_str(), "TABFORM", nullptr);
    }

    std::string directory, profilePath, scriptPath;
};

TEST_F(RunDialogTest, AMissingScriptGivesFourAndTheHeldDialogThenGivesThree)
{
    INIPROFILE profile(profilePath.c_str(), nullptr);
    EXPECT_EQ(Run(profile), 4);
    // The dialog whose loading failed stays with the profile until the
    // profile goes, and blocks every further run.
    ui::WriteTextFile(scriptPath, "DIALOG|VAR=TABFORM\nENDDIALOG\n");
    EXPECT_EQ(Run(profile), 3);
    EXPECT_EQ(Run(profile), 3);
}

TEST_F(RunDialogTest, AScriptWithOnlyAnotherDialogGivesFour)
{
    ui::WriteTextFile(scriptPath, "DIALOG|VAR=OTHER|LABEL=Other\nEDIT|VAR=X\nENDDIALOG\n");
    INIPROFILE profile(profilePath.c_str(), nullptr);
    EXPECT_EQ(Run(profile), 4);
    EXPECT_FALSE(ui::FileExists(profilePath));
}

// Ends the next dialog of this process that opens with the key `key`.
std::thread AnswerDialog(WORD key)
{
    return std::thread([key] {
        HWND dialog = ui::WaitForWindow(::GetCurrentProcessId(), "#32770", "Run");
        if (dialog)
            ui::PressKey(dialog, key);
    });
}

TEST_F(RunDialogTest, ADialogEndedWithCancelOrOkRunsAgain)
{
    ui::WriteTextFile(scriptPath, "DIALOG|VAR=TABFORM|LABEL=Run|OK=OK|CANCEL=Cancel\nCHECK|VAR=C|LABEL=C\nENDDIALOG\n");
    INIPROFILE profile(profilePath.c_str(), nullptr);

    std::thread cancel = AnswerDialog(VK_ESCAPE);
    EXPECT_EQ(Run(profile), 1);
    cancel.join();
    EXPECT_FALSE(ui::FileExists(profilePath));

    std::thread ok = AnswerDialog(VK_RETURN);
    EXPECT_EQ(Run(profile), 0);
    ok.join();
    EXPECT_EQ(ui::IniValue(profilePath, "DEFAULT", "C"), "0");
    EXPECT_EQ(ui::IniValue(profilePath, "DEFAULT", "TABFORM"), "-1");
}

}  // namespace
