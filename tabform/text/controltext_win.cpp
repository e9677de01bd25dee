/*
 * Sets and reads control text through the wide-character window calls, converting UTF-8 or script
 * text on the way in and giving UTF-8 on the way out.
 */
#include "tabform/text/controltext.h"

#include <windows.h>

#include <string>

#include "tabform/text/widepath_win.h"

int SetControlTextUtf8(HWND control, const char* utf8)
{
    return ::SetWindowTextW(control, Widened(utf8, CP_UTF8).c_str());
}

int SetScriptText(HWND control, const char* text)
{
    return ::SetWindowTextW(control, ScriptWide(text).c_str());
}

void InsertScriptChoice(HWND control, int16_t index, const char* text)
{
    ::SendMessageW(control, CB_INSERTSTRING, static_cast<WPARAM>(static_cast<intptr_t>(index)),
                   reinterpret_cast<LPARAM>(ScriptWide(text).c_str()));
}

int GetControlTextUtf8(HWND control, char* buffer, int size)
{
    // A buffer without room for even a terminator is left untouched.
    if (size <= 0)
        return 0;
    // As many characters as the buffer has bytes: each takes one at least.
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    // The count leaves out the terminator, so it is at most size - 1.
    const int length = ::GetWindowTextW(control, &wide[0], size);
    return CopyUtf8(wide.c_str(), length, buffer, size);
}
