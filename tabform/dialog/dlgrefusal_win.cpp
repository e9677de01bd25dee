// Where the dialog puts the user when an item refuses OK.
#include <windows.h>

#include <string>

#include "tabform/dialog/modaldlg.h"
#include "tabform/items/dlgitem.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/widepath_win.h"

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
// the file does, then says why its value cannot be kept.  The label and
// key are the script's (ANSI) texts, the refusal names the file's (UTF-8)
// path.
void TellValueRefusal(HWND window, const char* title, const DLGITEM& item, const char* refusal)
{
    DYNSTR label, key, named("The value of ");
    item.ValueKey(key);
    if (*item.Label(label)) {
        named.AppendChar('"');
        AppendShownLabel(named, label.Chars());
        named.Append("\" (key ").Append(key).AppendChar(')');
    } else {
        named.Append("key ").Append(key);
    }
    const std::wstring message =
        Widened(named.Chars(), CP_ACP) + L" cannot be saved. " + Widened(refusal, CP_UTF8)
        + L"\n\nNothing was saved. Change the field and press OK again, or Cancel.";
    ::MessageBoxW(window, message.c_str(), Widened(title, CP_ACP).c_str(),
                  MB_OK | MB_ICONEXCLAMATION);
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
