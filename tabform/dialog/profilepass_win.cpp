// The dialog's two passes over its profile: the values loaded when it
// opens and saved on OK, each pass as a whole, each failure told to the
// user in a message box under the dialog's name.
#include <windows.h>

#include "tabform/dialog/modaldlg.h"
#include "tabform/items/dlgitem.h"
#include "tabform/profile/profile.h"
#include "tabform/text/dynstr.h"
#include "tabform/text/widepath_win.h"

namespace {

// The page the dialog opens on: the stored one when it names a tab, else
// the first, so that one page's controls are shown and OK stores the page
// shown.  Without tabs no page is ever current and -1 is stored.
int16_t OpeningPage(int16_t stored, int16_t tabCount)
{
    return stored >= 0 && stored < tabCount ? stored : 0;
}

// A problem of the file, told under the dialog's caption; the problem's
// text names the file's path and so is UTF-8.
bool RetryAfter(HWND window, const DYNSTR& problem, const DYNSTR& caption)
{
    return ::MessageBoxW(window, Widened(problem.Chars(), CP_UTF8).c_str(),
                         ScriptWide(caption.Chars()).c_str(), MB_RETRYCANCEL | MB_ICONEXCLAMATION)
           == IDRETRY;
}

// What a pass that succeeded found and kept for the user, if anything.
void TellNotice(HWND window, const DYNSTR& notice, const DYNSTR& caption)
{
    if (notice.Length() > 0)
        ::MessageBoxW(window, Widened(notice.Chars(), CP_UTF8).c_str(),
                      ScriptWide(caption.Chars()).c_str(), MB_OK | MB_ICONINFORMATION);
}

}  // namespace

bool MODALDLG::LoadValues()
{
    // Defaults in place of stored values that could not be read would be
    // written over them on OK: the user retries or leaves.
    DYNSTR problem;
    while (!profile->BeginLoad(problem)) {
        problem.Append("\n\nRetry when the file is free, or Cancel to close without saving.");
        if (!RetryAfter(dialogWindow, problem, dialogName))
            return false;
        problem.Assign("");
    }
    TellNotice(dialogWindow, problem, dialogName);
    for (const ITEMENTRY& entry : Items())
        entry.item->Attach(controlWindows);
    currentTab = -1;
    ShowTab(OpeningPage(profile->GetInt(dialogName.Chars(), 0), tabCount));
    profile->EndLoad();
    return true;
}

bool MODALDLG::SaveValues()
{
    // Retry gathers the values again and saves them; Cancel goes back to
    // the dialog with what the user entered.
    for (;;) {
        profile->BeginSave();
        for (const ITEMENTRY& entry : Items())
            entry.item->Save();
        profile->WriteInt(dialogName.Chars(), currentTab);
        DYNSTR problem;
        if (profile->EndSave(problem)) {
            TellNotice(dialogWindow, problem, dialogName);
            return true;
        }
        problem.Append("\n\nNothing was saved. Retry when the file or the disk is free, or Cancel"
                       " to go back to the dialog with what you entered.");
        if (!RetryAfter(dialogWindow, problem, dialogName))
            return false;
    }
}
