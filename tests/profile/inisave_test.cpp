// A save of INIPROFILE on the real file system: a save cut short while the
// file was written in place (its repair copy beside it) is completed, or
// undone, by the next pass, and only while the file holds a cut of that
// save; files that are no repair copy of the file stay whatever their
// names; a plain file is replaced, a linked one written in place; a
// writer that drops a write fails the save; any path that names a file
// works.
#include "tabform/profile/inijournal_win.h"
#include "tabform/profile/inilock_win.h"
#include "tabform/profile/iniprofile.h"
#include "tabform/profile/privateprofile.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/widepath_win.h"

#include <aclapi.h>
#include <sddl.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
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

// The repair copies beside `ini`, and the names of all files there.
std::vector<std::string> CopiesBeside(const std::string& ini)
{
    std::vector<std::string> copies;
    for (const std::string& name : Beside(ini))
        if (name.find(".~tabform-") != std::string::npos)
            copies.push_back(name);
    return copies;
}

const std::size_t HEAD_BYTES = 112;  // the repair copy's header

// What a kill at the given step of a save from `before` to NEW_TEXT leaves:
// its repair copy beside the file, `copyBytes` of it (all when npos), and
// the file with `fileBytes` of NEW_TEXT written over `before`.
void LeaveCutSave(const std::string& ini, const std::string& before, std::size_t fileBytes,
                  std::size_t copyBytes = std::string::npos, bool revert = false)
{
    ASSERT_TRUE(ui::WriteTextFile(ini, before));
    HANDLE file = OpenForWriting(ini);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    HANDLE journal = INVALID_HANDLE_VALUE;
    ASSERT_EQ(WriteJournal(ini.c_str(), file, before, NEW_TEXT, journal), 0u);
    if (copyBytes != std::string::npos) {
        LARGE_INTEGER at;
        at.QuadPart = static_cast<LONGLONG>(copyBytes);
        ::SetFilePointerEx(journal, at, nullptr, FILE_BEGIN);
        ::SetEndOfFile(journal);
    }
    if (revert)
        RevertJournal(journal);  // closes it
    else
        ::CloseHandle(journal);  // as a kill closes it: the copy stays
    DWORD written = 0;
    ::WriteFile(file, NEW_TEXT.data(), static_cast<DWORD>(fileBytes), &written, nullptr);
    ::CloseHandle(file);
}

std::string LoadedAndRead(const std::string& ini, std::string* notice = nullptr)
{
    INIPROFILE profile(ini.c_str(), nullptr);
    DYNSTR problem;
    EXPECT_NE(profile.BeginLoad(problem), 0) << problem.Chars();
    profile.EndLoad();
    if (notice)
        *notice = problem.Chars();
    return ui::ReadTextFile(ini);
}

const std::string SHORT_OLD = "[DEFAULT]\r\nNAME=o\r\n";
const std::string LONG_OLD = OLD_TEXT + "[MORE]\r\nLINE=" + std::string(200, 'x') + "\r\n";

// Killed anywhere in the write, over a shorter and a longer old file: the
// next pass completes the save and removes the copy.
TEST(IniSave, SaveCutShortInPlaceIsCompletedByTheNextPass)
{
    const std::string ini = Folder("cutinplace") + "\\TABFORM.INI";
    for (const std::string* before : {&SHORT_OLD, &OLD_TEXT, &LONG_OLD})
        for (std::size_t written :
             {std::size_t{0}, std::size_t{5}, NEW_TEXT.size() - 1, NEW_TEXT.size()}) {
            SCOPED_TRACE(*before + " then " + std::to_string(written));
            LeaveCutSave(ini, *before, written);
            EXPECT_EQ(CopiesBeside(ini).size(), 1u) << "no repair copy was left";
            EXPECT_EQ(LoadedAndRead(ini), NEW_TEXT);
            EXPECT_EQ(Beside(ini), std::vector<std::string>{"TABFORM.INI"});
        }
}

// A save the user was told had failed, its file left cut: the next pass
// puts the old bytes back.
TEST(IniSave, SaveToldAsFailedIsUndoneByTheNextPass)
{
    const std::string ini = Folder("cutrevert") + "\\TABFORM.INI";
    for (std::size_t written : {std::size_t{0}, std::size_t{7}, NEW_TEXT.size()}) {
        SCOPED_TRACE(written);
        LeaveCutSave(ini, LONG_OLD, written, std::string::npos, true);
        EXPECT_EQ(LoadedAndRead(ini), LONG_OLD);
        EXPECT_EQ(Beside(ini), std::vector<std::string>{"TABFORM.INI"});
    }
}

TEST(IniSave, CopyCutShortItselfIsRemovedAndTheFileKept)
{
    const std::string ini = Folder("cutcopy") + "\\TABFORM.INI";
    for (std::size_t copyBytes :
         {std::size_t{0}, std::size_t{10}, std::size_t{40}, HEAD_BYTES + OLD_TEXT.size() + 3}) {
        SCOPED_TRACE(copyBytes);
        LeaveCutSave(ini, OLD_TEXT, 0, copyBytes);
        EXPECT_EQ(LoadedAndRead(ini), OLD_TEXT);
        EXPECT_EQ(Beside(ini), std::vector<std::string>{"TABFORM.INI"});
    }
}

