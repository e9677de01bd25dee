#ifndef TABFORM_TEXT_ANSICODEPAGE_H
#define TABFORM_TEXT_ANSICODEPAGE_H

#include <cstdint>

// The longest character of an ANSI code page in bytes: two in the East
// Asian code pages, four where the system's code page is UTF-8.
const int ANSI_CHAR_MAX = 4;

// Writes the bytes of the character `codePoint` (U+0080 and above; ASCII
// is the same in every ANSI code page) in the system's ANSI code page to
// `bytes` and returns their count; 0 when the code page has no such
// character.  A look-alike ("best fit", e.g. A for U+0100) is never taken.
// Natively, without a system to ask, the code page is 1252.
int AnsiBytesOf(uint32_t codePoint, char (&bytes)[ANSI_CHAR_MAX]);

#endif
