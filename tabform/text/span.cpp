#include "tabform/text/span.h"

#include <cstdint>

void AssignSpan(DYNSTR& out, const char* from, std::size_t length)
{
    DYNSTR part(static_cast<int16_t>(length < INT16_MAX ? length : INT16_MAX));
    for (std::size_t i = 0; i < length; ++i) part.AppendChar(from[i]);
    out.Assign(part);
}
