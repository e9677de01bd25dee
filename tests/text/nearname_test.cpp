// The names a user takes for the file a program looks for, and the one
// found beside a missing file in a real folder.
#include "tabform/text/nearname.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

struct NEARCASE {
    const char* candidate;
    bool isNear;
};

TEST(NearName, NamesThatLookTheSame)
{
    const NEARCASE cases[] = {
        {"TABFORM.DLG.txt", true},   // Notepad's extension, hidden by Explorer
        {"tabform.dlg.TXT", true},   // in any letter case
        {"TABFORM.DLG.rtf", true},   // another program's
        {"TABFORM.DLG .txt", true},  // a blank before it
        {"TABFORM.DLG.", true},      // what Windows drops from a name's end
        {"TABFORM.DLG  ", true},
        {" TABFORM.DLG", true},
        {"TABFORM.DLG", false},  // the name itself
        {"TABFORM.DLGX", false},
        {"TABFORM.INI", false},
        {"TABFORM.DL", false},
        {"XTABFORM.DLG", false},
        {"", false},
    };
    for (const NEARCASE& c : cases)
        EXPECT_EQ(IsNearName("TABFORM.DLG", c.candidate), c.isNear) << '"' << c.candidate << '"';
}

TEST(NearName, TheFirstNearNameInTheMissingFilesFolder)
{
    const std::filesystem::path folder = "nearname_folder";  // in the test's own directory
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    const std::string script = (folder / "TABFORM.DLG").string();
    EXPECT_EQ(NearNameBeside(script), "");
    for (const char* name : {"TABFORM.INI", "TABFORM.DLG.txt", "TABFORM.DLG.bak", "other.dlg"})
        std::fclose(std::fopen((folder / name).string().c_str(), "w"));
    EXPECT_EQ(NearNameBeside(script), "TABFORM.DLG.bak");
    EXPECT_EQ(NearNameBeside((folder / "missing" / "TABFORM.DLG").string()), "");
    std::filesystem::remove_all(folder);
}

}  // namespace
