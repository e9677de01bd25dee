// TABFORM when its profile cannot be written or read: a read-only file,
// a file another program holds without sharing, a lock another copy keeps,
// a full disk, a folder where the file should be.  What the user typed is
// never lost without a word: the program says which file and why, the
// dialog stays open, and the file holds what it held before.
#include "tabform/profile/inilock_win.h"
#include "tests/hostile/tabformrun.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using hostile::TABFORMDIR;

// Two tabs, so the items' ids start at 5: the edit field NAME is 6.
const char* const SCRIPT = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=A|G1=B\n"
                           "EDIT|VAR=NAME|LABEL=Name|GROUP=1\n"
                           "CHECK|VAR=OPT|LABEL=Option\n"
                           "RADIO|VAR=MODE|LABEL=Mode|R0=x|R1=y\n"
                           "ENDDIALOG\n";
const int NAME_ID = 6;

// Stored values, and a section of another program that must survive.
const char* const STORED = "[DEFAULT]\r\nTABFORM=1\r\nNAME=stored\r\nOPT=1\r\nMODE=1\r\n"
                           "[OTHER]\r\nKEEP=this\r\n";

// Something that keeps the file from being written, made while the dialog
// is open; it gives back what ends it.
using BLOCK = std::function<std::function<void()>(const TABFORMDIR&)>;

std::function<void()> MakeReadOnly(const TABFORMDIR& dir)
{
    ::SetFileAttributesA(dir.Ini().c_str(), FILE_ATTRIBUTE_READONLY);
    const std::string path = dir.Ini();
    return [path] { ::SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL); };
}

std::function<void()> HoldWithoutSharing(const TABFORMDIR& dir)
{
    HANDLE file = ::CreateFileA(dir.Ini().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    return [file] { ::CloseHandle(file); };
}

// The lock the copies of the program take turns by, kept by this process
// (as another copy would keep it) until the program gives up waiting.
std::function<void()> HoldTheLock(const TABFORMDIR& dir)
{
    std::shared_ptr<INILOCK> lock = std::make_shared<INILOCK>();
    EXPECT_EQ(lock->Acquire(dir.Ini().c_str(), false), 0u);
    return [lock] { lock->Release(); };
}

struct SAVECASE {
    const char* name;
    BLOCK block;
    std::string reason;  // a part of the message
    DWORD waitMs;        // for the message
};

// The system's words for an error.
std::string SystemText(DWORD error)
{
    char text[512] = "";
    ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                     text, sizeof text, nullptr);
    std::string words = text;
    return words.substr(0, words.find_first_of("\r\n"));
}

class FailedSave : public ::testing::TestWithParam<SAVECASE> {};

// OK while the file cannot be written: the message names the file and the
// reason, the dialog stays open with the typed text, the file is as it
// was; once the cause is gone, OK saves everything.
TEST_P(FailedSave, IsToldAndTheDialogStaysOpen)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), SCRIPT));
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), STORED));

    ui::PROGRAM program = dir.Start();
    HWND dialog = hostile::WaitForDialog(program);
    ASSERT_TRUE(dialog);
    ui::ClearEdit(ui::Control(dialog, NAME_ID));
    ui::TypeKeys("typed");
    std::function<void()> unblock = GetParam().block(dir);
    ui::PressKey(dialog, VK_RETURN);

    HWND box = hostile::WaitForMessageBox(program, dialog, GetParam().waitMs);
    ASSERT_TRUE(box) << "no message";
    const std::string message = hostile::MessageText(box);
    EXPECT_NE(message.find(dir.Ini()), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    ui::PressKey(box, VK_ESCAPE);
    EXPECT_TRUE(ui::WaitForWindowGone(box));
    unblock();

    EXPECT_TRUE(::IsWindowVisible(dialog)) << "the dialog closed";
    EXPECT_EQ(ui::Text(ui::Control(dialog, NAME_ID)), "typed");
    EXPECT_EQ(ui::ReadTextFile(dir.Ini()), STORED);
    EXPECT_EQ(hostile::FilesBeside(dir.Ini()), std::vector<std::string>{"TABFORM.INI"})
        << "a copy was left behind";

    ui::PressKey(dialog, VK_RETURN);
    DWORD code = 1;
    ASSERT_TRUE(program.WaitForExit(20000, &code)) << "OK did not save once the file was free";
    EXPECT_EQ(code, 0u);
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "NAME"), "typed");
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "MODE"), "1");
    EXPECT_EQ(ui::IniValue(dir.Ini(), "OTHER", "KEEP"), "this");
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, FailedSave,
    ::testing::Values(SAVECASE{"ReadOnly", MakeReadOnly, "read-only", 10000},
                      SAVECASE{"HeldWithoutSharing", HoldWithoutSharing,
                               SystemText(ERROR_SHARING_VIOLATION), 10000},
                      SAVECASE{"LockKeptByAnotherCopy", HoldTheLock, "keeps the file busy", 20000}),
    [](const ::testing::TestParamInfo<SAVECASE>& info) { return std::string(info.param.name); });

