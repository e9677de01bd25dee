/*
 * Writes a repair copy beside an INI file that is about to be overwritten in place, and later uses
 * a copy left behind to finish or undo the save. The order for a save is WriteJournal,
 * WriteInPlace, then DropJournal, or RevertJournal when the write failed. On a later pass
 * DrawnFilesBeside lists the copies and CompleteLeftSaves runs them through Apply, whose verdict
 * decides whether a copy is deleted, renamed or left alone. Both sides share the header layout
 * that EachField fixes, and files are tied to their copies by volume and file index, not by path.
 */
#include "tabform/profile/inijournal_win.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "tabform/profile/inicut.h"
#include "tabform/profile/privatefile_win.h"
#include "tabform/profile/sha256.h"
#include "tabform/text/widepath_win.h"

namespace {

const char TAG[] = ".~tabform-";
const std::size_t DIGITS = 16;
// A kept copy's name is 12 characters longer than a drawn one, so IsDrawnName with an empty suffix
// rejects it and it is not applied again by a later pass.
const char KEPT_SUFFIX[] = ".not-applied";
// Exactly 16 characters with no terminating zero, so that sizeof MAGIC is the length stored in the
// file.
const char MAGIC[16] = {'T', 'A', 'B', 'F', 'O', 'R', 'M', ' ',
                        'r', 'e', 'p', 'a', 'i', 'r', ' ', '2'};
// Bit in the header's flags: the next pass puts back the old bytes instead of completing the new
// ones.
const uint32_t REVERT = 1;

struct JOURNALHEAD {
    uint32_t volume = 0;
    uint32_t indexHigh = 0;
    uint32_t indexLow = 0;
    uint32_t flags = 0;
    uint64_t beforeLength = 0;
    uint64_t afterLength = 0;
    SHA256DIGEST beforeDigest = {};
    SHA256DIGEST afterDigest = {};
};

// Offset of the flags for RevertJournal: 16 bytes of magic and three 4-byte fields before it give
// 28. It must move along with any change to the field order in EachField.
const std::size_t FLAGS_AT = sizeof MAGIC + 3 * sizeof(uint32_t);
// 16 + 16 + 16 + 64 = 112 bytes; the body, old bytes first and new bytes after them, starts here.
const std::size_t HEAD_SIZE = sizeof MAGIC + 4 * sizeof(uint32_t) + 2 * sizeof(uint64_t) + 2 * 32;

// Fills only the three identity fields and leaves the rest of the header as it was.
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

// Calls `visit` with each field of the header after its magic, in the
// order they are written.
template <typename HEAD, typename VISIT>
void EachField(HEAD& head, VISIT visit)
{
    visit(head.volume);
    visit(head.indexHigh);
    visit(head.indexLow);
    visit(head.flags);
    visit(head.beforeLength);
    visit(head.afterLength);
    visit(head.beforeDigest);
    visit(head.afterDigest);
}

// Fields are appended one at a time, in the machine's own byte order, so padding in the struct
// could not reach the file.
std::string HeadBytes(const JOURNALHEAD& head)
{
    std::string bytes(MAGIC, sizeof MAGIC);
    EachField(head, [&](const auto& field) {
        bytes.append(reinterpret_cast<const char*>(&field), sizeof field);
    });
    return bytes;
}

// False when `bytes` (HEAD_SIZE of them) are no header of a repair copy.
bool ParseHead(const std::string& bytes, JOURNALHEAD& head)
{
    // The size check comes first: it keeps the copying below inside `bytes` when the copy was
    // shorter than a header.
    if (bytes.size() != HEAD_SIZE || std::memcmp(bytes.data(), MAGIC, sizeof MAGIC) != 0)
        return false;
    const char* at = bytes.data() + sizeof MAGIC;
    EachField(head, [&](auto& field) {
        std::memcpy(&field, at, sizeof field);
        at += sizeof field;
    });
    return true;
}

// A copy cut short before its header was whole holds nothing but the
// start of the header (often nothing at all).
bool IsHeadCutShort(const std::string& bytes)
{
    // With 5 bytes only those 5 are compared with the magic, with 40 bytes the full 16, and an
    // empty copy passes with nothing compared. A short file that starts differently is not taken
    // for a repair copy.
    return bytes.size() < HEAD_SIZE
           && std::memcmp(bytes.data(), MAGIC, std::min(bytes.size(), sizeof MAGIC)) == 0;
}

// 64 bits that no two saves share: the moment, the process and thread,
// and an address of this run, mixed (splitmix64).
uint64_t DrawNumber()
{
    // Counts the draws of this run, so that two draws within one tick of the counter still start
    // from different numbers.
    static uint64_t drawn = 0;
    LARGE_INTEGER counter;
    ::QueryPerformanceCounter(&counter);
    uint64_t x = static_cast<uint64_t>(counter.QuadPart) ^ (uint64_t{::GetCurrentProcessId()} << 32)
                 ^ ::GetCurrentThreadId() ^ reinterpret_cast<uintptr_t>(&drawn) ^ ++drawn * 0x9E37u;
    // These steps are one-to-one on 64 bits: they spread the differences over all digits but
    // cannot make two different inputs equal.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

DWORD WriteAll(HANDLE file, const std::string& bytes)
{
    const char* at = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // WriteFile takes a 32-bit length, so at most 1 GiB goes out per call; the loop also
        // carries on after a partial write.
        const DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
        DWORD written = 0;
        if (!::WriteFile(file, at, chunk, &written, nullptr))
            return ::GetLastError();
        // A write that succeeds without storing anything would otherwise repeat forever.
        if (written == 0)
            return ERROR_DISK_FULL;
        at += written;
        left -= written;
    }
    return 0;
}

DWORD Seek(HANDLE file, uint64_t offset)
{
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(offset);
    return ::SetFilePointerEx(file, at, nullptr, FILE_BEGIN) ? 0 : ::GetLastError();
}

// `length` bytes of `file` from `offset`; fewer where the file ends.
DWORD ReadPart(HANDLE file, uint64_t offset, uint64_t length, std::string& bytes)
{
    bytes.clear();
    if (DWORD error = Seek(file, offset))
        return error;
    char block[65536];
    while (bytes.size() < length) {
        const uint64_t left = length - bytes.size();
        DWORD read = 0;
        if (!::ReadFile(file, block, left < sizeof block ? static_cast<DWORD>(left) : sizeof block,
                        &read, nullptr))
            return ::GetLastError();
        // The end of the file is no error here: asking for 112 bytes of a 40-byte file gives 40
        // bytes and 0. Callers have to check the size they got.
        if (read == 0)
            break;
        bytes.append(block, read);
    }
    return 0;
}

// Needs a handle opened with DELETE access. The file is only marked here and goes once its handles
// are closed, so each caller closes its handle next.
void Delete(HANDLE file)
{
    FILE_DISPOSITION_INFO disposition = {TRUE};
    ::SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition);
}

