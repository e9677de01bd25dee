// The control calls on a system without windows: there is no dialog, so
// every call fails.  A text buffer is still left terminated.
#include "win16/dlgapi.h"

namespace win16 {

int SetControlText(HWND, const char*)
{
    return 0;
}

int GetControlText(HWND, char* buffer, int size)
{
    if (buffer != nullptr && size > 0)
        buffer[0] = '\0';
    return 0;
}

std::intptr_t SendControlMessage(HWND, CTLCLASS, unsigned, std::uintptr_t, std::intptr_t)
{
    return 0;
}

std::intptr_t SendItemMessage(HWND, int, CTLCLASS, unsigned, std::uintptr_t, std::intptr_t)
{
    return 0;
}

void AlertBeep(unsigned) {}

}  // namespace win16
