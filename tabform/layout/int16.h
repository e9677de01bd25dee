#ifndef TABFORM_LAYOUT_INT16_H
#define TABFORM_LAYOUT_INT16_H

#include <cstdint>

// The low 16 bits of `value` as a signed number: the layout computes in
// 16-bit integers and keeps their wrap-around.
inline int16_t Int16(int value)
{
    return static_cast<int16_t>(value);
}

#endif
