// The stack that each program's main thread reserves, read from the PE
// headers of its executable: never less than the platform's default, so
// that the common dialogs have the stack they expect on 64-bit Windows
// (Wine gives every thread 1 MiB whatever the headers say).
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const ULONGLONG DEFAULT_STACK_RESERVE = 1024 * 1024;

std::vector<char> FileBytes(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(file),
                             std::istreambuf_iterator<char>());
}

// 0 when the file is no 64-bit PE image.
ULONGLONG StackReserve(const std::vector<char>& image)
{
    IMAGE_DOS_HEADER dos;
    if (image.size() < sizeof dos)
        return 0;
    std::memcpy(&dos, image.data(), sizeof dos);
    IMAGE_NT_HEADERS64 nt;
    if (dos.e_magic != IMAGE_DOS_SIGNATURE || dos.e_lfanew < 0
        || image.size() < static_cast<size_t>(dos.e_lfanew) + sizeof nt)
        return 0;
    std::memcpy(&nt, image.data() + dos.e_lfanew, sizeof nt);
    if (nt.Signature != IMAGE_NT_SIGNATURE
        || nt.OptionalHeader.Magic != IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return 0;
    return nt.OptionalHeader.SizeOfStackReserve;
}

TEST(StackReserve, EachProgramReservesAtLeastThePlatformDefault)
{
    for (const char* exe : {TABFORM_EXE, DLGLAB_EXE}) {
        const ULONGLONG reserve = StackReserve(FileBytes(exe));
        EXPECT_GE(reserve, DEFAULT_STACK_RESERVE) << exe;
    }
}

}  // namespace
