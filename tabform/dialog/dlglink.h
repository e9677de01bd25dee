#ifndef TABFORM_DIALOG_DLGLINK_H
#define TABFORM_DIALOG_DLGLINK_H

#include "win16/handles.h"

class MODALDLG;

// The link from a dialog window to its MODALDLG: the object's address in
// the window properties "a" (its high half) and "b" (its low half). A
// 64-bit address does not fit one 32-bit half, so each property holds 32
// bits of it where Win16 had the segment and the offset.
void LinkDialog(HWND window, MODALDLG* dialog);
// The linked object, or null when the window carries no link.
MODALDLG* LinkedDialog(HWND window);
void UnlinkDialog(HWND window);

#endif
