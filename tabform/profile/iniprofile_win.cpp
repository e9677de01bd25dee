#include "tabform/profile/iniprofile.h"

#include <cstdio>

#include "tabform/profile/privateprofile.h"

namespace {

// GetString reads with a buffer of 80 characters and doubles it while the
// text may have been cut.  Sizes are signed 16-bit: after 20,480 the next
// doubling would overflow, so the last read uses the largest 16-bit size and
// a longer value comes back cut to its 32,766 characters.
const int16_t FIRST_READ_SIZE = 80;
const int16_t LAST_READ_SIZE = INT16_MAX;

int16_t NextReadSize(int16_t size)
{
    return size > LAST_READ_SIZE / 2 ? LAST_READ_SIZE : static_cast<int16_t>(size * 2);
}

}

INIPROFILE::INIPROFILE(const char* path, const char* section)
    : iniPath(path), section(section ? section : "DEFAULT"), heldDialog(nullptr)
{
}

INIPROFILE::~INIPROFILE()
{
    ReleaseHeldDialog();
}

const char* INIPROFILE::GetString(const char* key, DYNSTR& value)
{
    for (int16_t size = FIRST_READ_SIZE;; size = NextReadSize(size)) {
        DYNSTR buffer(size);
        if (buffer.Size() == 0)  // no buffer: the value ends up empty
            return value.Assign(static_cast<const char*>(nullptr)).Chars();
        int16_t read = PrivateProfile().GetString(section.Chars(), key, value.Chars(),
                                                  buffer.Chars(), size, iniPath.Chars());
        if (read < size - 1 || size == LAST_READ_SIZE)
            return value.Assign(buffer).Chars();
    }
}

int16_t INIPROFILE::WriteString(const char* key, const char* text)
{
    return PrivateProfile().WriteString(section.Chars(), key, text, iniPath.Chars());
}

int16_t INIPROFILE::GetInt(const char* key, int16_t defaultValue)
{
    return PrivateProfile().GetInt(section.Chars(), key, defaultValue, iniPath.Chars());
}

int16_t INIPROFILE::WriteInt(const char* key, int16_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return INIPROFILE::WriteString(key, text);
}
