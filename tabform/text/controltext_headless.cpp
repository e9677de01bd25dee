// No windows natively: every call fails, a buffer is left terminated.
#include "tabform/text/controltext.h"

int SetControlTextUtf8(HWND, const char*)
{
    return 0;
}

int SetScriptText(HWND, const char*)
{
    return 0;
}

void InsertScriptChoice(HWND, int16_t, const char*) {}

int GetControlTextUtf8(HWND, char* buffer, int size)
{
    if (buffer != nullptr && size > 0)
        buffer[0] = '\0';
    return 0;
}
