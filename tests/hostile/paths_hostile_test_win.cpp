// TABFORM in folders that Windows allows but few programs meet: a name
// with letters of the ANSI code page beyond ASCII or outside it, a script
// path of MAX_PATH characters or more, and a program path longer than the
// 300 characters first asked for.  The program reads its own folder's
// files or none, never another folder's.
#include "tests/hostile/tabformrun.h"
#include "tests/support/casename.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using hostile::TABFORMDIR;

const char* const SCRIPT =
    "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel\nEDIT|VAR=NAME|LABEL=Name\nENDDIALOG\n";

// The euro and trade mark signs of code page 1252; under another code page
// the test is skipped.
TEST(HostilePaths, FolderNamedWithAnsiLettersBeyondAscii)
{
    if (::GetACP() != 1252)
        GTEST_SKIP() << "ANSI code page " << ::GetACP() << ", not 1252";
    TABFORMDIR dir(ui::ScratchDirectory("ansi") + "\\Forms \x80 \x99");
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), SCRIPT));
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), "[DEFAULT]\r\nNAME=stored\r\n"));
    std::string shown;
    const hostile::OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        shown = ui::Text(ui::Control(dialog, 4));
        ui::PressKey(dialog, VK_END);
        ui::TypeKeys(" too");
    });
    EXPECT_TRUE(outcome.dialogShown) << "nothing shown";
    ASSERT_TRUE(outcome.exited);
    EXPECT_EQ(shown, "stored");
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "NAME"), "stored too");
}

// ------------------------------------------------- a very long module path

std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

const char* const WIDE_SCRIPT =
    "DIALOG|VAR=TABFORM|LABEL=Found|OK=OK|CANCEL=Cancel\nEDIT|VAR=NAME|LABEL=Name\nENDDIALOG\n";

// The program `exe` in `folder`, started: its dialog opens and is closed
// with Cancel; then, with its script gone, it tells that the script was
// not found, naming its full path.
void ExpectScriptFoundThenMissed(const std::wstring& folder, const std::wstring& exe)
{
    ASSERT_TRUE(::CopyFileW(Wide(ui::WindowsPath(TABFORM_EXE)).c_str(), exe.c_str(), FALSE));
    const std::wstring script = folder + L"\\TABFORM.DLG";
    // The test's own calls take a long path in its "\\?\" form only.
    const std::wstring reached = script.size() >= MAX_PATH ? L"\\\\?\\" + script : script;
    ASSERT_TRUE(ui::WriteFileWide(reached, WIDE_SCRIPT));
    {
        ui::PROGRAM program = ui::StartProgramWide(exe);
        ASSERT_TRUE(program.Started()) << ::GetLastError();
        HWND dialog = ui::WaitForWindow(program.Id(), "#32770", "Found", 20000);
        ASSERT_NE(dialog, nullptr) << "the dialog did not open";
        ui::PressKey(dialog, VK_ESCAPE);
        DWORD code = 99;
        ASSERT_TRUE(program.WaitForExit(20000, &code));
        EXPECT_EQ(code, 0u);
    }
    ASSERT_TRUE(::DeleteFileW(reached.c_str()));
    ui::PROGRAM program = ui::StartProgramWide(exe);
    ASSERT_TRUE(program.Started());
    HWND box = hostile::WaitForMessageBox(program, nullptr, 20000);
    ASSERT_NE(box, nullptr) << "no message box";
    const std::string message = hostile::MessageText(box);
    EXPECT_NE(message.find("Script: " + ui::Utf8(script) + "\n"), std::string::npos) << message;
    EXPECT_NE(message.find("not found"), std::string::npos) << message;
    ui::PressKey(box, VK_RETURN);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(20000, &code));
    EXPECT_EQ(code, 4u);
}

// The program `exe` in `folder` with its script there and a folder where
// its INI should be: the load's message names the INI by its whole path,
// letters outside the code page included.
void ExpectIniProblemNamesItsPath(const std::wstring& folder, const std::wstring& exe)
{
    const std::wstring ini = folder + L"\\TABFORM.INI";
    ASSERT_TRUE(ui::WriteFileWide(folder + L"\\TABFORM.DLG", WIDE_SCRIPT));
    ASSERT_TRUE(::CreateDirectoryW(ini.c_str(), nullptr));
    ui::PROGRAM program = ui::StartProgramWide(exe);
    ASSERT_TRUE(program.Started());
    HWND box = hostile::WaitForMessageBox(program, nullptr, 20000);
    ASSERT_NE(box, nullptr) << "no message box";
    const std::string message = hostile::MessageText(box);
    EXPECT_NE(message.find(ui::Utf8(ini)), std::string::npos) << message;
    EXPECT_NE(message.find("A folder stands where the file should be."), std::string::npos)
        << message;
    ui::PressKey(box, VK_ESCAPE);
    EXPECT_TRUE(program.WaitForExit(20000, nullptr));
    ::RemoveDirectoryW(ini.c_str());
}

struct FOLDERCASE {
    const char* what;
    const wchar_t* name;
};