// The folder part of `path` with its separator ("" for a bare name).
std::string FolderOf(const std::string& path)
{
    // The colon counts as a separator for drive-relative paths: "C:a.ini" gives "C:" and leaves
    // "a.ini" as the name.
    const std::size_t cut = path.find_last_of("\\/:");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

std::string NameOf(const std::string& path)
{
    return path.substr(FolderOf(path).size());
}

// The INI's name, the tag, exactly 16 lowercase hexadecimal digits and `suffix`.
bool IsDrawnName(const std::string& name, const char* iniPath, const char* suffix)
{
    const std::string start = NameOf(iniPath) + TAG;
    const std::size_t suffixLength = std::strlen(suffix);
    // The length is compared first, which keeps the substr calls in range. For "a.ini" and no
    // suffix it must be 5 + 10 + 16 = 31. Name and suffix match in any letter case, the digits
    // only in lowercase, as DrawnPathBeside writes them.
    if (name.size() != start.size() + DIGITS + suffixLength
        || lstrcmpiA(name.substr(0, start.size()).c_str(), start.c_str()) != 0
        || lstrcmpiA(name.substr(start.size() + DIGITS).c_str(), suffix) != 0)
        return false;
    for (std::size_t i = start.size(); i < start.size() + DIGITS; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))
            || std::isupper(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

std::wstring FinalPath(HANDLE handle)
{
    wchar_t path[4096];
    const DWORD length = ::GetFinalPathNameByHandleW(handle, path, 4096, 0);
    // When the buffer is too small the call returns the size it needs, which is 4096 or more here;
    // that and a failure both give an empty path, which IsFileItself takes as no match.
    return length > 0 && length < 4096 ? std::wstring(path, length) : std::wstring();
}

// The sizes must be checked before the digests, as the second digest starts at beforeLength within
// `body`. The flags are not covered by either digest, which lets RevertJournal change them
// afterwards.
bool IsWholeBody(const std::string& body, const JOURNALHEAD& head)
{
    return body.size() == head.beforeLength + head.afterLength
           && Sha256(body.data(), head.beforeLength) == head.beforeDigest
           && Sha256(body.data() + head.beforeLength, head.afterLength) == head.afterDigest;
}

// Keeps the copy at `copyPath` under a name that says it was not applied.
void KeepUnapplied(const std::string& copyPath, std::vector<std::string>& kept)
{
    const std::string keptPath = copyPath + KEPT_SUFFIX;
    // Without a replace flag the move fails when the kept name exists, so an earlier kept copy is
    // not overwritten; the copy then stays under its drawn name and is not reported.
    if (::MoveFileExW(WidePath(copyPath.c_str()).c_str(), WidePath(keptPath.c_str()).c_str(), 0))
        kept.push_back(keptPath);
}

// What CompleteLeftSave does with the copy: OTHERS leaves it in place, also after an error so that
// a later pass can try again; DONE and CUT_SHORT delete it; UNFIT renames it for the user to find.
enum class LEFTCOPY { OTHERS, DONE, CUT_SHORT, UNFIT };

// What the copy `copy` (opened, trusted) tells of `ini`, with the file
// written where it holds a cut of the copy's save.
LEFTCOPY Apply(HANDLE copy, HANDLE ini, const JOURNALHEAD& iniHead, DWORD& error)
{
    std::string headBytes;
    JOURNALHEAD head;
    if ((error = ReadPart(copy, 0, HEAD_SIZE, headBytes)) != 0)
        return LEFTCOPY::OTHERS;
    // Has to come before ParseHead, which also fails on a short header and would leave the remnant
    // lying there as a file of others.
    if (IsHeadCutShort(headBytes))
        return LEFTCOPY::CUT_SHORT;
    if (!ParseHead(headBytes, head) || !SameFile(head, iniHead))
        return LEFTCOPY::OTHERS;
    LARGE_INTEGER size;
    if (!::GetFileSizeEx(copy, &size))
        return LEFTCOPY::OTHERS;
    // Cannot wrap below zero: ParseHead has just accepted a full header of HEAD_SIZE bytes.
    const uint64_t bodySize = static_cast<uint64_t>(size.QuadPart) - HEAD_SIZE;
    // Shorter than its header says: cut short while it was written, before
    // the file was touched.  Longer: no copy of this program's.
    if (head.beforeLength > bodySize || head.afterLength > bodySize - head.beforeLength)
        return LEFTCOPY::CUT_SHORT;
    if (head.beforeLength + head.afterLength != bodySize)
        return LEFTCOPY::OTHERS;
    std::string body, file;
    if ((error = ReadPart(copy, HEAD_SIZE, bodySize, body)) != 0)
        return LEFTCOPY::OTHERS;
    if (!IsWholeBody(body, head))
        return LEFTCOPY::UNFIT;
    if ((error = ReadWhole(ini, file)) != 0)
        return LEFTCOPY::OTHERS;
    const std::string before = body.substr(0, head.beforeLength);
    const std::string after = body.substr(head.beforeLength);
    // A marked copy leads back to the old bytes, an unmarked one forward to the new ones.
    const std::string& target = (head.flags & REVERT) ? before : after;
    // The save, or its undoing, had already reached its end and only the copy was left over, so
    // nothing is written.
    if (file == target)
        return LEFTCOPY::DONE;
    // Anything else in the file means it was changed since; writing the target would destroy that
    // change.
    if (!IsCutOfSave(file, before, after))
        return LEFTCOPY::UNFIT;
    error = WriteInPlace(ini, target);
    return error ? LEFTCOPY::OTHERS : LEFTCOPY::DONE;
}

DWORD CompleteLeftSave(const std::string& copyPath, HANDLE ini, const JOURNALHEAD& iniHead,
                       std::vector<std::string>& kept)
{
    // Sharing without FILE_SHARE_WRITE makes the open fail while another handle can write the
    // copy, and keeps writers out while it is read. A copy that cannot be opened is passed over
    // without an error.
    HANDLE copy = ::CreateFileW(WidePath(copyPath.c_str()).c_str(), GENERIC_READ | DELETE,
                                FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (copy == INVALID_HANDLE_VALUE)
        return 0;
    DWORD error = 0;
    LEFTCOPY found = LEFTCOPY::OTHERS;
    // Both checks come before any byte of the copy is read, since its content may be written into
    // the INI.
    if (IsFileItself(copy, copyPath) && IsTrustedBeside(copy, ini))
        found = Apply(copy, ini, iniHead, error);
    if (found == LEFTCOPY::DONE || found == LEFTCOPY::CUT_SHORT)
        Delete(copy);
    ::CloseHandle(copy);
    if (found == LEFTCOPY::UNFIT)
        KeepUnapplied(copyPath, kept);
    return error;
}

}  // namespace

std::string DrawnPathBeside(const char* iniPath, const char* suffix)
{
    char digits[DIGITS + 1];
    // Zero padding keeps small numbers at 16 digits, the length IsDrawnName insists on; the array
    // has one more place for the terminator.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(DrawNumber()));
    return std::string(iniPath) + TAG + digits + suffix;
}

std::vector<std::vector<std::string>> DrawnFilesBeside(const char* iniPath,
                                                       const std::vector<const char*>& suffixes)
{
    std::vector<std::vector<std::string>> paths(suffixes.size());
    WIN32_FIND_DATAW found;
    // The pattern is only a first sieve: it also finds names with other endings, which IsDrawnName
    // sorts out below.
    const std::wstring pattern = WidePath((std::string(iniPath) + TAG + "*").c_str());
    HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return paths;  // none, or a folder that cannot be listed
    do {
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))
            continue;
        const std::string name = Utf8Text(found.cFileName, lstrlenW(found.cFileName));
        for (std::size_t i = 0; i < suffixes.size(); ++i)
            if (IsDrawnName(name, iniPath, suffixes[i]))
                paths[i].push_back(FolderOf(iniPath) + name);
    } while (::FindNextFileW(search, &found));
    ::FindClose(search);
    return paths;
}

