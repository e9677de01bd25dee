#ifndef TABFORM_PROFILE_INIVALUE_H
#define TABFORM_PROFILE_INIVALUE_H

#include <string>

// How a value is written so that the private-profile functions give it
// back as it was.  When they read a value they drop the white space
// around it and one pair of quotes, double or single, that encloses all
// of it; a line break ends the line.

// False when `text` holds a carriage return or a line feed: written, it
// would start a line of its own in the file.
bool IniValueFitsLine(const char* text);

// The text to write for `text`: inside double quotes when it starts or
// ends with white space (0x09 to 0x0D, 0x20) or a quote (double or
// single), so that it reads back exactly; every other text unchanged.
std::string IniValueWritten(const char* text);

#endif
