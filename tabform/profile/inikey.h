#ifndef TABFORM_PROFILE_INIKEY_H
#define TABFORM_PROFILE_INIKEY_H

// Which keys the private-profile functions keep as keys of their own.
// They trim white space around a key when they read a line and when they
// look one up, take the first '=' of a line for the end of its key, treat
// a line starting with '[' as a section header and one starting with ';'
// as a comment, and match keys without regard to letter case.  A key that
// falls foul of any of these cannot be written and read back apart from
// the others without changing the file's structure.

// True when `key` can be written under a section and read back as itself:
// not null or empty, no white space (0x09 to 0x0D, 0x20) at either end, no
// control character (0x00 to 0x1F, 0x7F) anywhere, no '=', and not
// beginning with '[' or ';'.
bool IniKeyHoldsApart(const char* key);

// True when the two keys name the same key of a section: equal when ASCII
// letters are compared without regard to case.  (The platform also folds
// the case of letters of its ANSI code page beyond ASCII.)
bool IniKeysCollide(const char* first, const char* second);

#endif
