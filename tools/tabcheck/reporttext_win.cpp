#include "tools/tabcheck/reporttext.h"

#include <windows.h>

#include "tabform/text/widepath_win.h"

std::string ReportText(const std::string& ansiText)
{
    const std::wstring wide = Widened(ansiText.c_str(), CP_ACP);
    return Utf8Text(wide.c_str(), static_cast<int>(wide.size()));
}
