#ifndef TABFORM_DIALOG_ITEMTIPS_WIN_H
#define TABFORM_DIALOG_ITEMTIPS_WIN_H

#include <windows.h>

class MODALDLG;

// Gives every control of every item with a tip, its label included, that
// tip, shown when the mouse rests on the control.  A dialog without tips
// makes no tooltip and loads nothing for it.
void AddItemTips(const MODALDLG& dialog, HWND dialogWindow);

#endif
