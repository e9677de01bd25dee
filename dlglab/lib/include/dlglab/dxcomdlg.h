// The common File Open and Colour dialogs as the typed data objects use them.
#ifndef DLGLAB_LIB_DXCOMDLG_H
#define DLGLAB_LIB_DXCOMDLG_H

#include <windows.h>

// File Open with pattern as its filter and initial file name, its
// extension (from "*.EXT") as default extension, and title when not empty
// (empty: the dialog's own).  destination is the caller's array of size
// characters, terminator included.  1 with the full path chosen in
// destination.  0 after Cancel; 0 too when the path is longer than
// size - 1 characters or has letters outside the ANSI code page: a
// message then tells the user so (and how long a path fits), and nothing
// is written; 0 at once for a size below 1.  The process's current folder
// is the same after the call as before, wherever the user browsed.  owner
// may be null; pattern, title and destination not.
int get_file_name_dlg(HWND owner, const char* pattern, const char* title, char* destination,
                      int size);

// The Colour dialog on *color, custom colours all white and not to be
// opened.  Non-zero with the chosen colour stored; 0 after Cancel.  owner
// may be null; color not.
int get_rgb_color(HWND owner, COLORREF* color);

#endif
