#include <windows.h>

#include "win16/dlgapi.h"

namespace win16 {

int SetItemText(HWND dialog, int id, const char* text)
{
    return ::SetDlgItemTextA(dialog, id, text);
}

int GetItemText(HWND dialog, int id, char* buffer, int size)
{
    return static_cast<int>(::GetDlgItemTextA(dialog, id, buffer, size));
}

std::intptr_t SendItemMessage(HWND dialog, int id, CTLCLASS cls, unsigned message16,
                              std::uintptr_t wParam, std::intptr_t lParam)
{
    const unsigned message = ControlMessage(cls, message16);
    if (message == 0)
        return 0;
    return ::SendDlgItemMessageA(dialog, id, message, wParam, lParam);
}

void AlertBeep(unsigned type)
{
    ::MessageBeep(type);
}

}  // namespace win16
