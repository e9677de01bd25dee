#include "tests/template/resfile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

const uint16_t RT_DIALOG_TYPE = 5;

RESBYTES ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return RESBYTES(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A cursor over the file's bytes; reads past the end clear ok.
struct CURSOR {
    const RESBYTES& bytes;
    size_t pos;
    bool ok;

    bool Has(size_t count) const { return ok && bytes.size() - pos >= count; }

    uint32_t Little(size_t count)
    {
        if (!Has(count)) {
            ok = false;
            return 0;
        }
        uint32_t value = 0;
        for (size_t i = 0; i < count; ++i)
            value |= static_cast<uint32_t>(bytes[pos + i]) << (8 * i);
        pos += count;
        return value;
    }

    // A type or name: the ordinal, or -1 for a string (skipped).  A string
    // ends with a 0 character of charSize bytes; an ordinal starts with
    // charSize bytes of 0xFF.
    long NameOrOrdinal(size_t charSize)
    {
        const uint32_t mark = charSize == 1 ? 0xFF : 0xFFFF;
        if (!Has(charSize)) {
            ok = false;
            return -1;
        }
        if (Little(charSize) == mark)
            return static_cast<long>(Little(2));
        pos -= charSize;
        while (ok && Little(charSize) != 0) {
        }
        return -1;
    }
};

// One resource of the file: its type and name (ordinals, or -1 for strings),
// where its data lies and where the next resource starts.
struct ENTRY {
    long type, name;
    size_t data, size, next;
};

// A 16-bit entry: type, name, WORD memory flags, DWORD size, data.  wrc
// writes an extra 12-byte header with a size of 4 before each dialog's real
// header; an entry whose data starts with a header for the same resource is
// that one and is stepped over.
bool ReadEntry16(CURSOR& at, ENTRY& entry)
{
    const size_t start = at.pos;
    entry.type = at.NameOrOrdinal(1);
    entry.name = at.NameOrOrdinal(1);
    at.Little(2);
    entry.size = at.Little(4);
    entry.data = at.pos;
    entry.next = entry.data + entry.size;
    if (!at.Has(entry.size))
        return false;
    const size_t identity = entry.data - start - 4;
    const bool repeated =
        entry.size < identity + 4 && at.Has(identity)
        && std::equal(at.bytes.begin() + start, at.bytes.begin() + start + identity,
                      at.bytes.begin() + entry.data);
    if (repeated) {
        entry.type = -1;
        entry.next = entry.data;
    }
    return true;
}

// A Win32 entry: DWORD data size, DWORD header size, type, name (WCHAR),
// the rest of the header, the data; the next entry starts at the next
// DWORD boundary.
bool ReadEntry32(CURSOR& at, ENTRY& entry)
{
    const size_t start = at.pos;
    entry.size = at.Little(4);
    const uint32_t headerSize = at.Little(4);
    entry.type = at.NameOrOrdinal(2);
    entry.name = at.NameOrOrdinal(2);
    at.pos = start;
    if (!at.Has(headerSize) || at.bytes.size() - start - headerSize < entry.size)
        return false;
    entry.data = start + headerSize;
    entry.next = (entry.data + entry.size + 3) & ~static_cast<size_t>(3);
    return true;
}

DIALOGRESOURCES ReadDialogs(const std::string& path, bool (*readEntry)(CURSOR&, ENTRY&))
{
    const RESBYTES bytes = ReadFile(path);
    DIALOGRESOURCES dialogs;
    CURSOR at{bytes, 0, true};
    ENTRY entry;
    while (at.pos < bytes.size() && readEntry(at, entry)) {
        if (entry.type == RT_DIALOG_TYPE && entry.name >= 0)
            dialogs[static_cast<uint16_t>(entry.name)] =
                RESBYTES(bytes.begin() + entry.data, bytes.begin() + entry.data + entry.size);
        at.pos = entry.next;
    }
    return dialogs;
}

}  // namespace

DIALOGRESOURCES ReadDialogs16(const std::string& path)
{
    return ReadDialogs(path, ReadEntry16);
}

DIALOGRESOURCES ReadDialogs32(const std::string& path)
{
    return ReadDialogs(path, ReadEntry32);
}
