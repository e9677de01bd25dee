#include "tabform/profile/inifile_win.h"

#include <cstdio>

#include "tabform/profile/privateprofile.h"

namespace {

const DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool IsMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// A folder in the file's place, and a file marked read-only, are refused
// before anything is opened: Wine run by root writes a read-only file and
// renames over it all the same.
DWORD CheckAttributes(const char* path, bool forWriting)
{
    const DWORD attributes = ::GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return IsMissing(::GetLastError()) ? 0 : ::GetLastError();
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return ERROR_DIRECTORY;
    if (forWriting && (attributes & FILE_ATTRIBUTE_READONLY))
        return ERROR_FILE_READ_ONLY;
    return 0;
}

// The file's bytes, read through a handle that may also write it, so a
// file that cannot be written is found before anything is done.  A missing
// file gives no bytes.
DWORD ReadForReplacing(const char* path, std::string& bytes)
{
    bytes.clear();
    if (DWORD refused = CheckAttributes(path, true))
        return refused;
    HANDLE file = ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE, SHARE_ALL, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return IsMissing(::GetLastError()) ? 0 : ::GetLastError();
    DWORD error = 0;
    char block[4096];
    for (DWORD read = 0;; bytes.append(block, read)) {
        if (!::ReadFile(file, block, sizeof block, &read, nullptr)) {
            error = ::GetLastError();
            break;
        }
        if (read == 0)
            break;
    }
    ::CloseHandle(file);
    return error;
}

DWORD WriteNewFile(const std::string& path, const std::string& bytes)
{
    HANDLE file = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError();
    DWORD written = 0;
    const BOOL done =
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    DWORD error = done ? 0 : ::GetLastError();
    if (!error && written != bytes.size())
        error = ERROR_DISK_FULL;
    if (!::CloseHandle(file) && !error)
        error = ::GetLastError();
    return error;
}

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

}  // namespace

DWORD HoldIniForReading(const char* path, HANDLE& handle)
{
    handle = INVALID_HANDLE_VALUE;
    if (DWORD refused = CheckAttributes(path, false))
        return refused;
    handle = ::CreateFileA(path, GENERIC_READ, SHARE_ALL, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        return 0;
    return IsMissing(::GetLastError()) ? 0 : ::GetLastError();
}

DWORD ReplaceIniValues(const char* path, const char* section, const std::vector<INIWRITE>& writes)
{
    std::string bytes;
    DWORD error = ReadForReplacing(path, bytes);
    if (error)
        return error;
    const std::string copy = std::string(path) + ".new";
    error = WriteNewFile(copy, bytes);
    if (!error)
        error = WriteValues(copy, section, writes);
    if (!error
        && !::MoveFileExA(copy.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        error = ::GetLastError();
    if (error)
        ::DeleteFileA(copy.c_str());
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
        return "Another copy of the program kept the file busy.";
    default:
        break;
    }
    char text[512];
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                    nullptr, error, 0, text, sizeof text, nullptr);
    while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r'))
        --length;
    if (length > 0)
        return std::string(text, length);
    std::snprintf(text, sizeof text, "System error %lu.", error);
    return text;
}
