#ifndef TABFORM_TEXT_FILEACCESS_H
#define TABFORM_TEXT_FILEACCESS_H

#include <cstdint>
#include <cstdio>

// A file reached by its path, which TABFORM carries as UTF-8 (the system's
// own bytes natively).  The size lookup and the open find the same file.

// The size of the regular file `path` from its directory entry; false when
// there is no such file (or it is a folder or a device).
bool LookUpFileSize(const char* path, std::uintmax_t& size);

// The file opened for reading its bytes as they are (binary); null when it
// cannot be opened.
std::FILE* OpenFileForReading(const char* path);

#endif
