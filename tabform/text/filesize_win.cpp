#include "tabform/text/filesize.h"

#include <windows.h>

// The C library's fopen passes its path to the ANSI file functions, which
// read it in the ANSI code page; std::filesystem reads a narrow path as
// UTF-8 and misses a folder named with letters such as 0x80 (the euro
// sign in code page 1252).  So the lookup goes through the ANSI call too.
bool LookUpFileSize(const char* path, std::uintmax_t& size)
{
    WIN32_FILE_ATTRIBUTE_DATA entry;
    if (!::GetFileAttributesExA(path, GetFileExInfoStandard, &entry))
        return false;
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return false;
    size = (static_cast<std::uintmax_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    return true;
}
