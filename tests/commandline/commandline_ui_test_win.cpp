// TABFORM started with a command line, as a batch file or an installer
// starts it: a script anywhere, named absolutely or from the current
// folder, its INI beside it or named; the exit code says OK or Cancel; a
// missing script, the usage and a command line not understood are told in
// a message, and never show a dialog.  The program runs from a folder of
// its own that holds a script of its own, which must never be shown, and
// whose folder is never written.
#include "tests/support/ui.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char SCRIPT[] = "DIALOG|VAR=TABFORM|LABEL=Order|OK=OK|CANCEL=Cancel\n"
                      "EDIT|VAR=ITEM|LABEL=Item:|WIDTH=30\n"
                      "ENDDIALOG\n";
// The script beside the program, which no test here may show.
const char BESIDE_SCRIPT[] = "DIALOG|VAR=TABFORM|LABEL=Beside|OK=OK|CANCEL=Cancel\n"
                             "EDIT|VAR=ITEM|LABEL=Item:|WIDTH=30\n"
                             "ENDDIALOG\n";
// The edit field of a script without tabs: label 3, field 4.
const int ITEM_FIELD = 4;

// The value of `key` in section DEFAULT of the INI `path`, as the profile
// functions read it.
std::string StoredValue(const std::wstring& path, const wchar_t* key)
{
    wchar_t value[256] = L"";
    ::GetPrivateProfileStringW(L"DEFAULT", key, L"<absent>", value, 256, path.c_str());
    return ui::Utf8(value);
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string scratch = ui::ScratchDirectory("commandline");
        root = ui::FromUtf8(scratch);
        program = root + L"\\program";
        exe = program + L"\\tabform.exe";
        ASSERT_TRUE(::CreateDirectoryW(program.c_str(), nullptr));
        ASSERT_TRUE(
            ::CopyFileW(ui::FromUtf8(ui::WindowsPath(TABFORM_EXE)).c_str(), exe.c_str(), FALSE));
        ASSERT_TRUE(ui::WriteFileWide(program + L"\\TABFORM.DLG", BESIDE_SCRIPT));
        // Blanks, letters of the code page beyond ASCII and letters outside it.
        forms = root + L"\\Mes Formulaires \u00E9t\u00E9 \u0424\u043E\u0440\u043C\u044B";
        ASSERT_TRUE(::CreateDirectoryW(forms.c_str(), nullptr)
                    || ::GetLastError() == ERROR_ALREADY_EXISTS);
        // The scratch folder's clean-up goes through the ANSI functions,
        // which cannot reach this folder: what a test before left is removed.
        for (const wchar_t* name : {L"Commande.dlg", L"Commande.INI", L"Commande.dlg.txt"})
            ::DeleteFileW((forms + L"\\" + name).c_str());
        elsewhere = root + L"\\elsewhere";
        ASSERT_TRUE(::CreateDirectoryW(elsewhere.c_str(), nullptr));
    }

    // The program's folder holds what it held: nothing was written there.
    void TearDown() override
    {
        EXPECT_FALSE(ui::ExistsWide(program + L"\\TABFORM.INI"))
            << "the program's folder was written";
    }

    // Starts the program with `arguments` in `workDir` and waits for its
    // first window: the dialog or a message box.
    HWND Start(const std::wstring& arguments, const std::wstring& workDir)
    {
        started = ui::StartProgramWide(exe, arguments, workDir);
        EXPECT_TRUE(started.Started());
        HWND window = nullptr;
        ui::WaitUntil(
            [&] {
            const auto windows = ui::TopLevelWindows(started.Id());
            window = windows.empty() ? nullptr : windows[0];
            return window != nullptr || started.WaitForExit(0);
            },
            20000);
        if (window)
            ui::Settle(window);
        return window;
    }

    // The exit code once the program has ended.
    DWORD ExitCode()
    {
        DWORD code = 99;
        EXPECT_TRUE(started.WaitForExit(20000, &code)) << "the program did not end";
        return code;
    }

    std::wstring root, program, exe, forms, elsewhere;
    ui::PROGRAM started;
};

std::wstring Quoted(const std::wstring& path)
{
    return L"\"" + path + L"\"";
}

