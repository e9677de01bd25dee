#include "tabform/main/notshown_win.h"

#include <windows.h>

#include <cstring>
#include <string>

#include "tabform/dialog/nearmiss.h"
#include "tabform/text/linestr.h"
#include "tabform/text/nearname.h"
#include "tabform/text/pathkind.h"
#include "tabform/text/scripttext.h"
#include "tabform/text/widepath_win.h"

namespace {

// These repeat the values RunDialog returns and must stay equal to them.
const int16_t NO_MEMORY = 2;
const int16_t NOT_FOUND = 4;
const int16_t NO_WINDOW = 5;

// The longest part of a script line quoted in the message.
const std::size_t QUOTED_LINE_MAX = 100;

// Shared by two cases: RunDialog ran out of memory, or this second reading of the script did.
const wchar_t NOT_ENOUGH_MEMORY[] = L"There is not enough memory to load the dialog.";

std::wstring Quoted(const LINESTR& line)
{
    std::wstring text = ScriptWide(line.Chars());
    if (text.size() > QUOTED_LINE_MAX)
        text = text.substr(0, QUOTED_LINE_MAX) + L"...";
    return L"\n    " + text + L"\n";
}

// A missing script, and the file of a near name that the user may have
// taken for it; or what stands at its path instead of a file.
std::wstring NotFound(const char* scriptPath)
{
    switch (KindOfPath(scriptPath)) {
    case PATH_FOLDER:
        return L"The script's path names a folder, not a file.";
    case PATH_DEVICE:
        return L"The script's path names a device or a pipe, not a file.";
    case PATH_MISSING:
    case PATH_FILE:
        break;
    }
    std::wstring cause = L"The script file was not found.";
    const std::string nearName = NearNameBeside(scriptPath);
    if (!nearName.empty())
        cause += L" In its folder stands \"" + Widened(nearName.c_str(), CP_UTF8)
                 + L"\", a file whose name only looks the same where Windows hides the "
                   L"extension, or that has blanks or dots at its end, which Windows drops "
                   L"when it looks for a file: rename it to "
                 + Widened(FileNameOf(scriptPath).c_str(), CP_UTF8) + L".";
    return cause;
}

// Why a script gave no definition, read again to find out: the file's
// reading, or the lines that hold no DIALOG line of that name, with the
// first that misses it only in letter case or blanks.
std::wstring WhyNoDefinition(const char* scriptPath, const char* dialogName)
{
    SCRIPTTEXT script(nullptr, scriptPath, nullptr);
    switch (script.ReadResult().outcome) {
    case READ_MISSING:
        return NotFound(scriptPath);
    case READ_TOO_LARGE:
        return L"The script is too large: TABFORM reads only scripts of less than 32,767 bytes.";
    case READ_UNREADABLE:
        return L"The script file could not be opened or read.";
    case READ_NO_MEMORY:
        return NOT_ENOUGH_MEMORY;
    case READ_DONE:
        break;
    }
    const std::wstring name = ScriptWide(dialogName);
    std::wstring cause = L"The script has no line DIALOG|VAR=" + name
                         + L", with which the dialog's definition starts.";
    LINESTR nearMiss;
    if (FindNearMiss(script, dialogName, nearMiss))
        cause += L" This line comes close:" + Quoted(nearMiss)
                 + L"but keywords and names must match exactly, letter case included, with no "
                   L"blank after the keyword.";
    return cause;
}

std::wstring Cause(const char* scriptPath, const char* dialogName, int16_t result)
{
    switch (result) {
    case NO_MEMORY:
        return NOT_ENOUGH_MEMORY;
    case NOT_FOUND:
        return WhyNoDefinition(scriptPath, dialogName);
    case NO_WINDOW:
        return L"The system could not create the dialog window.";
    // Results without a sentence of their own, such as 3 from a profile that already holds a
    // dialog, are shown by number.
    default:
        return L"The dialog could not be run (code " + std::to_wstring(result) + L").";
    }
}

}  // namespace

// The script as the checker's command names it: as it was given, in
// quotes when it holds a blank.
std::wstring CheckerCommand(const char* givenAs)
{
    const std::wstring script = Widened(givenAs ? givenAs : "TABFORM.DLG", CP_UTF8);
    return L"tabcheck "
           + (script.find(L' ') == std::wstring::npos ? script : L"\"" + script + L"\"");
}

void TellNotShown(const char* scriptPath, const char* givenAs, const char* dialogName,
                  int16_t result)
{
    std::wstring text = L"TABFORM cannot show its dialog.\n\n";
    if (scriptPath) {
        text += L"Script: " + Widened(givenAs ? givenAs : scriptPath, CP_UTF8) + L"\n";
        if (givenAs && std::strcmp(givenAs, scriptPath) != 0)
            text += L"(" + Widened(scriptPath, CP_UTF8) + L")\n";
        text += L"\n" + Cause(scriptPath, dialogName, result)
                + L"\n\nThe script checker, tabcheck.exe beside tabform.exe, tells what TABFORM "
                  L"makes of each line of a script: "
                + CheckerCommand(givenAs);
    } else {
        text += L"The system did not give the program's own path, so its script TABFORM.DLG, "
                L"which stands beside it, cannot be found.";
    }
    ::MessageBoxW(nullptr, text.c_str(), L"TABFORM", MB_OK | MB_ICONERROR);
}
