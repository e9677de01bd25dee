// Rendering typed values as text.
#include "dlglab/dxdatobj.h"

#include <cstdio>
#include <cstring>

void value_str(tdata_type type, const void* value, int16_t length, char* destination)
{
    switch (type) {
    case tdata_string:
    case tdata_file_name:
        if (length < 1) {
            // No room for a character: the text is empty.
            destination[0] = '\0';
            return;
        }
        std::strncpy(destination, static_cast<const char*>(value), length);
        destination[length - 1] = '\0';
        return;
    case tdata_rgb_color: {
        const uint32_t color = *static_cast<const uint32_t*>(value);
        std::snprintf(destination, 80, "RGB(%hu,%hu,%hu)",
                      static_cast<unsigned short>(color & 0xFF),
                      static_cast<unsigned short>((color >> 8) & 0xFF),
                      static_cast<unsigned short>((color >> 16) & 0xFF));
        return;
    }
    default:
        destination[0] = '\0';
        return;
    }
}

void build_display_str(tdata_type type, const char* name, const void* value, int16_t value_length,
                       int16_t length, char* destination)
{
    if (length < 1)
        return;
    // A value longer than the 80-character work area is cut to fit it.
    char value_text[80];
    value_str(type, value, value_length < 80 ? value_length : 80, value_text);
    char line[256];
    std::snprintf(line, sizeof line, "%s: %s", name, value_text);
    const size_t kept = length > 2 ? static_cast<size_t>(length - 2) : 0;
    std::strncpy(destination, line, kept);
    destination[kept] = '\0';
}

const char* ttyped_data_obj::get_display_str(int16_t length)
{
    // display_str has room for length 81 at most.
    build_display_str(type, name, data, static_cast<int16_t>(len), length < 81 ? length : 81,
                      display_str);
    return display_str;
}
