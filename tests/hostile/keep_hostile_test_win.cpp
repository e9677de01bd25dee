// What a save of the real program keeps: every byte of a large INI outside
// the dialog's keys exactly as the platform's own profile writer leaves it,
// stored values too long to be read whole, the file's attributes; and a
// dialog that keeps painting while it waits for a lock another copy holds.
#include "tabform/profile/inilock_win.h"
#include "tests/hostile/bigini.h"
#include "tests/hostile/tabformrun.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using hostile::TABFORMDIR;

// Sets the fields to `tag`'s values and presses OK; true when the program
// ended with 0.
bool SaveTagged(const TABFORMDIR& dir, const std::string& tag)
{
    const hostile::OUTCOME outcome = hostile::RunClosingWithOk(dir, [&](HWND dialog) {
        std::map<std::string, std::string> values = hostile::TaggedValues(tag);
        for (int k = 0; k < hostile::FIELD_COUNT; ++k)
            ::SendMessageA(ui::Control(dialog, hostile::EditFieldId(k)), WM_SETTEXT, 0,
                           reinterpret_cast<LPARAM>(values["E" + std::to_string(k)].c_str()));
    });
    return outcome.dialogShown && outcome.exited && outcome.exitCode == 0;
}

// The oracle: the same keys stored one by one by the platform's writer, in
// the order the dialog stores them (its items, then its tab: -1, for a
// dialog without tabs).
std::string StoredOneByOne(const std::string& original, const std::string& tag,
                           const std::string& path)
{
    ui::WriteTextFile(path, original);
    std::map<std::string, std::string> values = hostile::TaggedValues(tag);
    for (int k = 0; k < hostile::FIELD_COUNT; ++k) {
        const std::string key = "E" + std::to_string(k);
        ::WritePrivateProfileStringA("DEFAULT", key.c_str(), values[key].c_str(), path.c_str());
    }
    ::WritePrivateProfileStringA("DEFAULT", "TABFORM", "-1", path.c_str());
    ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, path.c_str());
    return ui::ReadTextFile(path);
}

TEST(KeptBySave, LargeIniIsWhatThePlatformsWriterLeaves)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), hostile::FieldsScript()));
    const std::string original = hostile::BigIni(300, 1000000);
    ASSERT_GE(original.size(), 1000000u);
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), original));
    ASSERT_TRUE(SaveTagged(dir, "saved"));
    const std::string saved = ui::ReadTextFile(dir.Ini());
    const std::string oracle = StoredOneByOne(original, "saved", dir.File("ORACLE.INI"));
    EXPECT_EQ(saved.size(), oracle.size());
    EXPECT_TRUE(saved == oracle)
        << "first difference at byte "
        << std::mismatch(saved.begin(), saved.end(), oracle.begin(), oracle.end()).first
               - saved.begin();
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "E11"), "saved 11");
}

// Values longer than a 16-bit read (40,000 and 70,000 characters), which
// the user did not touch, stay whole; the others are saved.
TEST(KeptBySave, StoredValuesTooLongToReadWholeStayWhole)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel\n"
                                                "EDIT|VAR=LONG|LABEL=a\nEDIT|VAR=LONGER|LABEL=b\n"
                                                "EDIT|VAR=NAME|LABEL=c\nENDDIALOG\n"));
    const std::string longLine = "LONG=" + std::string(40000, 'l') + "\r\n";
    const std::string longerLine = "LONGER=" + std::string(70000, 'm') + "x\r\n";
    ASSERT_TRUE(
        ui::WriteTextFile(dir.Ini(), "[DEFAULT]\r\n" + longLine + longerLine + "NAME=old\r\n"));
    const hostile::OUTCOME outcome = hostile::RunClosingWithOk(dir, [](HWND dialog) {
        ::SendMessageA(ui::Control(dialog, 8), WM_SETTEXT, 0, reinterpret_cast<LPARAM>("typed"));
    });
    ASSERT_TRUE(outcome.exited);
    const std::string file = ui::ReadTextFile(dir.Ini());
    EXPECT_NE(file.find(longLine), std::string::npos) << "the 40,000 characters were changed";
    EXPECT_NE(file.find(longerLine), std::string::npos) << "the 70,001 characters were changed";
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "NAME"), "typed");
}

TEST(KeptBySave, HiddenFileStaysHidden)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), hostile::FieldsScript()));
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), hostile::BigIni(3, 2000)));
    ASSERT_TRUE(::SetFileAttributesA(dir.Ini().c_str(), FILE_ATTRIBUTE_HIDDEN));
    const DWORD before = ::GetFileAttributesA(dir.Ini().c_str());
    ASSERT_TRUE(before & FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(SaveTagged(dir, "hidden"));
    EXPECT_EQ(::GetFileAttributesA(dir.Ini().c_str()), before);
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "E0"), "hidden 0");
}

// OK while this process keeps the file's lock, as another copy would: the
// dialog keeps painting and answering during the wait, then offers Retry
// and Cancel; after Cancel and the lock's release, OK saves.
TEST(KeptBySave, DialogKeepsPaintingWhileItWaitsForTheLock)
{
    TABFORMDIR dir;
    ASSERT_TRUE(dir.Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), hostile::FieldsScript()));
    ASSERT_TRUE(ui::WriteTextFile(dir.Ini(), hostile::BigIni(3, 2000)));
    ui::PROGRAM program = dir.Start();
    HWND dialog = hostile::WaitForDialog(program);
    ASSERT_TRUE(dialog);
    INILOCK lock;
    ASSERT_EQ(lock.Acquire(dir.Ini().c_str(), false), 0u);
    const DWORD pressed = ::GetTickCount();
    ui::PressKey(dialog, VK_RETURN);
    ::Sleep(300);  // into the wait, which lasts INILOCK::Wait()
    ::InvalidateRect(dialog, nullptr, TRUE);
    EXPECT_TRUE(ui::WaitUntil([&] { return !::GetUpdateRect(dialog, nullptr, FALSE); }, 1000))
        << "the dialog did not repaint while it waited";
    DWORD_PTR answer = 0;
    EXPECT_TRUE(::SendMessageTimeoutA(dialog, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &answer))
        << "the dialog did not answer while it waited";
    EXPECT_LT(::GetTickCount() - pressed, INILOCK::Wait()) << "the checks came after the wait";

    HWND box = hostile::WaitForMessageBox(program, dialog, 10000);
    ASSERT_TRUE(box) << "no message after the wait";
    EXPECT_NE(hostile::MessageText(box).find("busy"), std::string::npos);
    EXPECT_TRUE(ui::Control(box, IDRETRY) && ui::Control(box, IDCANCEL));
    ui::PressKey(box, VK_ESCAPE);
    ASSERT_TRUE(ui::WaitForWindowGone(box));
    lock.Release();
    ui::PressKey(dialog, VK_RETURN);
    ASSERT_TRUE(program.WaitForExit(20000));
    EXPECT_EQ(ui::IniValue(dir.Ini(), "DEFAULT", "TABFORM"), "-1");
}

}  // namespace