// A message box's text is its control 0xFFFF.
std::string MessageText(HWND box)
{
    return ui::TextUtf8(::GetDlgItem(box, 0xFFFF));
}

TEST_F(CommandLine, ScriptFromAnotherFolderKeepsItsValuesInTheIniBesideIt)
{
    const std::wstring script = forms + L"\\Commande.dlg";
    ASSERT_TRUE(ui::WriteFileWide(script, SCRIPT));
    // Named from the folder above, relative to it.
    const std::wstring relative = forms.substr(root.size() + 1) + L"\\Commande.dlg";
    HWND dialog = Start(Quoted(relative), root);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ui::Text(dialog), "Order");
    ui::TypeKeys("Widget");
    ui::PressKey(dialog, VK_RETURN);
    EXPECT_EQ(ExitCode(), 0u) << "OK";
    EXPECT_EQ(StoredValue(forms + L"\\Commande.INI", L"ITEM"), "Widget");

    // The next run, by the whole path from a third folder, shows it.
    dialog = Start(Quoted(script), elsewhere);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ui::Text(dialog), "Order");
    EXPECT_EQ(ui::Text(ui::Control(dialog, ITEM_FIELD)), "Widget");
    ui::PressKey(dialog, VK_ESCAPE);
    EXPECT_EQ(ExitCode(), 1u) << "Cancel";
    EXPECT_FALSE(ui::ExistsWide(elsewhere + L"\\Commande.INI"));
}

TEST_F(CommandLine, TheSecondArgumentNamesTheIni)
{
    const std::wstring script = forms + L"\\Commande.dlg";
    ASSERT_TRUE(ui::WriteFileWide(script, SCRIPT));
    ASSERT_TRUE(ui::WriteFileWide(elsewhere + L"\\values.ini", "[DEFAULT]\r\nITEM=stored\r\n"));
    HWND dialog = Start(Quoted(script) + L" values.ini", elsewhere);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(ui::Text(ui::Control(dialog, ITEM_FIELD)), "stored");
    ui::PressKey(dialog, VK_END);
    ui::TypeKeys(" too");
    ui::PressKey(dialog, VK_RETURN);
    EXPECT_EQ(ExitCode(), 0u);
    EXPECT_EQ(StoredValue(elsewhere + L"\\values.ini", L"ITEM"), "stored too");
    EXPECT_FALSE(ui::ExistsWide(forms + L"\\Commande.INI"))
        << "the INI beside the script was written";
}

struct CANCELLING {
    const char* what;
    void (*cancel)(HWND dialog);
};

class CancelWithScript : public CommandLine, public ::testing::WithParamInterface<CANCELLING> {};

