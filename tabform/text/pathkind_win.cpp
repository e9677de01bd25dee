#include "tabform/text/pathkind.h"

#include <windows.h>

#include "tabform/text/widepath_win.h"

namespace {

// A device (NUL, CON) has no attributes, and under Wine neither has a Unix
// device or pipe; a handle opened without access to read or write tells
// its type without reading, and does not wait for a pipe's writer.
PATHKIND KindOfHandle(const std::wstring& widePath)
{
    const HANDLE file =
        ::CreateFileW(widePath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return PATH_MISSING;
    const DWORD type = ::GetFileType(file);
    ::CloseHandle(file);
    return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE ? PATH_DEVICE : PATH_FILE;
}

}  // namespace

PATHKIND KindOfPath(const std::string& path)
{
    const std::wstring widePath = WidePath(path.c_str());
    if (widePath.empty())
        return PATH_MISSING;
    WIN32_FILE_ATTRIBUTE_DATA entry;
    if (::GetFileAttributesExW(widePath.c_str(), GetFileExInfoStandard, &entry)) {
        if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return PATH_FOLDER;
        return entry.dwFileAttributes & FILE_ATTRIBUTE_DEVICE ? PATH_DEVICE : PATH_FILE;
    }
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return PATH_MISSING;
    return KindOfHandle(widePath);
}
