#ifndef TABFORM_PROFILE_INIPROFILE_H
#define TABFORM_PROFILE_INIPROFILE_H

#include "tabform/profile/profile.h"
#include "tabform/text/dynstr.h"
#include "win16/handles.h"

class MODALDLG;

// PROFILE over one section of a private INI file.  Holds no values: every
// operation goes to the file at once.
class INIPROFILE : public PROFILE {
public:
    // `section` null selects the section "DEFAULT".
    INIPROFILE(const char* path, const char* section);
    ~INIPROFILE() override;

    INIPROFILE(const INIPROFILE&) = delete;
    INIPROFILE& operator=(const INIPROFILE&) = delete;

    const char* GetString(const char* key, DYNSTR& value) override;
    int16_t WriteString(const char* key, const char* text) override;
    int16_t GetInt(const char* key, int16_t defaultValue) override;
    int16_t WriteInt(const char* key, int16_t value) override;

    // Creates, runs and releases the dialog `dialogName` of `script`; 0 OK,
    // 1 Cancel, 2 out of memory, 3 a dialog is already held, 4 no such
    // dialog, 5 no dialog window.  A dialog whose loading failed stays
    // held until the profile is destroyed.
    int16_t RunDialog(HWND parent, HINSTANCE instance, const char* script,
                      const char* dialogName, const char* resourceType);

private:
    DYNSTR iniPath;
    DYNSTR section;
    MODALDLG* heldDialog;

    void ReleaseHeldDialog();
};

#endif
