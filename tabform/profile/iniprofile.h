#ifndef TABFORM_PROFILE_INIPROFILE_H
#define TABFORM_PROFILE_INIPROFILE_H

#include "tabform/profile/profile.h"
#include "tabform/text/dynstr.h"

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

private:
    DYNSTR iniPath;
    DYNSTR section;
};

#endif
