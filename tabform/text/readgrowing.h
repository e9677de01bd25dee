#ifndef TABFORM_TEXT_READGROWING_H
#define TABFORM_TEXT_READGROWING_H

#include <cstdint>

#include "tabform/text/dynstr.h"

// Sizes are signed 16-bit: past half the largest size the next doubling
// would overflow, so it gives the largest size itself.
inline int16_t DoubledReadSize(int16_t size)
{
    return size > INT16_MAX / 2 ? INT16_MAX : static_cast<int16_t>(size * 2);
}

// Reads a text of unknown length the way the system's calls hand one out:
// `read(buffer, size)` fills a buffer of `size` bytes with the text cut to
// size - 1 characters and returns the characters it copied.  A text that
// fills the buffer may have been cut, so the read is repeated with twice
// the room, from `firstSize` up to the largest 16-bit size, where the text
// is taken as read.  Returns false, leaving `text` as it was, when no
// buffer could be had.
template <class READ>
bool ReadGrowing(DYNSTR& text, int16_t firstSize, READ read)
{
    for (int16_t size = firstSize;; size = DoubledReadSize(size)) {
        DYNSTR buffer(size);
        if (buffer.Capacity() < static_cast<uint16_t>(size))
            return false;
        const int count = read(buffer.Chars(), size);
        if (count < size - 1 || size == INT16_MAX) {
            text.Assign(buffer);
            return true;
        }
    }
}

#endif
