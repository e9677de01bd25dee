// The program's directory and the two file paths formed from it.
#include "tabform/main/modulepath.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PATHCASE {
    const char* modulePath;
    const char* directory;
};

class ModulePath : public ::testing::TestWithParam<PATHCASE> {};

TEST_P(ModulePath, CutsToTheDirectoryWithoutItsSeparator)
{
    DYNSTR path(GetParam().modulePath);
    CutToDirectory(path);
    EXPECT_STREQ(path.Chars(), GetParam().directory);
    EXPECT_EQ(path.Length(), std::string(GetParam().directory).size());
    // The paths formed from it, as the entry point appends the file names.
    DYNSTR profile(path);
    profile.Append("\\TABFORM.INI");
    EXPECT_EQ(std::string(profile.Chars()), std::string(GetParam().directory) + "\\TABFORM.INI");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ModulePath,
    ::testing::Values(PATHCASE{"C:\\FORMS\\TABFORM.EXE", "C:\\FORMS"},
                      PATHCASE{"D:\\TABFORM.EXE", "D:"},
                      PATHCASE{"Z:\\work\\build\\tabform.exe", "Z:\\work\\build"},
                      // the last separator counts, a colon as much as a backslash
                      PATHCASE{"A:\\X:Y\\B:TABFORM.EXE", "A:\\X:Y\\B"},
                      PATHCASE{"C:\\FORMS\\", "C:\\FORMS"},
                      PATHCASE{"\\\\server\\share\\TABFORM.EXE", "\\\\server\\share"},
                      // neither separator: the current directory
                      PATHCASE{"TABFORM.EXE", "."}, PATHCASE{"", "."}));

}  // namespace
