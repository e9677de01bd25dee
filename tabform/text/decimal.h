#ifndef TABFORM_TEXT_DECIMAL_H
#define TABFORM_TEXT_DECIMAL_H

#include <cstdint>

#include "tabform/text/dynstr.h"

// Reads a decimal number: leading white space, an optional sign, digits up
// to the first non-digit (none: 0).  The result is the low 16 bits of the
// number read, as a signed 16-bit integer, however long the digit run.
int16_t ReadInt16(const char* text);

// Appends `value` in decimal, with '-' before a negative number.
DYNSTR& AppendDecimal(DYNSTR& text, int16_t value);

#endif
