// Without a window system no editor can open: the value stays as it is.
#include "dlglab/dxdatobj.h"

const char* ttyped_data_obj::get_new_value(HWND, int16_t length)
{
    return get_display_str(length);
}
