// One call that edits a caller's text buffer with the text prompt.
#ifndef DLGLAB_LIB_DXINPDLG_H
#define DLGLAB_LIB_DXINPDLG_H

#include <windows.h>

// Prompts "Enter new <name>:" under the caption, starting from the text in
// buffer, the caller's array of length characters, terminator included.
// 1 after OK, the entry (at most 79 characters) then stored cut to
// length - 1 characters (an entry with letters outside the ANSI code
// page is refused, and the prompt stays open); 0 after Cancel, buffer as
// it was, and 0 at once for a length below 1.  parent may be null;
// caption, name and buffer not.
int string_dialog(HWND parent, const char* caption, const char* name, int length, char* buffer);

#endif
