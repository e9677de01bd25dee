/*
 * Keeps a second copy of an INI's new bytes beside it while a save is under way, and plays a copy
 * that was left behind into the INI later. WriteJournal puts the INI's identity, the length and
 * the checksum in front of the bytes; CompleteLeftSaves finds copies by name, but lets only their
 * content decide what is written or removed. The order carries the guarantee: the copy is flushed
 * before WriteInPlace touches the INI, and goes only once the INI itself is flushed. Work is done
 * through open handles, so a name that changes hands midway does no harm.
 */
#include "tabform/profile/inijournal_win.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tabform/text/widepath_win.h"

namespace {

const char JOURNAL_TAG[] = ".~tabform-";
// Fifteen characters and the terminating zero fill the 16 bytes, so the header is 16 + 5 * 4 = 36
// bytes long.
const char MAGIC[16] = "TABFORM journal";
const std::size_t HEAD_SIZE = sizeof MAGIC + 5 * sizeof(uint32_t);

struct JOURNALHEAD {
    uint32_t volume = 0;
    uint32_t indexHigh = 0;
    uint32_t indexLow = 0;
    uint32_t length = 0;
    uint32_t checksum = 0;
};

// FNV-1a.
uint32_t Checksum(const char* bytes, std::size_t length)
{
    uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
    return hash;
}

// Fills only the three identity fields, which stay the same by whatever path the file was opened;
// length and checksum are left to the caller.
bool Identify(HANDLE file, JOURNALHEAD& head)
{
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(file, &info))
        return false;
    head.volume = info.dwVolumeSerialNumber;
    head.indexHigh = info.nFileIndexHigh;
    head.indexLow = info.nFileIndexLow;
    return true;
}

bool SameFile(const JOURNALHEAD& a, const JOURNALHEAD& b)
{
    return a.volume == b.volume && a.indexHigh == b.indexHigh && a.indexLow == b.indexLow;
}

std::string HeadBytes(const JOURNALHEAD& head)
{
    // ParseHead reads the fields back by position, so both must change together.
    const uint32_t fields[] = {head.volume, head.indexHigh, head.indexLow, head.length,
                               head.checksum};
    std::string bytes(MAGIC, sizeof MAGIC);
    bytes.append(reinterpret_cast<const char*>(fields), sizeof fields);
    return bytes;
}

// False when `bytes` begins with no header of a checked copy.
bool ParseHead(const std::string& bytes, JOURNALHEAD& head)
{
    if (bytes.size() < HEAD_SIZE || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
        return false;
    uint32_t fields[5];
    std::memcpy(fields, bytes.data() + sizeof MAGIC, sizeof fields);
    head.volume = fields[0];
    head.indexHigh = fields[1];
    head.indexLow = fields[2];
    head.length = fields[3];
    head.checksum = fields[4];
    return true;
}

// A copy cut short before its header was whole holds nothing but the
// start of the header (often nothing at all): no file of anyone's.
bool IsHeadCutShort(const std::string& bytes)
{
    // An empty file passes, since comparing zero bytes finds no difference.
    return bytes.size() < HEAD_SIZE
           && std::memcmp(bytes.data(), MAGIC, std::min(bytes.size(), sizeof MAGIC)) == 0
           && (bytes.size() <= sizeof MAGIC);
}

bool IsWhole(const std::string& bytes, const JOURNALHEAD& head)
{
    // The size is compared first, so the checksum never runs past the end of a short copy: a
    // header giving 100 bytes needs a file of exactly 136.
    return bytes.size() == HEAD_SIZE + head.length
           && Checksum(bytes.data() + HEAD_SIZE, head.length) == head.checksum;
}

// 64 bits that no two saves share: the moment, the process and thread,
// and an address of this run, mixed (splitmix64).
uint64_t DrawNumber()
{
    static uint64_t drawn = 0;
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    // The counter `drawn` changes with each call, so two draws within one tick of the clock still
    // start from different values.
    uint64_t x = static_cast<uint64_t>(counter.QuadPart) ^ (uint64_t{::GetCurrentProcessId()} << 32)
                 ^ ::GetCurrentThreadId() ^ reinterpret_cast<uintptr_t>(&drawn) ^ ++drawn * 0x9E37u;
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::string JournalPath(const char* iniPath)
{
    char digits[17];
    // Zero padding keeps the length at 16 digits, which IsJournalName insists on: 0xab becomes
    // 00000000000000ab.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(DrawNumber()));
    return std::string(iniPath) + JOURNAL_TAG + digits;
}

DWORD WriteAll(HANDLE file, const std::string& bytes)
{
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // WriteFile takes a 32-bit count, so longer data goes out in pieces of at most 1 GB.
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(file, at, chunk, &written, nullptr))
            return ::GetLastError();
        // A write that succeeds with nothing written would otherwise keep this loop going forever.
        if (written == 0)
            return ERROR_DISK_FULL;
        at += written;
        left -= written;
    }
    return 0;
}

