// Conversion of a Windows 3.x dialog template to the Win32 DLGTEMPLATE form
// that the Win32 dialog manager reads.  Platform-free.
#pragma once

#include <cstddef>
#include <vector>

namespace win16 {

// The 16-bit template at template16 (size bytes; bytes after the last
// control are ignored, since a global block may be larger than asked for)
// in the Win32 form: DWORD-aligned control records, WCHAR strings, 0xFFFF
// class atoms, the control count as a WORD.  Empty when the bytes are not a
// complete template.
std::vector<unsigned char> ConvertDialogTemplate(const unsigned char* template16, size_t size);

}  // namespace win16
