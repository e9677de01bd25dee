// A small dialog program on which the UI test-support module is tried out.
// Its exit code tells how it was closed: 1 OK (Enter), 2 Cancel (Esc, the
// close box), 42 the Done button. A double-click on a list entry puts
// "picked N" into the caption. The dialog background is a known colour.
#include <windows.h>

#include <cstdio>

namespace {

const COLORREF PROBE_BACKGROUND = RGB(10, 200, 30);
HBRUSH background;

void FillLists(HWND dialog)
{
    const char* entries[] = {"zero", "one", "two"};
    for (const char* entry : entries) {
        ::SendDlgItemMessageA(dialog, 12, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
        ::SendDlgItemMessageA(dialog, 15, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry));
    }
    ::SendDlgItemMessageA(dialog, 15, CB_SETCURSEL, 0, 0);
}

void ShowPick(HWND dialog)
{
    char caption[32];
    std::snprintf(caption, sizeof caption, "picked %d",
                  static_cast<int>(::SendDlgItemMessageA(dialog, 12, LB_GETCURSEL, 0, 0)));
    ::SetWindowTextA(dialog, caption);
}

INT_PTR CALLBACK ProbeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        FillLists(dialog);
        return TRUE;
    case WM_CTLCOLORDLG:
        return reinterpret_cast<INT_PTR>(background);
    case WM_COMMAND:
        if (LOWORD(wParam) == 12 && HIWORD(wParam) == LBN_DBLCLK)
            ShowPick(dialog);
        else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)
            ::EndDialog(dialog, LOWORD(wParam));
        else if (LOWORD(wParam) == 13)
            ::EndDialog(dialog, 42);
        return TRUE;
    }
    return FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    background = ::CreateSolidBrush(PROBE_BACKGROUND);
    const INT_PTR result = ::DialogBoxParamA(instance, "PROBE", nullptr, ProbeProc, 0);
    ::DeleteObject(background);
    return static_cast<int>(result);
}
