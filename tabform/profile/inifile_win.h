#ifndef TABFORM_PROFILE_INIFILE_WIN_H
#define TABFORM_PROFILE_INIFILE_WIN_H

#include <windows.h>

#include <string>
#include <vector>

#include "tabform/profile/inilock_win.h"

// The INI file as a whole, reached only under its lock.  The system's
// private-profile functions never see the user's file: they read and
// write a scratch copy of its bytes in the user's temporary folder, so
// they need nothing of the file's path (its letters, its length, the
// folder's permissions) and follow no link a stranger put in the folder.
// The user's file is written only in place, with its new bytes as a
// whole, from a copy checked first: so it stays the file it was, its
// links, owner, mode, attributes and access list included.

struct INIWRITE {
    std::string key;
    std::string text;  // as it goes into the file
};

// A copy of some bytes in the user's temporary folder, removed when the
// copy goes; one a killed process left there is removed by the next.
class INISCRATCH {
public:
    INISCRATCH() = default;
    ~INISCRATCH();
    INISCRATCH(const INISCRATCH&) = delete;
    INISCRATCH& operator=(const INISCRATCH&) = delete;

    // 0, or the error.
    DWORD Create(const std::string& bytes);
    // Its path, UTF-8; empty before Create.
    const std::string& Path() const { return path; }

private:
    std::string path;
};

// Completes a save cut short earlier (its checked copy beside the file)
// and gives the locked file's bytes in a scratch copy for reading.  0, or
// the error.
DWORD PrepareIniForReading(const INILOCK& lock, const char* path, INISCRATCH& scratch);

// Stores every write in `section` of the locked file `path`, or none: the
// writes go into a scratch copy by the system's writer, are read back
// from it, and its bytes then replace the file's bytes in place, with the
// checked copy beside the file while that is done where the folder takes
// one.  0 when stored, else the error code.
DWORD SaveIniValues(const INILOCK& lock, const char* path, const char* section,
                    const std::vector<INIWRITE>& writes);

// What went wrong, in words, for an error code of the above or the lock.
std::string IniErrorReason(DWORD error);

#endif
