#ifndef TABFORM_PROFILE_INIFILE_WIN_H
#define TABFORM_PROFILE_INIFILE_WIN_H

#include <windows.h>

#include <string>
#include <vector>

// The INI file as a whole: kept readable while it is read, written only
// as a complete new file.

struct INIWRITE {
    std::string key;
    std::string text;  // as it goes into the file
};

// Opens the file `path` for reading and keeps it open in `handle`, so no
// other program can take it without sharing while it is read.  0 when it
// can be read or does not exist (then `handle` is INVALID_HANDLE_VALUE),
// else the reason's error code.
DWORD HoldIniForReading(const char* path, HANDLE& handle);

// Stores every write in `section` of the file `path`, or none: the writes
// go into a copy of the file beside it, which replaces the file in one
// step once all of them are in.  0 when stored, else the error code.
DWORD ReplaceIniValues(const char* path, const char* section, const std::vector<INIWRITE>& writes);

// What went wrong, in words, for an error code of the two above.
std::string IniErrorReason(DWORD error);

#endif
