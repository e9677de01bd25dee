// A save of INIPROFILE on the real file system: a save cut short at its
// worst moment (the file half written in place, its checked copy beside
// it) is completed by the next pass; files that are no checked copy of
// the file stay whatever their names; any path that names a file works.
#include "tabform/profile/inijournal_win.h"
#include "tabform/profile/inilock_win.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/widepath_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/ui.h"

namespace {

const std::string OLD_TEXT = "[DEFAULT]\r\nNAME=old\r\n[OTHER]\r\nKEEP=this\r\n";
const std::string NEW_TEXT = "[DEFAULT]\r\nNAME=new and longer\r\n[OTHER]\r\nKEEP=this\r\n";

std::string Folder(const std::string& name)
{
    return ui::ScratchDirectory(name);
}

// A folder of any path length; one left by an earlier run (too long for
// the scratch directory's removal) is as good.
bool MakeFolder(const std::string& path)
{
    return ::CreateDirectoryW(WidePath(path.c_str()).c_str(), nullptr)
           || ::GetLastError() == ERROR_ALREADY_EXISTS;
}

std::vector<std::string> Beside(const std::string& path)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    HANDLE search = ::FindFirstFileW(WidePath((path + "*").c_str()).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do
        names.push_back(Utf8Text(found.cFileName, lstrlenW(found.cFileName)));
    while (::FindNextFileW(search, &found));
    ::FindClose(search);
    std::sort(names.begin(), names.end());
    return names;
}

HANDLE OpenForWriting(const std::string& path)
{
    return ::CreateFileW(WidePath(path.c_str()).c_str(), GENERIC_READ | GENERIC_WRITE,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// What a kill at the given step of a save leaves: the checked copy of
// NEW_TEXT beside the file, written whole or cut, and the file with as
// many bytes of NEW_TEXT written over it.
void LeaveCutSave(const std::string& ini, std::size_t copyBytes, std::size_t fileBytes)
{
    ASSERT_TRUE(ui::WriteTextFile(ini, OLD_TEXT));
    HANDLE file = OpenForWriting(ini);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE journal = INVALID_HANDLE_VALUE;
    ASSERT_EQ(WriteJournal(ini.c_str(), file, NEW_TEXT, journal), 0u);
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(copyBytes);
    ::SetFilePointerEx(journal, at, nullptr, FILE_BEGIN);
    ::SetEndOfFile(journal);
    ::CloseHandle(journal);  // as a kill closes it: the copy stays
    DWORD written = 0;
    ::WriteFile(file, NEW_TEXT.data(), static_cast<DWORD>(fileBytes), &written, nullptr);
    ::CloseHandle(file);
}

std::string LoadedAndRead(const std::string& ini)
{
    INIPROFILE profile(ini.c_str(), nullptr);
    DYNSTR problem;
    EXPECT_NE(profile.BeginLoad(problem), 0) << problem.Chars();
    profile.EndLoad();
    return ui::ReadTextFile(ini);
}

TEST(IniSave, SaveCutShortInPlaceIsCompletedByTheNextPass)
{
    const std::string ini = Folder("cutinplace") + "\\TABFORM.INI";
    for (std::size_t written : {std::size_t{0}, std::size_t{5}, NEW_TEXT.size() - 1}) {
        SCOPED_TRACE(written);
        LeaveCutSave(ini, 32 + NEW_TEXT.size() + 4, written);  // the copy whole
        EXPECT_EQ(Beside(ini).size(), 2u) << "no checked copy was left";
        EXPECT_EQ(LoadedAndRead(ini), NEW_TEXT);
        EXPECT_EQ(Beside(ini), std::vector<std::string>{"TABFORM.INI"});
    }
}

TEST(IniSave, CopyCutShortItselfIsRemovedAndTheFileKept)
{
    const std::string ini = Folder("cutcopy") + "\\TABFORM.INI";
    for (std::size_t copyBytes : {std::size_t{0}, std::size_t{10}, std::size_t{40}}) {
        SCOPED_TRACE(copyBytes);
        LeaveCutSave(ini, copyBytes, 0);
        EXPECT_EQ(LoadedAndRead(ini), OLD_TEXT);
        EXPECT_EQ(Beside(ini), std::vector<std::string>{"TABFORM.INI"});
    }
}

// Files named as the program names its copies, but none of this file: a
// user's file, a folder, and a checked copy of another file moved here.
TEST(IniSave, FilesThatAreNoCheckedCopyOfTheFileStay)
{
    const std::string folder = Folder("notcopies");
    const std::string ini = folder + "\\TABFORM.INI", other = folder + "\\OTHER.INI";
    const std::string userFile = ini + ".~tabform-0123456789abcdef";
    ASSERT_TRUE(ui::WriteTextFile(userFile, "the user's own"));
    ASSERT_TRUE(ui::WriteTextFile(ini + ".new", "another of the user's"));
    ASSERT_TRUE(::CreateDirectoryA((ini + ".~tabform-folder").c_str(), nullptr));
    ASSERT_TRUE(ui::WriteTextFile(other, OLD_TEXT));
    HANDLE file = OpenForWriting(other);
    HANDLE journal = INVALID_HANDLE_VALUE;
    ASSERT_EQ(WriteJournal(other.c_str(), file, NEW_TEXT, journal), 0u);
    ::CloseHandle(journal);
    ::CloseHandle(file);
    const std::vector<std::string> copies = Beside(other + ".~");
    ASSERT_EQ(copies.size(), 1u);
    const std::string moved = ini + copies[0].substr(std::string("OTHER.INI").size());
    ASSERT_TRUE(::MoveFileA((folder + "\\" + copies[0]).c_str(), moved.c_str()));
    ASSERT_TRUE(ui::WriteTextFile(ini, OLD_TEXT));
    const std::vector<std::string> before = Beside(ini);

    INIPROFILE profile(ini.c_str(), nullptr);
    profile.BeginSave();
    profile.WriteString("NAME", "saved");
    DYNSTR problem;
    ASSERT_NE(profile.EndSave(problem), 0) << problem.Chars();
    EXPECT_EQ(ui::IniValue(ini, "DEFAULT", "NAME"), "saved");
    EXPECT_EQ(Beside(ini), before);
    EXPECT_EQ(ui::ReadTextFile(userFile), "the user's own");
    EXPECT_EQ(ui::ReadTextFile(ini + ".new"), "another of the user's");
    EXPECT_EQ(ui::ReadTextFile(moved).substr(36), NEW_TEXT);
}

// Any path that names a file is read and saved: around MAX_PATH, past it,
// and with letters beyond any ANSI code page (paths are UTF-8).
TEST(IniSave, EveryPathThatNamesAFileIsReadAndSaved)
{
    const std::string base = Folder("paths");
    std::vector<std::string> paths;
    for (std::size_t length : {255u, 256u, 259u, 260u, 300u}) {
        std::string folder = base + "\\";
        folder += std::string(length - folder.size() - std::string("\\TABFORM.INI").size(), 'p');
        if (folder.size() > 240) {  // no single name takes more than 255
            const std::string outer = folder.substr(0, 200);
            MakeFolder(outer);
            folder = outer + "\\" + folder.substr(201);
        }
        ASSERT_TRUE(MakeFolder(folder)) << folder;
        paths.push_back(folder + "\\TABFORM.INI");
        ASSERT_EQ(paths.back().size(), length);
    }
    const std::string letters = base + "\\Formul\xC3\xA4re \xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC";
    ASSERT_TRUE(MakeFolder(letters));
    paths.push_back(letters + "\\TABFORM.INI");

    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        ::DeleteFileW(WidePath(path.c_str()).c_str());
        INIPROFILE profile(path.c_str(), nullptr);
        EXPECT_NE(profile.WriteString("NAME", "saved"), 0);
        EXPECT_NE(profile.WriteInt("OPT", 1), 0);
        DYNSTR problem, value("none");
        ASSERT_NE(profile.BeginLoad(problem), 0) << problem.Chars();
        EXPECT_STREQ(profile.GetString("NAME", value), "saved");
        EXPECT_EQ(profile.GetInt("OPT", 0), 1);
        profile.EndLoad();
        EXPECT_EQ(Beside(path), std::vector<std::string>{"TABFORM.INI"});
    }
}

// A lock another writer keeps ends the wait after the set time, with
// ERROR_TIMEOUT's words in the problem; once it is free, the pass runs.
TEST(IniSave, LockKeptElsewhereEndsTheWaitInTime)
{
    const std::string ini = Folder("locked") + "\\TABFORM.INI";
    ASSERT_TRUE(ui::WriteTextFile(ini, OLD_TEXT));
    const DWORD wait = INILOCK::Wait();
    INILOCK::SetWait(300);
    INILOCK other;
    ASSERT_EQ(other.Acquire(ini.c_str(), false), 0u);
    INIPROFILE profile(ini.c_str(), nullptr);
    DYNSTR problem;
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(profile.BeginLoad(problem), 0);
    const DWORD took = ::GetTickCount() - start;
    EXPECT_GE(took, 280u);
    EXPECT_LT(took, 2000u);
    EXPECT_NE(std::string(problem.Chars()).find("busy"), std::string::npos) << problem.Chars();
    other.Release();
    EXPECT_NE(profile.BeginLoad(problem), 0) << problem.Chars();
    profile.EndLoad();
    INILOCK::SetWait(wait);
}

}  // namespace
