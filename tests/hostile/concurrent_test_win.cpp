// Two copies of TABFORM started from one folder and closed with OK at
// nearly the same moment, each reaching the folder through a path of its
// own: the same path, another drive letter, a symbolic link, or a path too
// long to name a lock after.  The file must stay well formed, and every key
// must hold a value that one of the two wrote.
#include "tests/hostile/inifile.h"
#include "tests/hostile/tabformrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using hostile::TABFORMDIR;

const int EDITS = 12, CHECKS = 12;

// Two tabs, so the items' ids start at 5: edit field k has id 6 + 2k,
// check box k id 5 + 2 * EDITS + k.
std::string Script()
{
    std::string script = "DIALOG|VAR=TABFORM|OK=OK|CANCEL=Cancel|G0=Texts|G1=Boxes\n";
    for (int k = 0; k < EDITS; ++k)
        script += "EDIT|VAR=E" + std::to_string(k) + "|LABEL=e|GROUP=0\n";
    for (int k = 0; k < CHECKS; ++k)
        script += "CHECK|VAR=C" + std::to_string(k) + "|LABEL=c|GROUP=1\n";
    return script + "ENDDIALOG\n";
}

int EditId(int k)
{
    return 6 + 2 * k;
}
int CheckId(int k)
{
    return 5 + 2 * EDITS + k;
}

// Sets copy `copy`'s controls to its own values, and its tab to `copy`,
// as a user would have left them; what each key will be written as.
std::map<std::string, std::string> Fill(HWND dialog, int copy)
{
    std::map<std::string, std::string> values;
    for (int k = 0; k < EDITS; ++k) {
        const std::string text = (copy ? "second " : "first ") + std::to_string(k);
        ::SendMessageA(ui::Control(dialog, EditId(k)), WM_SETTEXT, 0,
                       reinterpret_cast<LPARAM>(text.c_str()));
        values["E" + std::to_string(k)] = text;
    }
    for (int k = 0; k < CHECKS; ++k) {
        const bool checked = (k + copy) % 2 == 0;
        ::SendMessageA(ui::Control(dialog, CheckId(k)), BM_SETCHECK, checked, 0);
        values["C" + std::to_string(k)] = checked ? "1" : "0";
    }
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(3 + copy, BN_CLICKED),
                   reinterpret_cast<LPARAM>(ui::Control(dialog, 3 + copy)));
    values["TABFORM"] = std::to_string(copy);
    return values;
}

// The folder of the test (made when missing) as each copy reaches it; an
// empty first path when the machine offers no such second way.
using FOLDERS = std::pair<std::string, std::string>;

FOLDERS OneFolder()
{
    const std::string folder = ui::ScratchDirectory("concurrent-one");
    return {folder, folder};
}

// Wine's drive C: lies inside its prefix, which drive Z: reaches too.
FOLDERS OtherDriveLetter()
{
    const char* prefix = std::getenv("WINEPREFIX");
    if (!prefix)
        return {};
    const std::string folder = "C:\\tabform-concurrent";
    ::CreateDirectoryA(folder.c_str(), nullptr);
    return {folder, ui::WindowsPath(std::string(prefix) + "/drive_c/tabform-concurrent")};
}

// The link is made beside the test before it runs (CMakeLists.txt).
FOLDERS SymbolicLink()
{
    const std::string target = ui::WindowsPath(HOSTILE_LINK_TARGET);
    ::CreateDirectoryA(target.c_str(), nullptr);
    const std::string link = ui::WindowsPath(HOSTILE_LINK);
    if (!ui::FileExists(link))
        return {};
    return {target, link};
}

// A folder whose path is 240 characters long.
FOLDERS LongPath()
{
    std::string folder = ui::ScratchDirectory("concurrent-long");
    while (folder.size() < 240) {
        folder += "\\" + std::string(std::min<size_t>(239 - folder.size(), 40), 'd');
        ::CreateDirectoryA(folder.c_str(), nullptr);
    }
    return {folder, folder};
}

struct FOLDERCASE {
    const char* name;
    FOLDERS (*folders)();
};

class TwoCopies : public ::testing::TestWithParam<FOLDERCASE> {};

TEST_P(TwoCopies, ClosedWithOkTogetherKeepEveryKey)
{
    const FOLDERS folders = GetParam().folders();
    if (folders.first.empty())
        GTEST_SKIP() << "no second way to the folder on this machine";
    const TABFORMDIR reached[2] = {TABFORMDIR(folders.first), TABFORMDIR(folders.second)};
    const TABFORMDIR& dir = reached[0];
    ASSERT_TRUE(reached[0].Copied() && reached[1].Copied());
    ASSERT_TRUE(ui::WriteTextFile(dir.Script(), Script()));

    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ::DeleteFileA(dir.Ini().c_str());
        ui::PROGRAM copies[2] = {reached[0].Start(), reached[1].Start()};
        HWND dialogs[2] = {hostile::WaitForDialog(copies[0]), hostile::WaitForDialog(copies[1])};
        ASSERT_TRUE(dialogs[0] && dialogs[1]) << "both dialogs must open";
        std::map<std::string, std::string> written[2] = {Fill(dialogs[0], 0), Fill(dialogs[1], 1)};

        // OK as its button sends it, to both copies back to back.
        for (int copy : {round % 2, 1 - round % 2})
            ::PostMessageA(dialogs[copy], WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(ui::Control(dialogs[copy], IDOK)));
        for (ui::PROGRAM& copy : copies) {
            DWORD code = 1;
            ASSERT_TRUE(copy.WaitForExit(20000, &code));
            EXPECT_EQ(code, 0u);
        }

        std::vector<hostile::INIENTRY> entries;
        const std::string text = ui::ReadTextFile(dir.Ini());
        ASSERT_TRUE(hostile::ParseIni(text, entries)) << "not a well-formed INI file:\n" << text;
        std::set<std::string> keys;
        for (const hostile::INIENTRY& entry : entries) {
            EXPECT_EQ(entry.section, "DEFAULT");
            keys.insert(entry.key);
            EXPECT_TRUE(entry.value == written[0][entry.key]
                        || entry.value == written[1][entry.key])
                << entry.key << "=" << entry.value << " was written by neither copy";
        }
        EXPECT_EQ(keys.size(), written[0].size()) << "keys were lost:\n" << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Hostile, TwoCopies,
                         ::testing::Values(FOLDERCASE{"OneFolder", OneFolder},
                                           FOLDERCASE{"OtherDriveLetter", OtherDriveLetter},
                                           FOLDERCASE{"SymbolicLink", SymbolicLink},
                                           FOLDERCASE{"LongPath", LongPath}),
                         [](const ::testing::TestParamInfo<FOLDERCASE>& info) {
    return std::string(info.param.name);
});

}  // namespace