// ------------------------------------------------ a file that cannot be read

HWND WaitForMessageAtOpen(ui::PROGRAM& program, const TABFORMDIR& dir)
{
    HWND box = hostile::WaitForMessageBox(program, nullptr);
    if (box) {
        const std::string message = hostile::MessageText(box);
        EXPECT_NE(message.find(dir.Ini()), std::string::npos) << message;
    }
    return box;
}

// Held without sharing when the dialog opens: no empty fields that OK
// would write over the stored values, but a message; Cancel leaves, Retry
// once the file is free shows what it holds.
TEST(UnreadableProfile, IsToldAndNeverTakenForAnEmptyOne)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), SCRIPT));
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), STORED));
    std::function<void()> unblock = HoldWithoutSharing(dir);
    {
        SCOPED_TRACE("Cancel");
        ui::PROGRAM program = dir.Start();
        HWND box = WaitForMessageAtOpen(program, dir);
        ASSERT_TRUE(box) << "no message";
        ui::PressKey(box, VK_ESCAPE);
        DWORD code = 1;
        ASSERT_TRUE(program.WaitForExit(20000, &code));
        EXPECT_EQ(code, 0u);
    }
    {
        SCOPED_TRACE("Retry");
        ui::PROGRAM program = dir.Start();
        HWND box = WaitForMessageAtOpen(program, dir);
        ASSERT_TRUE(box) << "no message";
        unblock();
        ui::PressKey(box, VK_RETURN);
        ASSERT_TRUE(ui::WaitForWindowGone(box));
        HWND dialog = hostile::WaitForDialog(program);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(ui::Text(ui::Control(dialog, NAME_ID)), "stored");
        ui::PressKey(dialog, VK_RETURN);
        ASSERT_TRUE(program.WaitForExit(20000));
    }
    EXPECT_EQ(ui::ReadTextFile(dir.Ini()), STORED);
}

// A folder in the file's place is told when the dialog opens; Cancel
// leaves it as it was.
TEST(UnreadableProfile, FolderWhereTheFileShouldBe)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), SCRIPT));
    ASSERT_TRUE(::CreateDirectoryA(dir.Ini().c_str(), nullptr));
    ui::PROGRAM program = dir.Start();
    HWND box = WaitForMessageAtOpen(program, dir);
    ASSERT_TRUE(box) << "no message";
    EXPECT_NE(hostile::MessageText(box).find("folder"), std::string::npos);
    ui::PressKey(box, VK_ESCAPE);
    ASSERT_TRUE(program.WaitForExit(20000));
    const DWORD attributes = ::GetFileAttributesA(dir.Ini().c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
}

// ----------------------------------------------------------- a full disk

// Fills the volume of `path` with the file `path` but for `spare` bytes;
// false when it cannot.
bool FillDisk(const std::string& path, DWORD spare)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const std::string block(4096, 'f');
    DWORD written = 0, total = 0;
    while (::WriteFile(file, block.data(), 4096, &written, nullptr) && written == 4096)
        total += written;
    const bool filled =
        total > spare
        && ::SetFilePointer(file, static_cast<LONG>(total - spare), nullptr, FILE_BEGIN)
               != INVALID_SET_FILE_POINTER
        && ::SetEndOfFile(file);
    ::CloseHandle(file);
    return filled;
}

// A small file system made for the test (smalldisk.sh beside it); on a
// machine where none can be made the test is skipped.  The disk has room
// for a copy of the file, not for the long value typed: Wine's writer then
// cuts the file it rewrites and still reports success.
TEST(FullDisk, SaveIsToldAndTheFileStaysWhole)
{
    const std::string volume = ui::WindowsPath(HOSTILE_SMALL_DISK);
    if (!ui::FileExists(volume + "\\MOUNTED"))
        GTEST_SKIP() << "no small file system at " << volume;
    TABFORMDIR dir(volume + "\\full");
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), SCRIPT));
    std::string stored = STORED;
    for (int k = 0; k < 40; ++k)  // in [OTHER]
        stored += "LINE" + std::to_string(k) + "=" + std::string(60, 'a' + k % 26) + "\r\n";
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), stored));
    const std::string filler = volume + "\\filler";

    ui::PROGRAM program = dir.Start();
    HWND dialog = hostile::WaitForDialog(program);
    ASSERT_TRUE(dialog);
    const std::string typed(12000, 'z');
    ::SendMessageA(ui::Control(dialog, NAME_ID), WM_SETTEXT, 0,
                   reinterpret_cast<LPARAM>(typed.c_str()));
    ASSERT_TRUE(FillDisk(filler, 8192));
    ui::PressKey(dialog, VK_RETURN);

    HWND box = hostile::WaitForMessageBox(program, dialog);
    ::DeleteFileA(filler.c_str());
    ASSERT_TRUE(box) << "no message";
    const std::string message = hostile::MessageText(box);
    EXPECT_NE(message.find(dir.Ini()), std::string::npos) << message;
    ui::PressKey(box, VK_ESCAPE);
    ASSERT_TRUE(ui::WaitForWindowGone(box));
    EXPECT_EQ(ui::ReadTextFile(dir.Ini()), stored) << "the file was changed";
    EXPECT_EQ(hostile::FilesBeside(dir.Ini()), std::vector<std::string>{"TABFORM.INI"})
        << "a copy was left behind";

    ui::PressKey(dialog, VK_RETURN);
    ASSERT_TRUE(program.WaitForExit(20000)) << "OK did not save once the disk had room";
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "NAME"), typed);
    EXPECT_EQ(ui::IniValue(dir.Ini(), "OTHER", "LINE39"), std::string(60, 'n'));
    EXPECT_EQ(ui::IniValue(dir.Ini(), "OTHER", "KEEP"), "this");
}

