// The object list's message to the user on a failed allocation.
#include <windows.h>

#include "dlglab/dxobjlst.h"

void report_object_list_failure()
{
    ::MessageBoxA(nullptr, "Memory allocation failed in constructor.", "Object List",
                  MB_OK | MB_ICONHAND);
}
