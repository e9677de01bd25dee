#ifndef TABFORM_TEXT_NORMALISE_H
#define TABFORM_TEXT_NORMALISE_H

#include <cstddef>
#include <cstdint>

#include "tabform/text/dynstr.h"

// The rules by which a script's bytes become its text, in one place for
// the reader and for whatever else must know what the reader makes of a
// script.

// The longest raw script text, in characters: its normalised text and every
// index into it then fit the signed 16-bit index type.
const std::size_t MAX_SCRIPT_LENGTH = 32766;

// A script file must be smaller than this many bytes to be read at all.
const std::uintmax_t SCRIPT_FILE_LIMIT = MAX_SCRIPT_LENGTH + 1;

// What a read of a script file keeps of the bytes delivered into `buffer`:
// every carriage return is dropped and a Ctrl-Z ends the data.  The Windows
// C runtime's text mode does most of this, but keeps a carriage return
// that no line feed follows, and other runtimes have no text mode at all;
// so it is done here, the same everywhere.  Returns the number of bytes
// kept, which stay at the start of `buffer`.
std::size_t KeepTextBytes(char* buffer, std::size_t delivered);

// How many of a script file's `size` bytes come before the one that ends
// its text: a Ctrl-Z, which ends the data read, or a NUL, which ends the
// text; `size` when there is neither.
std::size_t ScriptTextEnd(const char* data, std::size_t size);

// Told, for each line of a normalised text in turn, the number (counted
// from 1) of the line of the raw text on which it begins.
class LINEORIGINS {
public:
    virtual void LineFrom(int16_t rawLine) = 0;

protected:
    ~LINEORIGINS() = default;
};

// Normalises a raw script text into a new string (owned by the caller):
// white space at the start of the text and of every line dropped, empty
// lines dropped, a backslash (itself not preceded by one) directly before a
// line feed joins the two lines, dropping the following white space.  Null
// when the text is longer than MAX_SCRIPT_LENGTH or the string cannot be
// made.  `origins`, when given, is told where each line comes from.
DYNSTR* NormaliseScript(const char* raw, LINEORIGINS* origins = nullptr);

// The same for `size` bytes that need not be NUL-terminated; a NUL byte
// among them ends the text.
DYNSTR* NormaliseBytes(const char* data, std::size_t size, LINEORIGINS* origins = nullptr);

#endif
