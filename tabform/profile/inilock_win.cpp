#include "tabform/profile/inilock_win.h"

#include <winternl.h>

#include <string>

#include "tabform/text/widepath_win.h"

namespace {

// The locked byte: at 1 GB, past the end of any INI file, and low enough
// for Wine to lay the lock on the Unix file as well (Debian's Wine 8 keeps
// a lock at 2^62 to its own server, where no other Wine server sees it).
const DWORD LOCK_OFFSET = 0x40000000;
const DWORD POLL_MS = 50;
DWORD lockWaitMs = 2000;

const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A folder in the file's place, and a file marked read-only when it is to
// be written, are refused before anything is opened: Wine run by root
// writes a read-only file all the same.
DWORD CheckAttributes(const std::wstring& path, bool forWriting)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return IsMissing(::GetLastError()) ? 0 : ::GetLastError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return ERROR_DIRECTORY;
    if (forWriting && (attributes & FILE_ATTRIBUTE_READONLY))
        return ERROR_FILE_READ_ONLY;
    return 0;
}

// One try; false with ERROR_LOCK_VIOLATION when another writer has it.
bool TryLock(HANDLE file);

HANDLE Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    return INILOCK::Open(path, access, disposition);
}

bool TryLock(HANDLE file)
{
    OVERLAPPED at = {};
    at.Offset = LOCK_OFFSET;
    return ::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)
           != FALSE;
}

// Waits up to `ms` while the thread's windows paint and take what is sent
// to them.
void KeepWindowsAnswering(DWORD ms)
{
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, ms, QS_PAINT | QS_SENDMESSAGE);
    MSG message;
    while (::PeekMessageA(&message, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE))
        ::DispatchMessageA(&message);
}

DWORD WaitForLock(HANDLE file)
{
    const DWORD start = ::GetTickCount();
    for (;;) {
        if (TryLock(file))
            return 0;
        const DWORD error = ::GetLastError();
        if (error != ERROR_LOCK_VIOLATION && error != ERROR_SHARING_VIOLATION)
            return error;
        const DWORD waited = ::GetTickCount() - start;
        if (waited >= lockWaitMs)
            return ERROR_TIMEOUT;
        KeepWindowsAnswering(lockWaitMs - waited < POLL_MS ? lockWaitMs - waited : POLL_MS);
    }
}

// The file's index on its volume; false when it cannot be had.  Asked of
// the file itself: GetFileInformationByHandle also asks the volume's serial
// number, which Wine fetches from its mount manager, a service in another
// process, half a millisecond each time.
bool FileIndex(HANDLE file, LARGE_INTEGER& index)
{
    IO_STATUS_BLOCK status;
    const FILE_INFORMATION_CLASS internalInformation = static_cast<FILE_INFORMATION_CLASS>(6);
    return ::NtQueryInformationFile(file, &status, &index, sizeof index, internalInformation) >= 0;
}

// True when `path` names the open file `file` (not one put in its place
// by a rename since it was opened).  The two were opened by one path, so
// they lie on one volume and their indexes tell them apart.
bool NamesFile(const std::wstring& path, HANDLE file)
{
    HANDLE named = Open(path, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER a, b;
    const bool same = FileIndex(named, a) && FileIndex(file, b) && a.QuadPart == b.QuadPart;
    ::CloseHandle(named);
    return same;
}

// How often a file replaced while its lock was awaited is opened again.
const int REOPENINGS = 64;

}  // namespace

DWORD INILOCK::Acquire(const char* path, bool creating)
{
    const std::wstring widePath = WidePath(path);
    if (widePath.empty())
        return ERROR_INVALID_NAME;
    // A save may replace the file by a rename (another copy's, or another
    // program's) while the lock is awaited: the lock of the file that was
    // opened then guards nothing, and the file the path names now is
    // opened and locked in its turn.
    for (int opened = 0;; ++opened) {
        const DWORD error = AcquireOnce(widePath, creating);
        if (error || file == INVALID_HANDLE_VALUE || NamesFile(widePath, file))
            return error;
        if (opened == REOPENINGS) {
            Release();
            return ERROR_TIMEOUT;
        }
    }
}

DWORD INILOCK::AcquireOnce(const std::wstring& widePath, bool creating)
{
    Release();
    if (DWORD refused = CheckAttributes(widePath, creating))
        return refused;
    file = Open(widePath, GENERIC_READ | GENERIC_WRITE, creating ? OPEN_ALWAYS : OPEN_EXISTING);
    writable = file != INVALID_HANDLE_VALUE;
    if (!writable && !creating && ::GetLastError() == ERROR_ACCESS_DENIED)
        file = Open(widePath, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        return !creating && IsMissing(error) ? 0 : error;
    }
    const DWORD error = WaitForLock(file);
    locked = error == 0;
    if (error)
        Release();
    return error;
}

void INILOCK::Release()
{
    if (file == INVALID_HANDLE_VALUE)
        return;
    if (locked) {
        OVERLAPPED at = {};
        at.Offset = LOCK_OFFSET;
        ::UnlockFileEx(file, 0, 1, 0, &at);
    }
    ::CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    writable = false;
    locked = false;
}

HANDLE INILOCK::Open(const std::wstring& path, DWORD access, DWORD disposition)
{
    return ::CreateFileW(path.c_str(), access, SHARE_ALL, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

DWORD INILOCK::MoveTo(HANDLE newFile)
{
    if (!TryLock(newFile))
        return ::GetLastError();
    Release();
    file = newFile;
    writable = true;
    locked = true;
    return 0;
}

DWORD INILOCK::Wait()
{
    return lockWaitMs;
}

void INILOCK::SetWait(DWORD ms)
{
    lockWaitMs = ms;
}
