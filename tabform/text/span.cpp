#include "tabform/text/span.h"

#include <cstdint>
#include <cstring>

void AssignSpan(DYNSTR& out, const char* from, std::size_t length)
{
    if (length > INT16_MAX)
        length = INT16_MAX;
    DYNSTR part(static_cast<int16_t>(length));
    // Written into the reserved block at once: appending character by
    // character would take the growing text's length at every character.
    if (part.Capacity() == length)
        std::memcpy(part.Chars(), from, length);
    out.Assign(part);
}
