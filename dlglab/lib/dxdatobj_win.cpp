// The editors of the typed data objects.
#include <windows.h>

#include "dlglab/dxcomdlg.h"
#include "dlglab/dxdatobj.h"
#include "dlglab/dxinpdlg.h"

const char* ttyped_data_obj::get_new_value(HWND parent, int16_t length)
{
    switch (type) {
    case tdata_string:
        string_dialog(parent, name, name, len, static_cast<char*>(data));
        break;
    case tdata_file_name:
        // A path longer than the value's array holds is refused, not cut.
        get_file_name_dlg(parent, file_pattern, name, static_cast<char*>(data), len);
        break;
    case tdata_rgb_color:
        get_rgb_color(parent, static_cast<COLORREF*>(data));
        break;
    default:
        break;
    }
    return get_display_str(length);
}
