#ifndef TABFORM_TEXT_FILESIZE_H
#define TABFORM_TEXT_FILESIZE_H

#include <cstdint>

// The size of the regular file `path` from its directory entry; false when
// there is no such file.  The path is taken as the file functions of the C
// library take it, so the lookup finds the file that std::fopen opens.
bool LookUpFileSize(const char* path, std::uintmax_t& size);

#endif
