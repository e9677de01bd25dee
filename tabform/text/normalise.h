#ifndef TABFORM_TEXT_NORMALISE_H
#define TABFORM_TEXT_NORMALISE_H

#include <cstddef>

#include "tabform/text/dynstr.h"

// The longest raw script text, in characters: its normalised text and every
// index into it then fit the signed 16-bit index type.
const std::size_t MAX_SCRIPT_LENGTH = 32766;

// Normalises a raw script text into a new string (owned by the caller):
// white space at the start of the text and of every line dropped, empty
// lines dropped, a backslash (itself not preceded by one) directly before a
// line feed joins the two lines, dropping the following white space.  Null
// when the text is longer than MAX_SCRIPT_LENGTH or the string cannot be
// made.
DYNSTR* NormaliseScript(const char* raw);

// The same for `size` bytes that need not be NUL-terminated; a NUL byte
// among them ends the text.
DYNSTR* NormaliseBytes(const char* data, std::size_t size);

#endif
