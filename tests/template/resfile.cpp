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
        if (Little(charSize) == mark)
            return static_cast<long>(Little(2));
        pos -= charSize;
        while (ok && Little(charSize) != 0) {
        }
        return -1;
    }
};

} // namespace

// Entry: type, name, WORD memory flags, DWORD size, data.  wrc writes an
// extra 12-byte header with a size of 4 before each dialog's real header;
// an entry whose data starts with a header for the same resource is that
// one and is stepped over.
DIALOGRESOURCES ReadDialogs16(const std::string& path)
{
    const RESBYTES bytes = ReadFile(path);
    DIALOGRESOURCES dialogs;
    CURSOR at{ bytes, 0, true };
    while (at.ok && at.pos < bytes.size()) {
        const size_t entry = at.pos;
        const long type = at.NameOrOrdinal(1);
        const long name = at.NameOrOrdinal(1);
        at.Little(2);
        const uint32_t size = at.Little(4);
        const size_t headerSize = at.pos - entry;
        if (!at.Has(size))
            break;
        const size_t identity = headerSize - 4;
        const bool repeated = size < headerSize && at.Has(identity)
            && std::equal(bytes.begin() + entry, bytes.begin() + entry + identity,
                          bytes.begin() + at.pos);
        if (repeated)
            continue;
        if (type == RT_DIALOG_TYPE && name >= 0)
            dialogs[static_cast<uint16_t>(name)] = RESBYTES(bytes.begin() + at.pos, bytes.begin() + at.pos + size);
        at.pos += size;
    }
    return dialogs;
}

// Entry: DWORD data size, DWORD header size, type, name (WCHAR), then the
// rest of the header; the data follows the header, and the next entry
// starts at the next DWORD boundary.
DIALOGRESOURCES ReadDialogs32(const std::string& path)
{
    const RESBYTES bytes = ReadFile(path);
    DIALOGRESOURCES dialogs;
    CURSOR at{ bytes, 0, true };
    while (at.ok && at.pos < bytes.size()) {
        const size_t entry = at.pos;
        const uint32_t dataSize = at.Little(4);
        const uint32_t headerSize = at.Little(4);
        const long type = at.NameOrOrdinal(2);
        const long name = at.NameOrOrdinal(2);
        at.pos = entry;
        if (!at.ok || !at.Has(headerSize) || bytes.size() - entry - headerSize < dataSize)
            break;
        const size_t data = entry + headerSize;
        if (type == RT_DIALOG_TYPE && name >= 0)
            dialogs[static_cast<uint16_t>(name)] = RESBYTES(bytes.begin() + data, bytes.begin() + data + dataSize);
        at.pos = (data + dataSize + 3) & ~static_cast<size_t>(3);
    }
    return dialogs;
}