// Reads and writes here move the handle's one file position, so ReadWhole and WriteInPlace each
// start by setting it back.
DWORD Rewind(HANDLE file)
{
    LARGE_INTEGER start = {};
    return ::SetFilePointerEx(file, start, nullptr, FILE_BEGIN) ? 0 : ::GetLastError();
}

// Only marks the file; it disappears when its handles are closed. The handle must have been opened
// with DELETE access.
void Delete(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition = {TRUE};
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// The folder part of `path` with its separator ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string NameOf(const std::string& path)
{
    return path.substr(FolderOf(path).size());
}

// The INI's name, the tag and exactly 16 lowercase hexadecimal digits.
bool IsJournalName(const std::string& name, const char* iniPath)
{
    // For "a.ini" the start has 5 + 10 characters, so only names of 31 pass. The start is compared
    // without regard to case, as the folder may spell the name differently from the path given.
    const std::string start = NameOf(iniPath) + JOURNAL_TAG;
    if (name.size() != start.size() + 16
        || lstrcmpiA(name.substr(0, start.size()).c_str(), start.c_str()) != 0)
        return false;
    for (std::size_t i = start.size(); i < name.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))
            || std::isupper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

// Collects the names and closes the search before anything is removed, so deletions cannot disturb
// the listing.
std::vector<std::string> LeftCopies(const char* iniPath)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAW found;
    const std::wstring pattern = WidePath((std::string(iniPath) + JOURNAL_TAG + "*").c_str());
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;  // none, or a folder that cannot be listed
    do {
        // In this loop `continue` goes on to FindNextFileW, so skipped entries do not stall it.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        const std::string name = Utf8Text(found.cFileName, lstrlenW(found.cFileName));
        if (IsJournalName(name, iniPath))
            names.push_back(FolderOf(iniPath) + name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return names;
}

std::wstring FinalPath(HANDLE handle)
{
    wchar_t path[4096];
    const DWORD length = ::GetFinalPathNameByHandleW(handle, path, 4096, 0);
    // When the buffer is too small the call returns the size it needs, which is no length of a
    // path; that and failure both give an empty string.
    return length > 0 && length < 4096 ? std::wstring(path, length) : std::wstring();
}

// True when `copy` was opened as the file it is, in the folder of
// `copyPath`, not through a link to a file elsewhere (which Wine follows
// even when asked not to).
bool IsFileItself(HANDLE copy, const std::string& copyPath)
{
    HANDLE folder = ::CreateFileW(WidePath(FolderOf(copyPath).c_str()).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    // The folder is resolved too, so a link higher up in the path changes both sides alike and
    // only a link at the last name makes them differ.
    std::wstring expected = FinalPath(folder);
    ::CloseHandle(folder);
    if (expected.empty())
        return false;
    // A drive's root already ends in a backslash, other folders do not.
    if (expected.back() != L'\\')
        expected += L'\\';
    const std::string name = NameOf(copyPath);
    expected += WidePath(name.c_str());
    const std::wstring found = FinalPath(copy);
    return !found.empty() && lstrcmpiW(found.c_str(), expected.c_str()) == 0;
}

// Completes the save that the file `copyPath` tells of, if it is a
// checked copy of `ini`, and removes it.
DWORD CompleteLeftSave(const std::string& copyPath, HANDLE ini, const JOURNALHEAD& iniHead)
{
    // Sharing no writing makes this fail while another handle has the copy open for writing, so a
    // copy still in use is passed over.
    HANDLE copy = ::CreateFileW(WidePath(copyPath.c_str()).c_str(), GENERIC_READ | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (copy == INVALID_HANDLE_VALUE)
        return 0;
    std::string bytes;
    JOURNALHEAD head;
    DWORD error = 0;
    if (!IsFileItself(copy, copyPath) || ReadWhole(copy, bytes) != 0) {
    } else if (ParseHead(bytes, head)) {
        // A copy of this INI that is not whole is not played back, only removed below.
        if (SameFile(head, iniHead) && IsWhole(bytes, head))
            error = WriteInPlace(ini, bytes.substr(HEAD_SIZE));
        // After a failed write the copy stays, so a later pass can try again.
        if (!error && SameFile(head, iniHead))
            Delete(copy);
    } else if (IsHeadCutShort(bytes)) {
        Delete(copy);
    }
    ::CloseHandle(copy);
    return error;
}

}  // namespace

bool RemoveFileItself(const std::string& path)
{
    HANDLE file =
        ::CreateFileW(WidePath(path.c_str()).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Check and removal use the same handle, so the file removed is the one that was checked.
    const bool itself = IsFileItself(file, path);
    if (itself)
        Delete(file);
    ::CloseHandle(file);
    return itself;
}

DWORD ReadWhole(HANDLE file, std::string& bytes)
{
    bytes.clear();
    if (DWORD error = Rewind(file))
        return error;
    char block[65536];
    // The append is the loop's step and so runs after each read that brought something; a read of
    // zero bytes is the end of the file.
    for (DWORD read = 0;; bytes.append(block, read)) {
        if (!::ReadFile(file, block, sizeof block, &read, nullptr))
            return ::GetLastError();
        if (read == 0)
            return 0;
    }
}

DWORD WriteInPlace(HANDLE file, const std::string& bytes)
{
    DWORD error = Rewind(file);
    if (!error)
        error = WriteAll(file, bytes);
    // Cuts off what is left of longer old content: 60 bytes written over 100 leave a tail of 40 to
    // drop.
    if (!error && !::SetEndOfFile(file))
        error = ::GetLastError();
    if (!error && !::FlushFileBuffers(file))
        error = ::GetLastError();
    return error;
}

DWORD WriteJournal(const char* iniPath, HANDLE ini, const std::string& bytes, HANDLE& journal)
{
    journal = INVALID_HANDLE_VALUE;
    JOURNALHEAD head;
    if (!Identify(ini, head))
        return ::GetLastError();
    // Counts the INI's bytes alone, without the header.
    head.length = static_cast<uint32_t>(bytes.size());
    head.checksum = Checksum(bytes.data(), bytes.size());
    // A drawn name that is taken is drawn again.
    for (int tries = 0; journal == INVALID_HANDLE_VALUE; ++tries) {
        // Share mode 0 keeps others from opening the copy while this handle lives, and DELETE
        // access is what lets DropJournal remove it.
        journal = ::CreateFileW(WidePath(JournalPath(iniPath).c_str()).c_str(),
                                GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
        // Only a taken name is worth another draw; the tenth one taken in a row ends the attempt.
        if (journal == INVALID_HANDLE_VALUE && (::GetLastError() != ERROR_FILE_EXISTS || tries > 8))
            return ::GetLastError();
    }
    // One write: a copy cut short still begins with its header.
    DWORD error = WriteAll(journal, HeadBytes(head) + bytes);
    if (!error && !::FlushFileBuffers(journal))
        error = ::GetLastError();
    if (error) {
        DropJournal(journal);
        // The handle is closed by now, and with this value a later DropJournal by the caller does
        // nothing.
        journal = INVALID_HANDLE_VALUE;
    }
    return error;
}

void DropJournal(HANDLE journal)
{
    if (journal == INVALID_HANDLE_VALUE)
        return;
    Delete(journal);
    ::CloseHandle(journal);
}

DWORD CompleteLeftSaves(const char* iniPath, HANDLE ini)
{
    JOURNALHEAD iniHead;
    if (!Identify(ini, iniHead))
        return 0;
    DWORD error = 0;
    // After the first error the remaining copies are neither opened nor removed.
    for (const std::string& copy : LeftCopies(iniPath))
        if (!error)
            error = CompleteLeftSave(copy, ini, iniHead);
    return error;
}
