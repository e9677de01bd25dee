// The program's directory and the two file paths formed from it, and the
// whole module path read however long it is.
#include "tabform/main/modulepath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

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

// A module path of `length` characters: folders of ten under C:, then the
// program file.
std::string ModulePath(size_t length)
{
    std::string path = "C:";
    while (path.size() + 10 + 12 <= length)
        path += "\\FOLDER---";
    path += "\\" + std::string(length - path.size() - 1 - 4, 'T') + ".EXE";
    return path;
}

// Reads `path` as GetModuleFileName gives it: cut to room - 1 characters
// and the room returned when it does not fit.  Records each room asked for.
struct MODULEFILE {
    std::string path;
    std::vector<int16_t> rooms;

    uint32_t operator()(char* buffer, int16_t room)
    {
        rooms.push_back(room);
        const size_t copied = std::min(path.size(), static_cast<size_t>(room - 1));
        std::memcpy(buffer, path.data(), copied);
        buffer[copied] = '\0';
        return path.size() < static_cast<size_t>(room) ? static_cast<uint32_t>(path.size())
                                                       : static_cast<uint32_t>(room);
    }
};

struct LENGTHCASE {
    size_t length;
    std::vector<int16_t> rooms;  // the rooms read with, in order
};

class WholeModulePath : public ::testing::TestWithParam<LENGTHCASE> {};

// A path is never taken cut: the room doubles until it fits, whatever the
// length; at exactly the room the path may have been cut, so it is read
// again.
TEST_P(WholeModulePath, IsTakenWhateverItsLength)
{
    MODULEFILE file{ModulePath(GetParam().length), {}};
    ASSERT_EQ(file.path.size(), GetParam().length);
    DYNSTR directory;
    ASSERT_TRUE(ProgramDirectory(directory, [&file](char* b, int16_t r) { return file(b, r); }));
    EXPECT_EQ(std::string(directory.Chars()), file.path.substr(0, file.path.rfind('\\')));
    EXPECT_EQ(file.rooms, GetParam().rooms);
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, WholeModulePath,
    ::testing::Values(LENGTHCASE{40, {300}}, LENGTHCASE{299, {300}}, LENGTHCASE{300, {300, 600}},
                      LENGTHCASE{1000, {300, 600, 1200}},
                      LENGTHCASE{32766, {300, 600, 1200, 2400, 4800, 9600, 19200, 32767}}));

// Past the largest room, or when the system gives nothing, no directory:
// the program then touches no files.
TEST(WholeModulePath, NoneWhenItCannotBeHadWhole)
{
    for (size_t length : {size_t{32767}, size_t{40000}}) {
        MODULEFILE file{ModulePath(length), {}};
        DYNSTR directory("unchanged");
        EXPECT_FALSE(ProgramDirectory(directory, [&file](char* b, int16_t r) {
            return file(b, r);
        })) << length;
        EXPECT_STREQ(directory.Chars(), "unchanged");
    }
    DYNSTR directory("unchanged");
    EXPECT_FALSE(ProgramDirectory(directory, [](char*, int16_t) { return uint32_t{0}; }));
    EXPECT_STREQ(directory.Chars(), "unchanged");
}

}  // namespace
