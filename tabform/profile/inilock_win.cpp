#include "tabform/profile/inilock_win.h"

#include <cstdio>
#include <string>

#include "tabform/text/asciichar.h"

namespace {

const DWORD LOCK_WAIT_MS = 10000;

// The name of the mutex for the file `path`, from its folder's identity;
// empty with the error in `error` when the folder cannot be opened.
std::string LockName(const char* path, DWORD& error)
{
    std::string file = path;
    const std::size_t cut = file.find_last_of("\\/:");
    std::string folder = cut == std::string::npos ? "." : file.substr(0, cut + 1);
    file.erase(0, cut == std::string::npos ? 0 : cut + 1);
    // A folder opens only with backup semantics; no access is asked.
    HANDLE handle =
        ::CreateFileA(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = ::GetLastError();
        return std::string();
    }
    BY_HANDLE_FILE_INFORMATION identity;
    const BOOL known = ::GetFileInformationByHandle(handle, &identity);
    error = known ? 0 : ::GetLastError();
    ::CloseHandle(handle);
    if (!known)
        return std::string();
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "TABFORM profile %08lX-%08lX%08lX ",
                  identity.dwVolumeSerialNumber, identity.nFileIndexHigh, identity.nFileIndexLow);
    // File names ignore case; object names may not hold a backslash (the
    // name is the last part of the path and has none).
    for (char& ch : file)
        ch = UpperChar(ch);
    return prefix + file;
}

}  // namespace

DWORD INILOCK::Acquire(const char* path)
{
    Release();
    DWORD error = 0;
    const std::string name = LockName(path, error);
    if (name.empty())
        return error;
    mutex = ::CreateMutexA(nullptr, FALSE, name.c_str());
    if (!mutex)
        return ::GetLastError();
    // A copy that ended while holding the lock leaves it abandoned; the
    // file is whole all the same, since a save replaces it in one step.
    const DWORD waited = ::WaitForSingleObject(mutex, LOCK_WAIT_MS);
    if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED)
        return 0;
    const DWORD failure = waited == WAIT_TIMEOUT ? ERROR_TIMEOUT : ::GetLastError();
    ::CloseHandle(mutex);
    mutex = nullptr;
    return failure;
}

void INILOCK::Release()
{
    if (!mutex)
        return;
    ::ReleaseMutex(mutex);
    ::CloseHandle(mutex);
    mutex = nullptr;
}
