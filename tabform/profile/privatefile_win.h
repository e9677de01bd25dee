#ifndef TABFORM_PROFILE_PRIVATEFILE_WIN_H
#define TABFORM_PROFILE_PRIVATEFILE_WIN_H

#include <windows.h>

#include <string>

// The files a save puts beside the INI, and how far one found there is
// trusted.  Each is created new (never through a link, never over a file
// that is there), so it is the creator's.

// Creates the file `path` (UTF-8) new, readable and writable by its owner
// alone, open with `access`.  Wine makes Unix mode bits of an access list
// and gives the file's group whatever it gives a SID of the user's token,
// so there the owner is named by OWNER RIGHTS, which no token holds: the
// file gets mode 0600.  Windows takes no such owner, and the same list
// with the user as owner says the same there.
HANDLE CreatePrivateFile(const std::string& path, DWORD access);

// Creates the file `path` new with the protection a new file of the folder
// gets, and keeps it only when that is the protection of `like` as the
// system gives it (owner, group, access list): such a file can take the
// place of `like` and keep what it is.  INVALID_HANDLE_VALUE, the file
// removed again, when it is not.
HANDLE CreateFileLike(const std::string& path, HANDLE like, DWORD access);

// True when the open file `file` may be believed about `ini`: it belongs to
// the user running the program or to the owner of `ini`, and no one else
// may write it.
bool IsTrustedBeside(HANDLE file, HANDLE ini);

// True when the open file `file` belongs to the user running the program.
bool IsOwnFile(HANDLE file);

#endif
