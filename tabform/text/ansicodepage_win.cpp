#include "tabform/text/ansicodepage.h"

#include <windows.h>

int AnsiBytesOf(uint32_t codePoint, char (&bytes)[ANSI_CHAR_MAX])
{
    wchar_t units[2] = {static_cast<wchar_t>(codePoint), 0};
    int count = 1;
    if (codePoint >= 0x10000) {
        units[0] = static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        units[1] = static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        count = 2;
    }
    // A UTF-8 code page holds every character, and its conversion takes
    // neither the flag nor a default character.
    if (::GetACP() == CP_UTF8)
        return ::WideCharToMultiByte(CP_ACP, 0, units, count, bytes, ANSI_CHAR_MAX, nullptr,
                                     nullptr);
    BOOL usedDefault = FALSE;
    const int written = ::WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, units, count, bytes,
                                              ANSI_CHAR_MAX, "?", &usedDefault);
    return usedDefault ? 0 : written;
}