// After a kill, whatever changes the file next is never undone by the
// copy: it is kept, renamed, and the user is told where.
TEST(IniSave, CopyOfASaveIsNeverAppliedOverALaterChange)
{
    const std::string ini = Folder("laterchange") + "\\TABFORM.INI";
    struct CHANGE {
        const char* name;
        std::function<void()> make;
    } changes[] =
        {
            {"another program's write",
             [&] { ::WritePrivateProfileStringA("OTHER", "ADDED", "1", ini.c_str()); }},
            {"an append", [&] { ui::WriteTextFile(ini, ui::ReadTextFile(ini) + "X=1\r\n"); }},
            {"a hand edit",
             [&] {
        std::string text = ui::ReadTextFile(ini);
        text[text.size() - 3] = 'Z';
        ui::WriteTextFile(ini, text);
             }},
            {"a backup put back", [&] { ui::WriteTextFile(ini, SHORT_OLD); }},
    };
    for (const CHANGE& change : changes) {
        SCOPED_TRACE(change.name);
        LeaveCutSave(ini, OLD_TEXT, 9);
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
        change.make();
        ::WritePrivateProfileStringA(nullptr, nullptr, nullptr, ini.c_str());
        const std::string changed = ui::ReadTextFile(ini);
        std::string notice;
        EXPECT_EQ(LoadedAndRead(ini, &notice), changed);
        const std::vector<std::string> copies = CopiesBeside(ini);
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_NE(copies[0].find(".not-applied"), std::string::npos) << copies[0];
        EXPECT_NE(notice.find(copies[0]), std::string::npos) << notice;
        EXPECT_EQ(LoadedAndRead(ini, &notice), changed) << "applied at the second pass";
        EXPECT_EQ(notice, "") << "told twice";
        ::DeleteFileA((ini.substr(0, ini.rfind('\\') + 1) + copies[0]).c_str());
    }
}

// Files named as the program names its copies, but none to apply: a
// user's file, a folder, and a repair copy of another file that holds the
// same bytes, which fits the file in all but the file it names.
TEST(IniSave, FilesThatAreNoRepairCopyOfTheFileStay)
{
    const std::string folder = Folder("notcopies");
    const std::string ini = folder + "\\TABFORM.INI", other = folder + "\\OTHER.INI";
    const std::string userFile = ini + ".~tabform-0123456789abcdef";
    ASSERT_TRUE(ui::WriteTextFile(userFile, "the user's own"));
    ASSERT_TRUE(ui::WriteTextFile(ini + ".new", "another of the user's"));
    ASSERT_TRUE(::CreateDirectoryA((ini + ".~tabform-folder").c_str(), nullptr));
    LeaveCutSave(other, OLD_TEXT, 0);
    const std::vector<std::string> copies = CopiesBeside(other);
    ASSERT_EQ(copies.size(), 1u);
    const std::string moved = ini + copies[0].substr(std::string("OTHER.INI").size());
    ASSERT_TRUE(::MoveFileA((folder + "\\" + copies[0]).c_str(), moved.c_str()));
    ASSERT_TRUE(ui::WriteTextFile(ini, OLD_TEXT));
    const std::vector<std::string> before = Beside(ini);

    EXPECT_EQ(LoadedAndRead(ini), OLD_TEXT) << "another file's copy was applied";
    INIPROFILE profile(ini.c_str(), nullptr);
    profile.BeginSave();
    profile.WriteString("NAME", "saved");
    DYNSTR problem;
    ASSERT_NE(profile.EndSave(problem), 0) << problem.Chars();
    EXPECT_EQ(ui::IniValue(ini, "DEFAULT", "NAME"), "saved");
    EXPECT_EQ(Beside(ini), before);
    EXPECT_EQ(ui::ReadTextFile(userFile), "the user's own");
    EXPECT_EQ(ui::ReadTextFile(ini + ".new"), "another of the user's");
    EXPECT_EQ(ui::ReadTextFile(moved).substr(HEAD_BYTES + OLD_TEXT.size()), NEW_TEXT);
}

