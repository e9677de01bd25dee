#ifndef TABFORM_PROFILE_INIFILE_WIN_H
#define TABFORM_PROFILE_INIFILE_WIN_H

#include <windows.h>

#include <string>
#include <vector>

#include "tabform/profile/inilock_win.h"

// The INI file as a whole, reached only under its lock.
//
// The system's private-profile functions read and write scratch copies of
// the file's bytes: a load pass reads the file as it was when the pass
// began, and a save lets the system's writer store the writes in a copy,
// reads them back from it, and then puts the new bytes in place in one of
// two ways:
// - Replaced in one step: a plain file with one link, reached by its own
//   name in a folder the user can write, that is the user's and has the
//   protection a new file of the folder gets.  The scratch copy is then a
//   new file beside it, made with that protection, flushed and renamed
//   over the file (MoveFileEx, a rename(2) under Wine): every reader sees
//   the old file or the new one, whole, and a kill leaves the old file.
// - Written in place otherwise (more links, a link's target, another
//   owner, a protection of its own, a folder that takes no new file, or a
//   rename that failed): the file stays the file it was, its links,
//   owner, mode, attributes and access list included, with the repair
//   copy of inijournal_win.h beside it while it is written, where the
//   folder takes one.
// Scratch copies other than the new file are readable by their owner
// alone, and lie beside the file; in the user's temporary folder only
// where the file's folder takes no new file or the path is too long for
// the private-profile functions (MAX_PATH).  A load pass that can make
// neither reads the file itself, under its lock.

struct INIWRITE {
    std::string key;
    std::string text;  // as it goes into the file
};

// A copy of some bytes that the private-profile functions read and write,
// removed when the copy goes; one a killed process left is removed by the
// next pass.
class INISCRATCH {
public:
    INISCRATCH() = default;
    ~INISCRATCH();
    INISCRATCH(const INISCRATCH&) = delete;
    INISCRATCH& operator=(const INISCRATCH&) = delete;

    // Beside the INI at `iniPath` when it is given and its folder takes a
    // new file of a path the functions take, else in the temporary folder;
    // readable by its owner alone.  0, or the error.
    DWORD Create(const std::string& bytes, const char* iniPath = nullptr);
    // Takes the new file at `path`, made and written by the caller.
    void Take(const std::string& path) { this->path = path; }
    // Forgets the copy, which is then left where it is (renamed away).
    void Keep();
    // Its path, UTF-8; empty before Create.
    const std::string& Path() const { return path; }

private:
    std::string path;
};

// True when the private-profile functions take the path `path` (UTF-8):
// they take no full path of MAX_PATH characters or more.
bool FitsProfileFunctions(const std::string& path);

// Completes or undoes a save cut short earlier (its repair copy beside the
// file) and removes scratch copies that killed saves left beside it; the
// repair copies that did not fit the file go into `kept`, the file's bytes
// into `bytes` (none when there is no file).  0, or the error.
DWORD PrepareIniForReading(const INILOCK& lock, const char* path, std::string& bytes,
                           std::vector<std::string>& kept);

// A copy of the locked file's `bytes` in `scratch`, for the system's
// functions to read where the load pass cannot answer itself.  0 also when
// no copy can be made but the functions can read the file itself, under
// its lock (`scratch` stays empty); else the error.
DWORD ScratchForReading(const std::string& bytes, const char* path, INISCRATCH& scratch);

// SaveIniValues's error when a replace failed after the lock was let go.
const DWORD INI_LOCK_LET_GO = ERROR_NOT_LOCKED;

// Stores every write in `section` of the locked file `path`, or none: the
// writes go into a scratch copy by the system's writer and are read back
// from it, and its bytes then replace the file as described above (only
// in place unless `replacing`).  0 when stored, else the error code;
// INI_LOCK_LET_GO when a replace failed after the lock was let go, and
// nothing was stored: the save is to be made again, in place.  `kept` as
// PrepareIniForReading.
DWORD SaveIniValues(INILOCK& lock, const char* path, const char* section,
                    const std::vector<INIWRITE>& writes, bool replacing,
                    std::vector<std::string>& kept);

// What went wrong, in words, for an error code of the above or the lock.
std::string IniErrorReason(DWORD error);

#endif
