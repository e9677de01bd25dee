#ifndef TABFORM_TEXT_SPAN_H
#define TABFORM_TEXT_SPAN_H

#include <cstddef>

#include "tabform/text/dynstr.h"

// Sets `out` to the `length` characters at `from`, through a string
// reserved for them: `out` ends with a block of exactly length + 1 bytes.
void AssignSpan(DYNSTR& out, const char* from, std::size_t length);

#endif
