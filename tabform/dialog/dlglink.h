#ifndef TABFORM_DIALOG_DLGLINK_H
#define TABFORM_DIALOG_DLGLINK_H

#include "win16/handles.h"

class MODALDLG;

// The link from a dialog window to its MODALDLG: the object's address in
// the window properties "a" (its high half) and "b" (its low half). A
// 64-bit address does not fit one 32-bit half, so each property holds 32
// bits of it where Win16 had the segment and the offset.
//
// The dialog's own user slot (DWLP_USER) keeps the same address while the
// properties hold it, for the dialog procedure, which every message of
// the dialog calls: under Wine each property read is a request to its
// server, the slot is read in the process.
//
// Links the window to `dialog`; false when a property could not be set,
// and the window then carries no link.
bool LinkDialog(HWND window, MODALDLG* dialog);
// The linked object of any window, from its properties; null when the
// window carries no link.
MODALDLG* LinkedDialog(HWND window);
// The same for a window of the dialog procedure, from its user slot.
MODALDLG* ProcedureDialog(HWND window);
void UnlinkDialog(HWND window);

#endif