TEST_P(CancelWithScript, GivesOneAndWritesNothing)
{
    ASSERT_TRUE(ui::WriteFileWide(elsewhere + L"\\form.dlg", SCRIPT));
    HWND dialog = Start(L"form.dlg", elsewhere);
    ASSERT_NE(dialog, nullptr);
    ui::TypeKeys("typed");
    GetParam().cancel(dialog);
    EXPECT_EQ(ExitCode(), 1u);
    EXPECT_FALSE(ui::ExistsWide(elsewhere + L"\\form.INI"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelWithScript,
    ::testing::Values(CANCELLING{"CancelButton",
                                 [](HWND d) { ui::Click(ui::Control(d, IDCANCEL)); }},
                      CANCELLING{"Escape", [](HWND d) { ui::PressKey(d, VK_ESCAPE); }},
                      CANCELLING{"CloseBox", [](HWND d) { ui::CloseWithCloseBox(d); }}),
    [](const ::testing::TestParamInfo<CANCELLING>& info) { return std::string(info.param.what); });

// Missing as named, with Notepad's copy beside it: the message names the
// script as given and the file that is there, and the code is neither OK's
// nor Cancel's.
TEST_F(CommandLine, MissingScriptIsNamedAsGivenWithTheFileOfANearName)
{
    ASSERT_TRUE(ui::WriteFileWide(forms + L"\\Commande.dlg.txt", SCRIPT));
    const std::wstring relative = forms.substr(root.size() + 1) + L"\\Commande.dlg";
    HWND box = Start(Quoted(relative), root);
    ASSERT_NE(box, nullptr);
    const std::string text = MessageText(box);
    EXPECT_NE(text.find("Script: " + ui::Utf8(relative) + "\n"), std::string::npos) << text;
    EXPECT_NE(text.find(ui::Utf8(forms) + "\\Commande.dlg"), std::string::npos) << text;
    EXPECT_NE(text.find("The script file was not found."), std::string::npos) << text;
    EXPECT_NE(text.find("\"Commande.dlg.txt\""), std::string::npos) << text;
    EXPECT_NE(text.find("rename it to Commande.dlg"), std::string::npos) << text;
    ui::PressKey(box, VK_RETURN);
    EXPECT_EQ(ExitCode(), 4u);
}

// A folder named as the script is told as a folder, not as missing.
TEST_F(CommandLine, AFolderNamedAsTheScriptIsToldAsAFolder)
{
    HWND box = Start(Quoted(forms), root);
    ASSERT_NE(box, nullptr);
    const std::string text = MessageText(box);
    EXPECT_NE(text.find("The script's path names a folder, not a file."), std::string::npos)
        << text;
    EXPECT_EQ(text.find("not found"), std::string::npos) << text;
    ui::PressKey(box, VK_RETURN);
    EXPECT_EQ(ExitCode(), 4u);
}

// Without arguments as before: TABFORM.DLG beside the program, here saved
// by Notepad with its ".txt", which the message names.
TEST_F(CommandLine, WithoutArgumentsTheScriptBesideTheProgramIsNamedWhenMissed)
{
    ASSERT_TRUE(::DeleteFileW((program + L"\\TABFORM.DLG").c_str()));
    ASSERT_TRUE(ui::WriteFileWide(program + L"\\TABFORM.DLG.txt", BESIDE_SCRIPT));
    HWND box = Start(L"", elsewhere);
    ASSERT_NE(box, nullptr);
    const std::string text = MessageText(box);
    EXPECT_NE(text.find("Script: " + ui::Utf8(program) + "\\TABFORM.DLG\n\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"TABFORM.DLG.txt\""), std::string::npos) << text;
    EXPECT_NE(text.find("tabcheck TABFORM.DLG"), std::string::npos) << text;
    ui::PressKey(box, VK_RETURN);
    EXPECT_EQ(ExitCode(), 4u);
}

struct USAGECASE {
    const char* what;
    const wchar_t* arguments;
    DWORD exitCode;
    const char* says;  // besides the usage
};

class Usage : public CommandLine, public ::testing::WithParamInterface<USAGECASE> {};

// Asked for, or after what was not understood: a message with the usage,
// never a dialog.
TEST_P(Usage, IsShownInAMessageAndNoDialog)
{
    ASSERT_TRUE(ui::WriteFileWide(elsewhere + L"\\form.dlg", SCRIPT));
    HWND box = Start(GetParam().arguments, elsewhere);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(ui::Text(box), "TABFORM");
    const std::string text = MessageText(box);
    EXPECT_NE(text.find("Usage:"), std::string::npos) << text;
    EXPECT_NE(text.find("tabform.exe SCRIPT [INI]"), std::string::npos) << text;
    EXPECT_NE(text.find(GetParam().says), std::string::npos) << text;
    ui::PressKey(box, VK_RETURN);
    EXPECT_EQ(ExitCode(), GetParam().exitCode);
    EXPECT_FALSE(ui::ExistsWide(elsewhere + L"\\form.INI"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, Usage,
    ::testing::Values(USAGECASE{"Question", L"/?", 0, "Exit code"},
                      USAGECASE{"H", L"-h", 0, "Exit code"},
                      USAGECASE{"Help", L"--help", 0, "Exit code"},
                      USAGECASE{"Option", L"/x", 6, "knows no option /x"},
                      USAGECASE{"ThreeArguments", L"C:\\My Forms\\a form.dlg", 6, "double quotes"},
                      USAGECASE{"ScriptAsIni", L"form.ini", 6, "would be one file"},
                      USAGECASE{"Empty", L"\"\"", 6, "empty argument"}),
    [](const ::testing::TestParamInfo<USAGECASE>& info) { return std::string(info.param.what); });

}  // namespace
