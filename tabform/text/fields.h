#ifndef TABFORM_TEXT_FIELDS_H
#define TABFORM_TEXT_FIELDS_H

#include <cstdint>

#include "tabform/text/dynstr.h"

// The record syntax of one script line: a keyword, then fields written as
// '|' KEY '=' value.  A separator ('|' or '=') preceded by a backslash does
// not count; values and the keyword are unescaped when extracted.

// `out` receives the unescaped keyword: everything before the first '|'.
const char* GetKeyword(const DYNSTR& line, DYNSTR& out);

// `out` receives the unescaped value of the first field whose text begins
// with `key` and that has a value; null (and `out` empty) when none does.
const char* GetField(const DYNSTR& line, const char* key, DYNSTR& out);

// The value of GetField read as a signed 16-bit decimal, or defaultValue
// when the field is not there.
int16_t GetIntField(const DYNSTR& line, const char* key, int16_t defaultValue);

// 1 when the character at i is `ch` and not preceded by a backslash.
int16_t IsSeparatorAt(const DYNSTR& line, char ch, int16_t i);

// Whether a backslash before `ch` is needed to write it in a value: for
// '|', '=' and the backslash itself.  Before any other character it is
// only dropped.
bool EscapeNeeded(char ch);

// Removes every backslash, keeping the character after it.
const char* Unescape(DYNSTR& out);

// Append '|' key '=' value, escaping '|', '=' and backslash in the value.
void AppendField(DYNSTR& line, const char* key, const char* value);
void AppendIntField(DYNSTR& line, const char* key, int16_t value);

#endif
