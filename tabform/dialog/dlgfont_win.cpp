// The control font: a normal-weight copy of the dialog font for the
// dialog's labels and buttons, while edit fields and lists keep the
// dialog's own font.  The dialog owns it and deletes it when it goes.
#include <windows.h>

#include <cstring>

#include "tabform/dialog/modaldlg.h"
#include "tabform/text/asciichar.h"

void MODALDLG::SetControlFont()
{
    if (!::IsWindow(dialogWindow))
        return;
    HFONT dialogFont = reinterpret_cast<HFONT>(
        ::SendMessageA(::GetWindow(dialogWindow, GW_CHILD), WM_GETFONT, 0, 0));
    if (!dialogFont)
        return;
    LOGFONTA description;
    if (::GetObjectA(dialogFont, sizeof description, &description) == 0)
        return;
    description.lfWeight = FW_NORMAL;
    HFONT font = ::CreateFontIndirectA(&description);
    if (!font)
        return;
    // The whole handle goes in lParam: a Win32 handle does not fit its low
    // 16 bits.
    ::EnumChildWindows(dialogWindow, FINDCTLSENUMPROC, reinterpret_cast<LPARAM>(font));
    controlFont = font;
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
