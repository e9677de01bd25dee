// Where the dialog puts the user when an item refuses OK.
#include <windows.h>

#include "tabform/dialog/modaldlg.h"

namespace {

// The item's field: the first of its controls that Tab can reach.  The
// label of an edit or choice-list item takes no characters, so with the
// focus there every key typed next would be read as a mnemonic.
HWND FieldOf(HWND window, const ITEMENTRY& item)
{
    for (int id : IDRANGE(item.firstId, item.firstId + item.idCount)) {
        HWND control = ::GetDlgItem(window, id);
        if (control && (::GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP))
            return control;
    }
    return ::GetDlgItem(window, item.firstId);
}

}  // namespace

// The refusing item's page is shown and the focus moved into its field
// the way the dialog manager moves it, which selects an edit field's whole
// text; a beep is the only other sign.
void MODALDLG::ShowRefusedItem(const ITEMENTRY& refused)
{
    ShowTab(slots[refused.firstId].page);
    HWND field = FieldOf(dialogWindow, refused);
    if (field)
        ::SendMessageA(dialogWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    ::MessageBeep(0);
}