// ------------------------------------------------ the temporary folder

// The user's temporary folder missing, read-only or full (the program
// takes it from TMP and TEMP, which it inherits): the dialog opens with the
// stored values and OK saves.  A folder is made read-only by a read-only
// file system (Wine as root writes any folder), and full on the small one.
struct TEMPCASE {
    const char* name;
    std::function<std::string()> folder;  // "" when the machine cannot make it
};

std::string MissingFolder()
{
    return ui::WindowsPath(HOSTILE_SMALL_DISK) + "\\no such folder";
}

std::string FolderOnMount(const char* mount, bool fill)
{
    const std::string volume = ui::WindowsPath(mount);
    if (!ui::FileExists(volume + "\\MOUNTED"))
        return std::string();
    if (fill && !ui::FileExists(volume + "\\filler-temp"))
        FillDisk(volume + "\\filler-temp", 0);
    return volume;
}

class TempFolder : public ::testing::TestWithParam<TEMPCASE> {};

// Each for a plain file, which a save replaces, and for one with a second
// link, which it writes in place.
TEST_P(TempFolder, ChangesNothingTheUserSees)
{
    const std::string temp = GetParam().folder();
    if (temp.empty())
        GTEST_SKIP() << "no such folder can be made here";
    char tmp[MAX_PATH] = "", tempVar[MAX_PATH] = "";
    ::GetEnvironmentVariableA("TMP", tmp, MAX_PATH);
    ::GetEnvironmentVariableA("TEMP", tempVar, MAX_PATH);
    for (bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "linked" : "plain");
        TABFORMDIR dir(ui::ScratchDirectory(std::string("temp") + GetParam().name
                                            + (linked ? "linked" : "plain")));
        ASSERT_TRUE(dir.Copied());
        ASSERT_TRUE(ui::WriteTextFile(dir.Script(), SCRIPT));
        ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), STORED));
        if (linked)
            ASSERT_TRUE(::CreateHardLinkA(dir.File("LINK").c_str(), dir.Ini().c_str(), nullptr));
        ::SetEnvironmentVariableA("TMP", temp.c_str());
        ::SetEnvironmentVariableA("TEMP", temp.c_str());
        std::string shown;
        const hostile::OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
            shown = ui::Text(ui::Control(dialog, NAME_ID));
            ::SendMessageA(ui::Control(dialog, NAME_ID), WM_SETTEXT, 0,
                           reinterpret_cast<LPARAM>("typed"));
        });
        ::SetEnvironmentVariableA("TMP", tmp);
        ::SetEnvironmentVariableA("TEMP", tempVar);
        EXPECT_TRUE(outcome.dialogShown) << "no dialog";
        EXPECT_EQ(shown, "stored");
        EXPECT_TRUE(outcome.exited && outcome.exitCode == 0);
        EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "NAME"), "typed");
        EXPECT_EQ(ui::IniValue(dir.Ini(), "OTHER", "KEEP"), "this");
        EXPECT_EQ(hostile::FilesBeside(dir.Ini()), std::vector<std::string>{"TABFORM.INI"});
    }
    ::DeleteFileA((temp + "\\filler-temp").c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Hostile, TempFolder,
    ::testing::Values(TEMPCASE{"Missing", MissingFolder},
                      TEMPCASE{"ReadOnly",
                               [] { return FolderOnMount(HOSTILE_READONLY_DISK, false); }},
                      TEMPCASE{"Full", [] { return FolderOnMount(HOSTILE_SMALL_DISK, true); }}),
    [](const ::testing::TestParamInfo<TEMPCASE>& info) { return std::string(info.param.name); });

}  // namespace
