// The platform's floor for the start-up figure: a program that does nothing
// but open one empty modal dialog from an in-memory template, the way
// TABFORM opens its own, and end when the dialog is cancelled.
#include <windows.h>

#include <cstring>

namespace {

// A Win32 DLGTEMPLATE with no controls, the style and font of TABFORM's
// dialog, and the menu, class and caption strings empty.
struct EMPTYDIALOG {
    DLGTEMPLATE header;
    WORD menu, windowClass, caption;
    WORD pointSize;
    WCHAR face[14];
};

EMPTYDIALOG MakeTemplate()
{
    EMPTYDIALOG dialog;
    std::memset(&dialog, 0, sizeof dialog);
    dialog.header.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dialog.header.cx = 200;
    dialog.header.cy = 100;
    dialog.pointSize = 8;
    std::memcpy(dialog.face, L"MS Sans Serif", sizeof L"MS Sans Serif");
    return dialog;
}

INT_PTR CALLBACK FloorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message == WM_COMMAND && (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK)) {
        ::EndDialog(dialog, LOWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    EMPTYDIALOG dialog = MakeTemplate();
    ::DialogBoxIndirectParamW(instance, &dialog.header, nullptr, FloorProc, 0);
    return 0;
}
