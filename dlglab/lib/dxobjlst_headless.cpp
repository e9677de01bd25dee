// Without a window system there is nobody to tell about a failed
// allocation; the list stays empty and refuses items.
#include "dlglab/dxobjlst.h"

void report_object_list_failure() {}
