#include "tabform/profile/inifile_win.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "tabform/profile/inijournal_win.h"
#include "tabform/profile/inivalue.h"
#include "tabform/profile/privatefile_win.h"
#include "tabform/profile/privateprofile.h"
#include "tabform/text/widepath_win.h"

namespace {

DWORD WriteValues(const std::string& path, const char* section, const std::vector<INIWRITE>& writes)
{
    DWORD error = 0;
    for (const INIWRITE& write : writes) {
        if (!PrivateProfile().WriteString(section, write.key.c_str(), write.text.c_str(),
                                          path.c_str())) {
            // A writer that failed without saying why still failed.
            const DWORD cause = ::GetLastError();
            error = cause != ERROR_SUCCESS ? cause : ERROR_WRITE_FAULT;
            break;
        }
    }
    PrivateProfile().Release(path.c_str());
    return error;
}

// Every write reads back from the scratch copy as the text it stores: a
// writer that dropped or garbled one is caught before the file is touched.
DWORD CheckValues(const std::string& path, const char* section, const std::vector<INIWRITE>& writes)
{
    for (const INIWRITE& write : writes) {
        const std::string text = IniValueRead(write.text);
        // One character more than the text, to see one that came back longer.
        const std::size_t room = text.size() + 2;
        const int16_t size = room > INT16_MAX ? INT16_MAX : static_cast<int16_t>(room);
        std::string read(static_cast<std::size_t>(size), '\0');
        const int16_t count = PrivateProfile().GetString(section, write.key.c_str(), "\x01",
                                                         &read[0], size, path.c_str());
        read.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        if (read != text)
            return ERROR_WRITE_FAULT;
    }
    PrivateProfile().Release(path.c_str());
    return 0;
}

// Scratch copies in the temporary folder are named after the process
// that made them, "tabform-", its id and a number, in hexadecimal: one
// whose process is gone was left by a kill and is removed by the next copy
// that makes one.
const wchar_t SCRATCH_PREFIX[] = L"tabform-";

bool IsProcessGone(DWORD processId)
{
    HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (process) {
        ::CloseHandle(process);
        return false;
    }
    return ::GetLastError() == ERROR_INVALID_PARAMETER;
}

void RemoveDeadScratches(const wchar_t* folder)
{
    WIN32_FIND_DATAW found;
    const std::wstring folderText = folder;
    HANDLE search = ::FindFirstFileW((folderText + SCRATCH_PREFIX + L"*-*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        unsigned long processId = 0, number = 0;
        wchar_t end = 0;
        const bool named = ::swscanf(found.cFileName + lstrlenW(SCRATCH_PREFIX), L"%8lx-%8lx.tm%lc",
                                     &processId, &number, &end)
                           == 3;
        if (named
            && !(found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            && processId != ::GetCurrentProcessId() && IsProcessGone(processId))
            RemoveFileItself(Utf8Text(folder, lstrlenW(folder))
                             + Utf8Text(found.cFileName, lstrlenW(found.cFileName)));
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
}

// A new scratch copy in the temporary folder, readable by its owner alone.
DWORD CreateInTemp(std::string& path, HANDLE& file)
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        return length ? ERROR_BUFFER_OVERFLOW : ::GetLastError();
    RemoveDeadScratches(folder);
    for (unsigned tries = 0;; ++tries) {
        wchar_t name[64];
        ::wsprintfW(name, L"%ls%08lx-%08lx.tmp", SCRATCH_PREFIX, ::GetCurrentProcessId(),
                    ::GetTickCount() + tries);
        path = Utf8Text(folder, lstrlenW(folder)) + Utf8Text(name, lstrlenW(name));
        file = CreatePrivateFile(path, GENERIC_READ | GENERIC_WRITE);
        if (file != INVALID_HANDLE_VALUE)
            return 0;
        if (::GetLastError() != ERROR_FILE_EXISTS || tries > 64) {
            path.clear();
            return ::GetLastError();
        }
    }
}

HANDLE OpenScratch(const std::string& path, DWORD access)
{
    return ::CreateFileW(WidePath(path.c_str()).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
}

DWORD ReadScratch(const std::string& path, std::string& bytes)
{
    HANDLE file = OpenScratch(path, GENERIC_READ);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError();
    const DWORD error = ReadWhole(file, bytes);
    ::CloseHandle(file);
    return error;
}

DWORD WriteNew(HANDLE file, const std::string& bytes)
{
    DWORD error = WriteInPlace(file, bytes);
    if (!::CloseHandle(file) && !error)
        error = ::GetLastError();
    return error;
}

// Scratch copies beside the file are named as its repair copies with
// ".tmp" after the digits; one there when a pass holds the lock was left
// by a killed save, and is removed when it is the user's own.
const char SCRATCH_SUFFIX[] = ".tmp";

void RemoveLeftScratches(const std::vector<std::string>& scratches)
{
    for (const std::string& left : scratches) {
        HANDLE file = OpenScratch(left, READ_CONTROL);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        const bool own = IsOwnFile(file);
        ::CloseHandle(file);
        if (own)
            RemoveFileItself(left);
    }
}

// What killed saves left beside the file, from one listing of its folder:
// their repair copies completed or undone, the user's scratch copies
// removed.  0, or the error of writing the file.
DWORD ClearLeftSaves(const char* path, HANDLE ini, std::vector<std::string>& kept)
{
    const std::vector<std::vector<std::string>> left = DrawnFilesBeside(path, {"", SCRATCH_SUFFIX});
    if (DWORD error = CompleteLeftSaves(ini, left[0], kept))
        return error;
    RemoveLeftScratches(left[1]);
    return 0;
}

// The new file that is to replace the locked file `path`, with the file's
// bytes in it, in `scratch`; false when the file is to be written in place.
bool MakeReplacement(const INILOCK& lock, const char* path, const std::string& bytes,
                     INISCRATCH& scratch)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!lock.Writable() || !::GetFileInformationByHandle(lock.File(), &info)
        || info.nNumberOfLinks != 1 || !IsFileItself(lock.File(), path) || !IsOwnFile(lock.File()))
        return false;
    const std::string newPath = DrawnPathBeside(path, SCRATCH_SUFFIX);
    if (!FitsProfileFunctions(newPath))
        return false;
    HANDLE file = CreateFileLike(newPath, lock.File(), GENERIC_READ | GENERIC_WRITE);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    if (WriteNew(file, bytes) != 0) {
        RemoveFileItself(newPath);
        return false;
    }
    scratch.Take(newPath);
    return true;
}

// Gives the new file of `scratch` the attributes of the locked file,
// flushes it, moves the lock to it and renames it over `path`.  Wine
// renames over no file that a handle of its server keeps open, the lock's
// own included: the lock is taken on the new file first, then the old one
// is let go.  Where the rename fails all the same (another copy or program
// of that server keeps the file open), the lock has been let go and the
// error is INI_LOCK_LET_GO.
DWORD Replace(INILOCK& lock, const char* path, INISCRATCH& scratch)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(lock.File(), &info))
        return ::GetLastError();
    HANDLE file =
        INILOCK::Open(WidePath(scratch.Path().c_str()),
                      GENERIC_READ | GENERIC_WRITE | FILE_WRITE_ATTRIBUTES, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError();
    DWORD error = IsFileItself(file, scratch.Path()) ? 0 : ERROR_ACCESS_DENIED;
    FILE_BASIC_INFO basic = {};  // times of zero stay as they are
    basic.FileAttributes = info.dwFileAttributes ? info.dwFileAttributes : FILE_ATTRIBUTE_NORMAL;
    if (!error && !::SetFileInformationByHandle(file, FileBasicInfo, &basic, sizeof basic))
        error = ::GetLastError();
    if (!error && !::FlushFileBuffers(file))
        error = ::GetLastError();
    if (!error)
        error = lock.MoveTo(file);
    if (error) {
        ::CloseHandle(file);
        return error;
    }
    if (!::MoveFileExW(WidePath(scratch.Path().c_str()).c_str(), WidePath(path).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        lock.Release();
        return INI_LOCK_LET_GO;
    }
    scratch.Keep();
    return 0;
}

// Writes `after` over the file in place, with the repair copy beside it
// where the folder takes one.  A write that failed (a full disk, a quota)
// puts the old bytes back; where the file cannot be given them either,
// the repair copy is told to undo the save at the next pass, as the user
// is told that nothing was saved.
DWORD SaveInPlace(const char* path, HANDLE ini, const std::string& before, const std::string& after)
{
    HANDLE journal = INVALID_HANDLE_VALUE;
    DWORD error = WriteJournal(path, ini, before, after, journal);
    if (error && error != ERROR_ACCESS_DENIED)
        return error;
    error = WriteInPlace(ini, after);
    if (!error) {
        DropJournal(journal);
        return 0;
    }
    std::string now;
    if (WriteInPlace(ini, before) == 0 || (ReadWhole(ini, now) == 0 && now == before))
        DropJournal(journal);
    else
        RevertJournal(journal);
    return error;
}

}  // namespace

INISCRATCH::~INISCRATCH()
{
    if (path.empty())
        return;
    // The functions forget what they keep of it, lest a later scratch copy
    // of the same name be taken for this one.
    PrivateProfile().Release(path.c_str());
    RemoveFileItself(path);
}

void INISCRATCH::Keep()
{
    PrivateProfile().Release(path.c_str());
    path.clear();
}

DWORD INISCRATCH::Create(const std::string& bytes, const char* iniPath)
{
    HANDLE file = INVALID_HANDLE_VALUE;
    if (iniPath) {
        path = DrawnPathBeside(iniPath, SCRATCH_SUFFIX);
        if (FitsProfileFunctions(path))
            file = CreatePrivateFile(path, GENERIC_READ | GENERIC_WRITE);
    }
    if (file == INVALID_HANDLE_VALUE) {
        path.clear();
        if (DWORD error = CreateInTemp(path, file))
            return error;
    }
    return WriteNew(file, bytes);
}

bool FitsProfileFunctions(const std::string& path)
{
    const std::wstring wide = WidePath(path.c_str());
    wchar_t full[MAX_PATH];
    const DWORD length = ::GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
    return !wide.empty() && wide.rfind(L"\\\\?\\", 0) != 0 && length > 0 && length < MAX_PATH;
}

DWORD PrepareIniForReading(const INILOCK& lock, const char* path, std::string& bytes,
                           std::vector<std::string>& kept)
{
    bytes.clear();
    if (lock.File() == INVALID_HANDLE_VALUE)
        return 0;
    if (lock.Writable())
        if (DWORD error = ClearLeftSaves(path, lock.File(), kept))
            return error;
    return ReadWhole(lock.File(), bytes);
}

DWORD ScratchForReading(const std::string& bytes, const char* path, INISCRATCH& scratch)
{
    const DWORD error = scratch.Create(bytes, path);
    // No copy anywhere (a folder that takes no file, no temporary folder):
    // the file itself is read, still under its lock.
    return error && FitsProfileFunctions(path) ? 0 : error;
}

DWORD SaveIniValues(INILOCK& lock, const char* path, const char* section,
                    const std::vector<INIWRITE>& writes, bool replacing,
                    std::vector<std::string>& kept)
{
    const HANDLE ini = lock.File();
    if (DWORD error = ClearLeftSaves(path, ini, kept))
        return error;
    std::string before, after;
    DWORD error = ReadWhole(ini, before);
    INISCRATCH scratch;
    replacing = replacing && !error && MakeReplacement(lock, path, before, scratch);
    if (!error && !replacing)
        error = scratch.Create(before, path);
    if (!error)
        error = WriteValues(scratch.Path(), section, writes);
    if (!error)
        error = CheckValues(scratch.Path(), section, writes);
    if (!error)
        error = ReadScratch(scratch.Path(), after);
    if (error || after == before)
        return error;
    if (replacing) {
        error = Replace(lock, path, scratch);
        if (!error || error == INI_LOCK_LET_GO)
            return error;
    }
    return SaveInPlace(path, ini, before, after);
}

std::string IniErrorReason(DWORD error)
{
    switch (error) {
    case ERROR_DIRECTORY:
        return "A folder stands where the file should be.";
    case ERROR_FILE_READ_ONLY:
        return "The file is read-only.";
    case ERROR_TIMEOUT:
        return "Another copy of the program keeps the file busy.";
    case ERROR_INVALID_NAME:
        return "The file's path is not valid text.";
    default:
        break;
    }
    // In UTF-8 like the path it follows in a message: the system's text may
    // hold letters of any language.
    wchar_t text[512];
    DWORD length = ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, text, sizeof text / sizeof text[0], nullptr);
    while (length > 0 && (text[length - 1] == L'\n' || text[length - 1] == L'\r'))
        --length;
    if (length > 0)
        return Utf8Text(text, static_cast<int>(length));
    return "System error " + std::to_string(error) + ".";
}
