// A modal dialog box run from a dialog template of Windows 3.x in a global
// memory block, as DialogBoxIndirectParam took it there.
#pragma once

#include <windows.h>

#include <cstdint>

namespace win16 {

// Converts the template in template16 (sized by GlobalSize) to the Win32
// form and runs the dialog with it, as a Unicode window (its procedure
// gets the wide forms of messages that carry texts).  The result given to EndDialog, or -1
// when the template is malformed or the dialog could not be created.
intptr_t DialogBoxIndirectParam16(HINSTANCE instance, HGLOBAL template16, HWND parent,
                                  DLGPROC procedure, intptr_t lParam);

}  // namespace win16
