#ifndef TABFORM_PROFILE_INIJOURNAL_WIN_H
#define TABFORM_PROFILE_INIJOURNAL_WIN_H

#include <windows.h>

#include <string>

// The checked copy of a save: the file's new bytes, written beside the
// file before the file itself is written in place, so a save cut short (the
// program killed, the machine down) is completed by the next pass.
//
// Its name is the file's name, ".~tabform-" and 16 hexadecimal digits
// drawn for the save; it is created new (never through a link or over a
// file that is there), and it begins with a header that names the file it
// belongs to (its volume and file index), the length of the bytes and
// their checksum.  Only a copy whose header names the file is ever used or
// removed, so a user's file is never taken for one, whatever its name.

// Writes `bytes` as the checked copy for the locked file `ini` at `iniPath`
// (UTF-8) and flushes it; `journal` receives its handle, which
// DropJournal takes.  0, or the error; ERROR_ACCESS_DENIED when the folder
// takes no new file.
DWORD WriteJournal(const char* iniPath, HANDLE ini, const std::string& bytes, HANDLE& journal);

// Removes the checked copy of `journal` (through its handle, so no other
// file of that name can be hit) and closes it.
void DropJournal(HANDLE journal);

// Completes the saves of `ini` that a checked copy beside it tells of:
// writes a whole copy's bytes into the file in place, then removes it; a
// copy that was cut short itself (the file was not yet touched) is only
// removed.  Copies of other files, and files that are none, stay.  0, or
// the error of writing the file.
DWORD CompleteLeftSaves(const char* iniPath, HANDLE ini);

// Removes the file `path` (UTF-8) when it is a file of its own in its
// folder, never a file elsewhere that a link by that name leads to (Wine
// removes a link's target).  False when it did not.
bool RemoveFileItself(const std::string& path);

// Writes `bytes` over the whole of the open file `file` and flushes it.
DWORD WriteInPlace(HANDLE file, const std::string& bytes);

// The whole content of the open file `file`, from its start.
DWORD ReadWhole(HANDLE file, std::string& bytes);

#endif
