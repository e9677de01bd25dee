#include "tabform/profile/inifile_win.h"

#include <cstdint>
#include <cstdio>
#include <cwchar>

#include "tabform/profile/inijournal_win.h"
#include "tabform/profile/inivalue.h"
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

// Scratch copies are named after the process that made them, "tabform-",
// its id and a number, in hexadecimal: one whose process is gone was left
// by a kill and is removed by the next copy that makes one.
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

HANDLE OpenScratch(const std::string& path, DWORD access, DWORD disposition)
{
    return ::CreateFileW(WidePath(path.c_str()).c_str(), access, 0, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

DWORD ReadScratch(const std::string& path, std::string& bytes)
{
    HANDLE file = OpenScratch(path, GENERIC_READ, OPEN_EXISTING);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError();
    const DWORD error = ReadWhole(file, bytes);
    ::CloseHandle(file);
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
    ::DeleteFileW(WidePath(path.c_str()).c_str());
}

DWORD INISCRATCH::Create(const std::string& bytes)
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = ::GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH)
        return length ? ERROR_BUFFER_OVERFLOW : ::GetLastError();
    RemoveDeadScratches(folder);
    HANDLE file = INVALID_HANDLE_VALUE;
    for (unsigned tries = 0; file == INVALID_HANDLE_VALUE; ++tries) {
        wchar_t name[64];
        ::wsprintfW(name, L"%ls%08lx-%08lx.tmp", SCRATCH_PREFIX, ::GetCurrentProcessId(),
                    ::GetTickCount() + tries);
        path = Utf8Text(folder, lstrlenW(folder)) + Utf8Text(name, lstrlenW(name));
        file = OpenScratch(path, GENERIC_WRITE, CREATE_NEW);
        if (file == INVALID_HANDLE_VALUE && (::GetLastError() != ERROR_FILE_EXISTS || tries > 64)) {
            path.clear();
            return ::GetLastError();
        }
    }
    DWORD error = WriteInPlace(file, bytes);
    if (!::CloseHandle(file) && !error)
        error = ::GetLastError();
    return error;
}

DWORD PrepareIniForReading(const INILOCK& lock, const char* path, INISCRATCH& scratch)
{
    if (lock.File() == INVALID_HANDLE_VALUE)
        return 0;
    if (lock.Writable())
        if (DWORD error = CompleteLeftSaves(path, lock.File()))
            return error;
    std::string bytes;
    if (DWORD error = ReadWhole(lock.File(), bytes))
        return error;
    return scratch.Create(bytes);
}

DWORD SaveIniValues(const INILOCK& lock, const char* path, const char* section,
                    const std::vector<INIWRITE>& writes)
{
    const HANDLE ini = lock.File();
    if (DWORD error = CompleteLeftSaves(path, ini))
        return error;
    std::string before, after;
    DWORD error = ReadWhole(ini, before);
    INISCRATCH scratch;
    if (!error)
        error = scratch.Create(before);
    if (!error)
        error = WriteValues(scratch.Path(), section, writes);
    if (!error)
        error = CheckValues(scratch.Path(), section, writes);
    if (!error)
        error = ReadScratch(scratch.Path(), after);
    if (error || after == before)
        return error;

    // Without a checked copy (a folder that takes no new file) a save cut
    // short in the next step leaves the file part new, part old.
    HANDLE journal = INVALID_HANDLE_VALUE;
    error = WriteJournal(path, ini, after, journal);
    if (error && error != ERROR_ACCESS_DENIED)
        return error;
    error = WriteInPlace(ini, after);
    // A write that failed (a full disk) puts the old bytes back, which
    // fit where they were; if even that fails, the checked copy stays for
    // the next pass to complete.
    if (error && WriteInPlace(ini, before) != 0) {
        if (journal != INVALID_HANDLE_VALUE)
            ::CloseHandle(journal);
        return error;
    }
    DropJournal(journal);
    return error;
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
