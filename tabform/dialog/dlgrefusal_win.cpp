// Where the dialog puts the user when an item refuses OK.
#include <windows.h>

#include "tabform/dialog/modaldlg.h"
#include "tabform/items/dlgitem.h"
#include "tabform/text/dynstr.h"

namespace {

// The item's field: the first of its controls that Tab can reach.  The
// label of an edit or choice-list item takes no characters, so with the
// focus there every key typed next would be read as a mnemonic.
HWND FieldOf(const MODALDLG& dialog, const ITEMENTRY& item)
{
    for (int id : IDRANGE(item.firstId, item.firstId + item.idCount)) {
        HWND control = dialog.ControlWindow(id);
        if (control && (::GetWindowLongA(control, GWL_STYLE) & WS_TABSTOP))
            return control;
    }
    return dialog.ControlWindow(item.firstId);
}

// `label` as the control shows it: "&" marks the next character and is
// not shown itself, "&&" shows one "&".
void AppendShownLabel(DYNSTR& text, const char* label)
{
    for (const char* c = label; *c; ++c) {
        if (*c == '&' && *++c == '\0')
            break;
        text.AppendChar(*c);
    }
}

// Names the item by its label, as the user knows it, and by its key, as
// the file does, then says why its value cannot be kept.
void TellValueRefusal(HWND window, const char* title, const DLGITEM& item, const char* refusal)
{
    DYNSTR label, key, message("The value of ");
    item.Field("VAR", key);
    if (*item.Field("LABEL", label)) {
        message.AppendChar('"');
        AppendShownLabel(message, label.Chars());
        message.Append("\" (key ").Append(key).AppendChar(')');
    } else {
        message.Append("key ").Append(key);
    }
    message.Append(" cannot be saved. ")
        .Append(refusal)
        .Append("\n\nNothing was saved. Change the field and press OK again, or Cancel.");
    ::MessageBoxA(window, message.Chars(), title, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// The refusing item's page is shown and the focus moved into its field
// the way the dialog manager moves it, which selects an edit field's whole
// text.  An empty field that must be filled in is signalled by a beep
// alone; a value that the profile cannot keep is told in a message, after
// which the focus comes back to the field.
void MODALDLG::ShowRefusedItem(const ITEMENTRY& refused, const char* valueRefusal)
{
    ShowTab(slots[refused.firstId].page);
    HWND field = FieldOf(*this, refused);
    if (field)
        ::SendMessageA(dialogWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    if (valueRefusal)
        TellValueRefusal(dialogWindow, dialogName.Chars(), *refused.item, valueRefusal);
    else
        ::MessageBeep(0);
}
