// The control font: a normal-weight copy of the dialog font for the
// dialog's labels and buttons, while edit fields and lists keep the
// dialog's own font.  The dialog owns it and deletes it when it goes.
//
// The same pass over the dialog's children keeps each control's window
// under its id, for every later call on the control: a look-up by id goes
// through every child of the dialog, so looking each control up again for
// each call would cost the square of their number.
#include <windows.h>

#include <cstring>

#include "tabform/dialog/modaldlg.h"
#include "tabform/text/asciichar.h"

namespace {

// The normal-weight copy of the font of the dialog's first child; null
// when that font cannot be read or copied.
HFONT NormalWeightCopy(HWND dialogWindow)
{
    HFONT dialogFont = reinterpret_cast<HFONT>(
        ::SendMessageA(::GetWindow(dialogWindow, GW_CHILD), WM_GETFONT, 0, 0));
    if (!dialogFont)
        return nullptr;
    LOGFONTA description;
    if (::GetObjectA(dialogFont, sizeof description, &description) == 0)
        return nullptr;
    description.lfWeight = FW_NORMAL;
    return ::CreateFontIndirectA(&description);
}

// What the pass over the children carries.
struct CHILDPASS {
    HWND* windows;  // indexed by control id
    HFONT font;     // null: every control keeps the dialog font
};

// Keeps the first child of each id in the table, as a look-up by id finds
// it, and hands the child to FINDCTLSENUMPROC with the control font.
BOOL CALLBACK KeepChild(HWND window, LPARAM lParam)
{
    auto* pass = reinterpret_cast<CHILDPASS*>(lParam);
    const int id = ::GetDlgCtrlID(window);
    if (id >= 0 && id < MODALDLG::SLOT_COUNT && !pass->windows[id])
        pass->windows[id] = window;
    // The whole handle goes in lParam: a Win32 handle does not fit its low
    // 16 bits.
    if (pass->font)
        FINDCTLSENUMPROC(window, reinterpret_cast<intptr_t>(pass->font));
    return TRUE;
}

}  // namespace

void MODALDLG::SetControlFont()
{
    if (!::IsWindow(dialogWindow))
        return;
    for (HWND& window : controlWindows)
        window = nullptr;
    CHILDPASS pass = {controlWindows, NormalWeightCopy(dialogWindow)};
    ::EnumChildWindows(dialogWindow, KeepChild, reinterpret_cast<LPARAM>(&pass));
    controlFont = pass.font;
}

void MODALDLG::DeleteControlFont()
{
    ::DeleteObject(controlFont);
}

int TABFORM_CALLBACK FINDCTLSENUMPROC(HWND window, intptr_t lParam)
{
    char className[81] = "";
    ::GetClassNameA(window, className, sizeof className);
    for (char& ch : className)
        ch = UpperChar(ch);
    if (std::strcmp(className, "STATIC") == 0 || std::strcmp(className, "BUTTON") == 0)
        ::SendMessageA(window, WM_SETFONT, static_cast<WPARAM>(lParam), 0);
    return 1;
}
