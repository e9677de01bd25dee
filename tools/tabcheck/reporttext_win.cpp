/*
 * Both directions go through UTF-16: the text is widened from its own code page, then narrowed to
 * the one asked for.
 */
#include "tools/tabcheck/reporttext.h"

#include <windows.h>

#include "tabform/text/widepath_win.h"

std::string ReportText(const std::string& ansiText)
{
    const std::wstring wide = Widened(ansiText.c_str(), CP_ACP);
    return Utf8Text(wide.c_str(), static_cast<int>(wide.size()));
}

std::string AnsiText(const std::string& utf8Text)
{
    const std::wstring wide = Widened(utf8Text.c_str(), CP_UTF8);
    return Narrowed(wide.c_str(), static_cast<int>(wide.size()), CP_ACP);
}
