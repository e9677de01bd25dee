// Where the dialog puts the user when an item refuses OK.
#include <windows.h>

#include "tabform/dialog/modaldlg.h"

namespace {

// The item's field: the first of its controls that Tab can reach.  The
// label of an edit or choice-list item takes no characters, so with the
// focus there every key typed next would be read as a mnemonic.
HWND FieldOf(const MODALDLG& dialog, HWND window, int firstId)
{
    const DLGITEM* item = dialog.Slot(firstId).item;
    const int end = dialog.FirstItemId() + dialog.ItemControlCount();
    for (int id = firstId; id < end && id < MODALDLG::SLOT_COUNT && dialog.Slot(id).item == item;
         ++id) {
        HWND control = ::GetDlgItem(window, id);
        if (control && (::GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP))
            return control;
    }
    return ::GetDlgItem(window, firstId);
}

}  // namespace

// The refusing item's page is shown and the focus moved into its field
// the way the dialog manager moves it, which selects an edit field's whole
// text; a beep is the only other sign.
void MODALDLG::ShowRefusedItem(int firstId)
{
    ShowTab(slots[firstId].page);
    HWND field = FieldOf(*this, dialogWindow, firstId);
    if (field)
        ::SendMessageA(dialogWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    ::MessageBeep(0);
}
