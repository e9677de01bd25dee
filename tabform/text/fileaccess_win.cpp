/*
 * Looks up, opens and lists files through the wide-character Windows calls. Each function first
 * converts its UTF-8 path with WidePath and takes an empty result as failure.
 */
#include "tabform/text/fileaccess.h"

#include <windows.h>

#include <cwchar>

#include "tabform/text/widepath_win.h"

// The wide-character functions reach a folder of any name, and a path of
// MAX_PATH characters or more through its "\\?\" form; the ANSI ones
// (and fopen, which calls them) reach neither.
bool LookUpFileSize(const char* path, std::uintmax_t& size)
{
    const std::wstring widePath = WidePath(path);
    WIN32_FILE_ATTRIBUTE_DATA entry;
    if (widePath.empty()
        || !::GetFileAttributesExW(widePath.c_str(), GetFileExInfoStandard, &entry))
        return false;
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE))
        return false;
    // The high half is widened before the shift, because a 32-bit value cannot be shifted by 32.
    size = (static_cast<std::uintmax_t>(entry.nFileSizeHigh) << 32) | entry.nFileSizeLow;
    return true;
}

std::FILE* OpenFileForReading(const char* path)
{
    const std::wstring widePath = WidePath(path);
    return widePath.empty() ? nullptr : ::_wfopen(widePath.c_str(), L"rb");
}

std::vector<std::string> FileNamesIn(const char* folder)
{
    std::vector<std::string> names;
    std::string pattern(folder);
    // No backslash is added after a colon: C:* lists the current folder of the drive, while C:\*
    // would list its root.
    if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/'
        && pattern.back() != ':')
        pattern += '\\';
    const std::wstring widePattern = WidePath((pattern + "*").c_str());
    WIN32_FIND_DATAW found;
    const HANDLE search =
        widePattern.empty() ? INVALID_HANDLE_VALUE : ::FindFirstFileW(widePattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    // FindFirstFileW has already delivered an entry, so it is stored before the next one is asked
    // for.
    do
        names.push_back(Utf8Text(found.cFileName, static_cast<int>(std::wcslen(found.cFileName))));
    while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}
