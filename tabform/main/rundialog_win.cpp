// Running a dialog over a profile: the profile owns the dialog object while
// it runs, and keeps one whose loading failed until the profile goes.
#include <new>

#include "tabform/dialog/modaldlg.h"
#include "tabform/dialog/screenmetrics_win.h"
#include "tabform/profile/iniprofile.h"

namespace {

// The layout's measurements; they hold no state, and a held dialog keeps
// pointing to them after RunDialog has returned.
SCREENMETRICS screenMetrics;

}  // namespace

int16_t INIPROFILE::RunDialog(HWND parent, HINSTANCE instance, const char* script,
                              const char* dialogName, const char* resourceType)
{
    if (heldDialog)
        return 3;
    heldDialog = new (std::nothrow)
        MODALDLG(this, parent, instance, script, dialogName, resourceType, &screenMetrics);
    if (!heldDialog)
        return 2;
    const int16_t status = heldDialog->Status();
    if (status != MODALDLG::LOADED)
        return status;
    const int16_t result = heldDialog->RunModal();
    ReleaseHeldDialog();
    return result;
}
