// The common File Open and Colour dialogs as the typed data objects use them.
#ifndef DLGLAB_LIB_DXCOMDLG_H
#define DLGLAB_LIB_DXCOMDLG_H

#include <windows.h>

// File Open with pattern as its filter and initial file name, its
// extension (from "*.EXT") as default extension, and title when not
// empty.  1 with the full path in destination (cut to size - 1
// characters); 0 after Cancel, destination as it was.
int get_file_name_dlg(HWND owner, const char* pattern, const char* title, char* destination,
                      int size);

// The Colour dialog on *color, custom colours all white and not to be
// opened.  Non-zero with the chosen colour stored; 0 after Cancel.
int get_rgb_color(HWND owner, COLORREF* color);

#endif