// Compares the path the system reports for the open handle with the folder's own reported path
// plus the name. Links among the parent folders resolve alike on both sides and do no harm; a link
// at the name itself leads to a different path. Any failure counts as false.
bool IsFileItself(HANDLE file, const std::string& path)
{
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFile open a folder; no access rights are
    // needed to ask for its path.
    HANDLE folder = ::CreateFileW(WidePath(FolderOf(path).c_str()).c_str(), 0,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    std::wstring expected = FinalPath(folder);
    ::CloseHandle(folder);
    if (expected.empty())
        return false;
    // A drive's root already ends in a backslash, other folders do not.
    if (expected.back() != L'\\')
        expected += L'\\';
    const std::string name = NameOf(path);
    expected += WidePath(name.c_str());
    const std::wstring found = FinalPath(file);
    return !found.empty() && lstrcmpiW(found.c_str(), expected.c_str()) == 0;
}

bool RemoveFileItself(const std::string& path)
{
    // The file is checked and deleted through the same handle, so another file put under that name
    // in between is not hit.
    HANDLE file =
        ::CreateFileW(WidePath(path.c_str()).c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool itself = IsFileItself(file, path);
    if (itself)
        Delete(file);
    ::CloseHandle(file);
    return itself;
}

DWORD ReadWhole(HANDLE file, std::string& bytes)
{
    bytes.clear();
    if (DWORD error = Seek(file, 0))
        return error;
    char block[65536];
    for (DWORD read = 0;; bytes.append(block, read)) {
        if (!::ReadFile(file, block, sizeof block, &read, nullptr))
            return ::GetLastError();
        if (read == 0)
            return 0;
    }
}

// The first failing step ends the work and may leave the file partly written, which is why the
// repair copy has to be flushed before this is called.
DWORD WriteInPlace(HANDLE file, const std::string& bytes)
{
    DWORD error = Seek(file, 0);
    if (!error)
        error = WriteAll(file, bytes);
    // Cuts at the current position, right after the last byte written: 80 bytes over a file of 100
    // leave the old last 20 until this call.
    if (!error && !::SetEndOfFile(file))
        error = ::GetLastError();
    if (!error && !::FlushFileBuffers(file))
        error = ::GetLastError();
    return error;
}

DWORD WriteJournal(const char* iniPath, HANDLE ini, const std::string& before,
                   const std::string& after, HANDLE& journal)
{
    journal = INVALID_HANDLE_VALUE;
    JOURNALHEAD head;
    if (!Identify(ini, head))
        return ::GetLastError();
    head.beforeLength = before.size();
    head.afterLength = after.size();
    head.beforeDigest = Sha256(before.data(), before.size());
    head.afterDigest = Sha256(after.data(), after.size());
    // A drawn name that is taken is drawn again.
    for (int tries = 0; journal == INVALID_HANDLE_VALUE; ++tries) {
        journal =
            CreatePrivateFile(DrawnPathBeside(iniPath, ""), GENERIC_READ | GENERIC_WRITE | DELETE);
        // Only a taken name is worth another draw, and the tenth failure in a row is final; other
        // errors return at once.
        if (journal == INVALID_HANDLE_VALUE && (::GetLastError() != ERROR_FILE_EXISTS || tries > 8))
            return ::GetLastError();
    }
    // One write: a copy cut short still begins with its header.
    DWORD error = WriteAll(journal, HeadBytes(head) + before + after);
    // The copy must be on the disk before the caller touches the INI, or a machine going down
    // could leave a cut file with nothing to repair it.
    if (!error && !::FlushFileBuffers(journal))
        error = ::GetLastError();
    if (error) {
        DropJournal(journal);
        // The caller gets no closed handle back: DropJournal and RevertJournal both do nothing
        // with this value.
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

void RevertJournal(HANDLE journal)
{
    if (journal == INVALID_HANDLE_VALUE)
        return;
    const uint32_t flags = REVERT;
    DWORD written = 0;
    // Overwrites just the four flag bytes and flushes them; header identity, lengths and digests
    // stay valid.
    const bool marked = Seek(journal, FLAGS_AT) == 0
                        && ::WriteFile(journal, &flags, sizeof flags, &written, nullptr)
                        && written == sizeof flags && ::FlushFileBuffers(journal);
    if (marked)
        ::CloseHandle(journal);
    else
        DropJournal(journal);
}

DWORD CompleteLeftSaves(HANDLE ini, const std::vector<std::string>& copies,
                        std::vector<std::string>& kept)
{
    // The file is identified only when a copy is there to match it: that
    // costs Wine a request to its mount manager.
    JOURNALHEAD iniHead;
    // When the file cannot be identified no copy can be matched to it, and all are left as they
    // are without an error.
    if (copies.empty() || !Identify(ini, iniHead))
        return 0;
    DWORD error = 0;
    for (const std::string& copy : copies)
        if (!error)
            error = CompleteLeftSave(copy, ini, iniHead, kept);
    return error;
}