// A copy that others may write is believed in nothing, and a file of the
// name of 600 MB costs a pass nothing: it is read no further than its
// header, whose lengths do not fit.
TEST(IniSave, CopiesThatCannotBeTrustedOrAreHugeAreNotRead)
{
    const std::string folder = Folder("untrusted");
    const std::string ini = folder + "\\TABFORM.INI";
    LeaveCutSave(ini, OLD_TEXT, 0);
    const std::string copy = folder + "\\" + CopiesBeside(ini)[0];
    PSECURITY_DESCRIPTOR open = nullptr;
    ASSERT_TRUE(::ConvertStringSecurityDescriptorToSecurityDescriptorA("D:(A;;FA;;;WD)", 1, &open,
                                                                       nullptr));
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    ::GetSecurityDescriptorDacl(open, &present, &dacl, &defaulted);
    HANDLE opened = ::CreateFileA(copy.c_str(), READ_CONTROL | WRITE_DAC, 7, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(opened, INVALID_HANDLE_VALUE);
    ASSERT_EQ(::SetSecurityInfo(opened, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr,
                                dacl, nullptr),
              static_cast<DWORD>(ERROR_SUCCESS));
    ::CloseHandle(opened);
    ::LocalFree(open);
    EXPECT_EQ(LoadedAndRead(ini), OLD_TEXT) << "a copy others can write was applied";
    EXPECT_EQ(CopiesBeside(ini).size(), 1u);
    ::DeleteFileA(copy.c_str());

    // 600 MB, sparse: its header, then nothing the header tells of.
    LeaveCutSave(ini, OLD_TEXT, 0);
    const std::string huge = folder + "\\" + CopiesBeside(ini)[0];
    HANDLE file = OpenForWriting(huge);
    LARGE_INTEGER size;
    size.QuadPart = 600ll << 20;
    ASSERT_TRUE(::SetFilePointerEx(file, size, nullptr, FILE_BEGIN) && ::SetEndOfFile(file));
    ::CloseHandle(file);
    const DWORD start = ::GetTickCount();
    EXPECT_EQ(LoadedAndRead(ini), OLD_TEXT);
    EXPECT_LT(::GetTickCount() - start, 500u) << "the pass read the huge file";
    EXPECT_EQ(CopiesBeside(ini).size(), 1u);
    ::DeleteFileA(huge.c_str());
}

// Drops the write of one key and says it stored it, as a faulty writer
// would: the read-back finds it before the file is touched.
class DROPPINGWRITER : public PRIVATEPROFILE {
public:
    int16_t WriteString(const char* section, const char* key, const char* text,
                        const char* path) override
    {
        if (key && std::string(key) == "DROPPED")
            return 1;
        return PRIVATEPROFILE::WriteString(section, key, text, path);
    }
};

TEST(IniSave, WriteTheWriterDroppedFailsTheSaveAndLeavesTheFile)
{
    const std::string ini = Folder("dropped") + "\\TABFORM.INI";
    ASSERT_TRUE(ui::WriteTextFile(ini, OLD_TEXT));
    DROPPINGWRITER dropping;
    PRIVATEPROFILE* previous = InstallPrivateProfile(&dropping);
    INIPROFILE profile(ini.c_str(), nullptr);
    profile.BeginSave();
    profile.WriteString("NAME", "saved");
    profile.WriteString("DROPPED", "lost");
    DYNSTR problem;
    EXPECT_EQ(profile.EndSave(problem), 0) << "a dropped write was reported as saved";
    InstallPrivateProfile(previous);
    EXPECT_EQ(ui::ReadTextFile(ini), OLD_TEXT);
    EXPECT_NE(std::string(problem.Chars()).find(ini), std::string::npos) << problem.Chars();
    EXPECT_EQ(Beside(ini), std::vector<std::string>{"TABFORM.INI"});
}

// A plain file is replaced in one step (a new file, a new index), one with
// a second link is written in place (the links stay one file).
TEST(IniSave, PlainFileIsReplacedLinkedFileWrittenInPlace)
{
    const std::string folder = Folder("replaced");
    const std::string ini = folder + "\\TABFORM.INI", link = folder + "\\LINK.INI";
    const auto index = [](const std::string& path) {
        HANDLE file = ::CreateFileA(path.c_str(), 0, 7, nullptr, OPEN_EXISTING, 0, nullptr);
        BY_HANDLE_FILE_INFORMATION info = {};
        ::GetFileInformationByHandle(file, &info);
        ::CloseHandle(file);
        return (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    };
    const auto save = [&](const char* value) {
        INIPROFILE profile(ini.c_str(), nullptr);
        profile.BeginSave();
        profile.WriteString("NAME", value);
        DYNSTR problem;
        EXPECT_NE(profile.EndSave(problem), 0) << problem.Chars();
    };
    ASSERT_TRUE(ui::WriteTextFile(ini, OLD_TEXT));
    const uint64_t first = index(ini);
    save("replaced");
    EXPECT_NE(index(ini), first) << "the plain file was written in place";
    EXPECT_EQ(ui::IniValue(ini, "DEFAULT", "NAME"), "replaced");
    EXPECT_EQ(ui::IniValue(ini, "OTHER", "KEEP"), "this");
    ASSERT_TRUE(::CreateHardLinkA(link.c_str(), ini.c_str(), nullptr));
    const uint64_t linked = index(ini);
    save("in place");
    EXPECT_EQ(index(ini), linked);
    EXPECT_EQ(ui::IniValue(link, "DEFAULT", "NAME"), "in place");
    EXPECT_EQ(Beside(ini), std::vector<std::string>{"TABFORM.INI"});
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
