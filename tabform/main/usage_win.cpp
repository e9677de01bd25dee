/*
 * Joins an optional problem and the usage, both widened from UTF-8, into one text and returns once
 * the user closes its message box.
 */
#include "tabform/main/usage_win.h"

#include <windows.h>

#include <string>

#include "tabform/main/commandline.h"
#include "tabform/text/widepath_win.h"

void TellUsage(const char* problem)
{
    std::wstring text;
    // A null `problem` leaves the text empty here, so the box holds the usage alone.
    if (problem)
        text = L"TABFORM does not understand its command line, so it shows no dialog.\n\n"
               + Widened(problem, CP_UTF8) + L"\n\n";
    text += Widened(USAGE, CP_UTF8);
    ::MessageBoxW(nullptr, text.c_str(), L"TABFORM",
                  MB_OK | (problem ? MB_ICONERROR : MB_ICONINFORMATION));
}
