#ifndef TABFORM_PROFILE_INIVALUE_H
#define TABFORM_PROFILE_INIVALUE_H

#include <string>

// How a value is written so that the private-profile functions give it
// back as it was, and how they read one.  The two halves sit together so
// that one is always the inverse of the other.

// The value the private-profile functions give for the text after a key's
// '=': white space (0x09 to 0x0D, 0x20) and Ctrl-Z (0x1A, which they take
// for white space) dropped at both ends, then one pair of quotes, double
// or single, that encloses all of it.
std::string IniValueRead(const std::string& line);
// The same for a value of a UTF-16 text, as the wide functions read it.
std::u16string IniValueRead(const std::u16string& line);

// False when `text` holds a carriage return or a line feed: written, it
// would start a line of its own in the file.
bool IniValueFitsLine(const char* text);
// Why such a text is not written to the file `file`, as the user is told.
std::string LineBreakRefusal(const std::string& file);

// The text to write for `text`: inside double quotes when reading it as
// it is would change it, or when it starts or ends with a quote (double or
// single; a system may drop a lone one); every other text unchanged.
// IniValueRead gives `text` back from it.
std::string IniValueWritten(const char* text);

#endif
