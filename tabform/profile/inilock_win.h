#ifndef TABFORM_PROFILE_INILOCK_WIN_H
#define TABFORM_PROFILE_INILOCK_WIN_H

#include <windows.h>

// Makes the passes of all copies of the program over one INI file come one
// after the other.  Copies reach the file through different paths (a
// drive letter mapped to the folder, a symbolic link, a path too long for
// an object name), so the lock is named after the identity of the file's
// folder (volume serial and file index) and the file's name.  The folder
// and not the file: a save replaces the file, which gives it a new index.
class INILOCK {
public:
    INILOCK() = default;
    ~INILOCK() { Release(); }
    INILOCK(const INILOCK&) = delete;
    INILOCK& operator=(const INILOCK&) = delete;

    // Waits for the lock of the file `path`; 0 when held, else the
    // system's error (ERROR_TIMEOUT when another copy kept it too long).
    DWORD Acquire(const char* path);
    void Release();

private:
    HANDLE mutex = nullptr;
};

#endif
