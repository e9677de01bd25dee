/*
 * Turns script text into UTF-8 by way of UTF-16, leaving the result in the caller's string.
 */
#include "tabform/text/ansitext.h"

#include <windows.h>

#include <string>

#include "tabform/text/widepath_win.h"

const char* AnsiToUtf8(const char* ansi, DYNSTR& out)
{
    const std::wstring wide = ScriptWide(ansi);
    out.Assign(Utf8Text(wide.c_str(), static_cast<int>(wide.size())).c_str());
    return out.Chars();
}
