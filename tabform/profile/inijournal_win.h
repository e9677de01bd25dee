#ifndef TABFORM_PROFILE_INIJOURNAL_WIN_H
#define TABFORM_PROFILE_INIJOURNAL_WIN_H

#include <windows.h>

#include <string>
#include <vector>

// The repair copy of a save that writes the file in place: written beside
// the file before the file itself is touched, it holds what the file held
// before the save and what it is to hold after, so that the next pass can
// complete a save cut short (the program killed, the machine down) -- and
// only that: it is applied only while the file holds exactly a cut of this
// save (inicut.h), never once anything else has changed the file.
//
// Its name is the file's name, ".~tabform-" and 16 hexadecimal digits
// drawn for the save.  It is created new, readable by its owner alone
// (privatefile_win.h), and begins with a header: the file it belongs to
// (volume and file index), whether the save is to be undone, the lengths
// of the two parts and their SHA-256.  A file of that name is used only
// when it belongs to the user or to the file's owner and no one else may
// write it, and is read only as far as its header allows.

// Writes the repair copy of the save of the locked file `ini` at `iniPath`
// (UTF-8) from `before` to `after` and flushes it; `journal` receives its
// handle, which DropJournal or RevertJournal takes.  0, or the error;
// ERROR_ACCESS_DENIED when the folder takes no new file.
DWORD WriteJournal(const char* iniPath, HANDLE ini, const std::string& before,
                   const std::string& after, HANDLE& journal);

// Removes the repair copy of `journal` (through its handle, so no other
// file of that name can be hit) and closes it.
void DropJournal(HANDLE journal);

// For a save that failed with the file left cut: marks the copy so that
// the next pass puts the old bytes back (the user was told that nothing
// was saved), or removes it when even that cannot be written, and closes it.
void RevertJournal(HANDLE journal);

// Completes or undoes what the repair copies `copies` beside `ini` (those
// DrawnFilesBeside finds with no suffix) tell of, where the file holds a
// cut of that save; a copy cut short itself (the file was not yet touched
// then) is removed.  A copy of this file that does not fit
// what the file holds now is kept under the name the copy has with
// ".not-applied" added, which goes into `kept`.  Other files of such names
// stay as they are.  0, or the error of writing the file.
DWORD CompleteLeftSaves(HANDLE ini, const std::vector<std::string>& copies,
                        std::vector<std::string>& kept);

// The path of a new file beside the INI at `iniPath`: its name, the tag,
// 16 digits drawn for it and `suffix`.
std::string DrawnPathBeside(const char* iniPath, const char* suffix);

// The files beside the INI at `iniPath` named as DrawnPathBeside names them,
// as paths, one list for each of `suffixes`: those with that suffix and no
// more.  Folders and links excluded.  One listing of the folder, which
// costs Wine a fifth of a millisecond.
std::vector<std::vector<std::string>> DrawnFilesBeside(const char* iniPath,
                                                       const std::vector<const char*>& suffixes);

// Removes the file `path` (UTF-8) when it is a file of its own in its
// folder, never a file elsewhere that a link by that name leads to (Wine
// removes a link's target).  False when it did not.
bool RemoveFileItself(const std::string& path);

// True when `file` was opened as the file it is, in the folder of `path`,
// not through a link to a file elsewhere (which Wine follows even when
// asked not to).
bool IsFileItself(HANDLE file, const std::string& path);

// Writes `bytes` over the whole of the open file `file` and flushes it.
DWORD WriteInPlace(HANDLE file, const std::string& bytes);

// The whole content of the open file `file`, from its start.
DWORD ReadWhole(HANDLE file, std::string& bytes);

#endif
