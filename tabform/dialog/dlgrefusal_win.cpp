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

// The item as the user knows it, by its label, and as the file does, by
// its key: "The value of "Name:" (key NAME)" or "The value of key NAME".
DYNSTR NamedValue(const DLGITEM& item)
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
    return named;
}

// Names the item and says why OK was refused and what to do next; the
// label, key and `title` are the script's (ANSI) texts.
void TellRefusal(HWND window, const char* title, const DLGITEM& item, const std::wstring& why,
                 const wchar_t* next)
{
    const std::wstring message =
        ScriptWide(NamedValue(item).Chars()) + why + L"\n\nNothing was saved. " + next;
    ::MessageBoxW(window, message.c_str(), ScriptWide(title).c_str(), MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// The refusing item's page is shown and the focus moved into its field
// the way the dialog manager moves it, which selects an edit field's whole
// text; the message then says why, and when it is closed the focus comes
// back to the field.  An item refuses by itself only when it must not be
// empty; `valueRefusal`, when not null, is why the profile cannot keep its
// value.
void MODALDLG::ShowRefusedItem(const ITEMENTRY& refused, const char* valueRefusal)
{
    ShowTab(slots[refused.firstId].page);
    HWND field = FieldOf(*this, refused);
    if (field)
        ::SendMessageA(dialogWindow, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(field), TRUE);
    if (valueRefusal)
        TellRefusal(dialogWindow, dialogName.Chars(), *refused.item,
                    L" cannot be saved. " + Widened(valueRefusal, CP_UTF8),
                    L"Change the field and press OK again, or Cancel.");
    else
        TellRefusal(dialogWindow, dialogName.Chars(), *refused.item, L" must not be empty.",
                    L"Fill in the field and press OK again, or Cancel.");
}