class FolderOutsideTheCodePage : public ::testing::TestWithParam<FOLDERCASE> {};

// Letters that the ANSI code page cannot hold, which its functions turn
// into '?'.
TEST_P(FolderOutsideTheCodePage, HoldsTheScriptThatIsShown)
{
    const std::wstring folder = Wide(ui::ScratchDirectory(std::string("wide_") + GetParam().what))
                                + L"\\" + GetParam().name;
    // The scratch folder's clean-up goes through the ANSI functions, which
    // cannot reach this folder to remove it.
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr)
                || ::GetLastError() == ERROR_ALREADY_EXISTS);
    ExpectScriptFoundThenMissed(folder, folder + L"\\tabform.exe");
    ExpectIniProblemNamesItsPath(folder, folder + L"\\tabform.exe");
}

INSTANTIATE_TEST_SUITE_P(Hostile, FolderOutsideTheCodePage,
                         ::testing::Values(FOLDERCASE{"cyrillic",
                                                      L"\u0424\u043E\u0440\u043C\u044B"},
                                           FOLDERCASE{"chinese", L"\u8868\u5355"},
                                           FOLDERCASE{"japanese", L"\u65E5\u672C"}),
                         CaseName<FOLDERCASE>);

// The program file's path stays below MAX_PATH, from which Wine starts a
// program, with a short name; its script's path, 12 characters for the
// name, reaches 265.
TEST(HostilePaths, ScriptPathOfMaxPathCharactersOrMore)
{
    std::string folder = ui::ScratchDirectory("longscript");
    while (folder.size() < 253)
        folder += "\\" + std::string(std::min<size_t>(252 - folder.size(), 60), 'f');
    ASSERT_EQ(folder.size(), 253u);
    const std::wstring longFolder = L"\\\\?\\" + Wide(folder);
    for (size_t end = 4; end != std::wstring::npos;) {
        end = longFolder.find(L'\\', end + 1);
        ::CreateDirectoryW(longFolder.substr(0, end).c_str(), nullptr);
    }
    ASSERT_TRUE(ui::ExistsWide(longFolder));
    ExpectScriptFoundThenMissed(Wide(folder), Wide(folder) + L"\\t.exe");
}

// The program in a folder whose path is about 310 characters, inside a
// folder of about 250 that holds a script of its own: a path cut at 300
// characters ends in that outer folder.  The outer folder's script is
// never shown and its profile never written; the inner folder's files are
// used when the system can reach them at all.
TEST(HostilePaths, ModulePathLongerThanThreeHundredCharacters)
{
    const std::string scratch = ui::ScratchDirectory("longmodule");
    std::string outer = scratch;
    while (outer.size() < 245)
        outer += "\\" + std::string(std::min<size_t>(244 - outer.size(), 60), 'o');
    const std::string inner = outer + "\\" + std::string(60, 'i');
    const std::wstring longOuter = L"\\\\?\\" + Wide(outer), longInner = L"\\\\?\\" + Wide(inner);
    // Each folder below the scratch folder, one after the other.
    for (size_t end = scratch.size() + 4; end != std::wstring::npos;) {
        end = longInner.find(L'\\', end + 1);
        ::CreateDirectoryW(longInner.substr(0, end).c_str(), nullptr);
    }
    ASSERT_TRUE(ui::ExistsWide(longInner));
    ASSERT_TRUE(::CopyFileW(Wide(ui::WindowsPath(TABFORM_EXE)).c_str(),
                            (longInner + L"\\tabform.exe").c_str(), FALSE));
    ASSERT_TRUE(ui::WriteFileWide(longOuter + L"\\TABFORM.DLG", SCRIPT));
    ASSERT_TRUE(ui::WriteFileWide(longInner + L"\\TABFORM.DLG", SCRIPT));

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    const std::wstring exe = Wide(inner) + L"\\tabform.exe";
    std::wstring command = L"\"" + exe + L"\"";
    // A current folder may not be this long; the program does not use it.
    // Wine 8 starts no program from a path past MAX_PATH (the file is not
    // found); where the system cannot, there is nothing to try.
    if (!ui::CreateProcessRetried([&] {
            return ::CreateProcessW(exe.c_str(), &command[0], nullptr, nullptr, FALSE, 0, nullptr,
                                    nullptr, &startup, &process);
        }))
        GTEST_SKIP() << "the system starts no program from this path, error " << ::GetLastError();
    bool shown = false;
    const bool ended = ui::WaitUntil(
        [&] {
        for (HWND window : ui::TopLevelWindows(process.dwProcessId)) {
            shown = true;
            ui::PressKey(window, VK_RETURN);
        }
        return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0;
        },
        20000);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    ASSERT_TRUE(ended) << "tabform did not end";
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(ui::ExistsWide(longOuter + L"\\TABFORM.INI"))
        << "the outer folder's profile was written";
    EXPECT_EQ(ui::ExistsWide(longInner + L"\\TABFORM.INI"), shown);
}

}  // namespace
