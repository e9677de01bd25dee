#ifndef TABFORM_TEXT_FILEACCESS_H
#define TABFORM_TEXT_FILEACCESS_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A file reached by its path, which TABFORM carries as UTF-8 (the system's
// own bytes natively).  The size lookup and the open find the same file.

// The size of the regular file `path` from its directory entry; false when
// there is no such file (or it is a folder or a device).
bool LookUpFileSize(const char* path, std::uintmax_t& size);

// The file opened for reading its bytes as they are (binary); null when it
// cannot be opened.
std::FILE* OpenFileForReading(const char* path);

// The names of the entries of the folder `folder` (a trailing separator
// may end it), in UTF-8, in no particular order; none when it cannot be
// listed.
std::vector<std::string> FileNamesIn(const char* folder);

#endif
