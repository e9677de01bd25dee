/*
 * Thin wrappers over the ANSI Win32 text, message and sound calls; the two senders first turn a
 * 16-bit message number into its Win32 one through ControlMessage, which needs the control's
 * class.
 */
#include <windows.h>

#include "win16/dlgapi.h"

namespace win16 {

int SetControlText(HWND control, const char* text)
{
    return ::SetWindowTextA(control, text);
}

int GetControlText(HWND control, char* buffer, int size)
{
    return ::GetWindowTextA(control, buffer, size);
}

std::intptr_t SendControlMessage(HWND control, CTLCLASS cls, unsigned message16,
                                 std::uintptr_t wParam, std::intptr_t lParam)
{
    const unsigned message = ControlMessage(cls, message16);
    // Message 0 is never sent; the caller gets 0, just as if the control had answered 0.
    if (message == 0)
        return 0;
    return ::SendMessageA(control, message, wParam, lParam);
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
