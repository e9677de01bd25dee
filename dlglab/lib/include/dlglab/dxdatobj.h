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
// length characters (80 for a colour).  No pointer may be null.
void value_str(tdata_type type, const void* value, int16_t length, char* destination);

// "name: value" cut to length - 2 characters into destination, which holds
// at least length - 1 characters.  No pointer may be null.
void build_display_str(tdata_type type, const char* name, const void* value, int16_t value_length,
                       int16_t length, char* destination);

// The name, where the value is and the creator's number.  Base of
// ttyped_data_obj; the library uses it through that class only.
struct tdata_obj {
    tdata_obj(const char* name, void* data, int16_t id) : data(data), name(name), id(id) {}

    void* data;        // where the value lives; the creator's
    const char* name;  // borrowed
    int16_t id;        // the creator's number; the library never reads it
};

// One value that lives elsewhere, described for the data list dialog: its
// display line "name: value" and its editor, by type: the text prompt
// (string_dialog), File Open (get_file_name_dlg), the Colour dialog.
//
// The object owns nothing and has no destructor of its own: it is released
// with a plain delete.  It is final for that reason: with no virtual
// destructor, deleting a derived object through a pointer to this class
// would skip the derived part's destructor.
//
// name and data must not be null and must outlive the object; data points
// to an array of length characters (terminator included) for a text or
// file name, to a COLORREF for a colour.  file_pattern (such as "*.DAT")
// must not be null for a file name; the other types never read it.
class ttyped_data_obj final : public tdata_obj {
public:
    // A length above 80 is taken as 80.
    ttyped_data_obj(const char* name, void* data, tdata_type type, uint16_t length,
                    const char* file_pattern, int16_t id)
        : tdata_obj(name, data, id), type(type), len(length > 80 ? 80 : length),
          file_pattern(file_pattern)
    {
        build_display_str(type, name, data, static_cast<int16_t>(len), 80, display_str);
    }

    // The display line rebuilt from the value as it is now, cut to
    // length - 2 characters (length at most 81; callers pass 80).
    virtual const char* get_display_str(int16_t length);
    // Runs the type's editor over the value, owned by parent (which may be
    // null), then returns the rebuilt display line, whether or not the
    // user confirmed.  The editors write at most len characters, the
    // terminator included: a longer text is cut, a longer path refused.
    virtual const char* get_new_value(HWND parent, int16_t length);

    char display_str[81] = {};
    tdata_type type;
    uint16_t len;              // size of a text value's array, at most 80
    const char* file_pattern;  // such as "*.DAT"; borrowed
};

#endif
