// The profile's release of the dialog it holds, a step of its destructor.
// Built into the profile's library: the dialog is destroyed through its
// virtual destructor, so the profile needs the dialog's declaration only.
#include "tabform/dialog/modaldlg.h"
#include "tabform/profile/iniprofile.h"

void INIPROFILE::ReleaseHeldDialog()
{
    delete heldDialog;
    heldDialog = nullptr;
}
