// Typed data objects: the description of one value that lives elsewhere,
// its display line ("name: value") and the editor that fits its type.
#ifndef DLGLAB_LIB_DXDATOBJ_H
#define DLGLAB_LIB_DXDATOBJ_H

#include <cstdint>

// Quoted: installed, the file beside this header (dlglab/win16/); in the
// source tree, the one under the source root.
#include "win16/handles.h"

enum tdata_type : int16_t {
    tdata_string = 0,     // terminated text in a character array
    tdata_file_name = 1,  // terminated path in a character array
    tdata_rgb_color = 2,  // 32-bit RGB colour, red in the lowest byte
};

// The value as text: a text value cut to length - 1 characters, a colour
// as "RGB(r,g,b)", any other type empty.  destination holds at least
// length characters (80 for a colour).
void value_str(tdata_type type, const void* value, int16_t length, char* destination);

// "name: value" cut to length - 2 characters into destination, which holds
// at least length - 1 characters.
void build_display_str(tdata_type type, const char* name, const void* value, int16_t value_length,
                       int16_t length, char* destination);

struct tdata_obj {
    tdata_obj(const char* name, void* data, int16_t id) : data(data), name(name), id(id) {}

    void* data;        // where the value lives; the creator's
    const char* name;  // borrowed
    int16_t id;        // the creator's number; the library never reads it
};

class ttyped_data_obj final : public tdata_obj {
public:
    ttyped_data_obj(const char* name, void* data, tdata_type type, uint16_t length,
                    const char* file_pattern, int16_t id)
        : tdata_obj(name, data, id), type(type), len(length > 80 ? 80 : length),
          file_pattern(file_pattern)
    {
        build_display_str(type, name, data, static_cast<int16_t>(len), 80, display_str);
    }

    // The display line rebuilt from the value as it is now.
    virtual const char* get_display_str(int16_t length);
    // Runs the type's editor over the value (owned by parent), then
    // returns the rebuilt display line, whether or not the user confirmed.
    virtual const char* get_new_value(HWND parent, int16_t length);

    char display_str[81] = {};
    tdata_type type;
    uint16_t len;              // size of a text value's array, at most 80
    const char* file_pattern;  // such as "*.DAT"; borrowed
};

#endif
