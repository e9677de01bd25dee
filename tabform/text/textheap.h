#ifndef TABFORM_TEXT_TEXTHEAP_H
#define TABFORM_TEXT_TEXTHEAP_H

#include <cstddef>

// The heap of the text blocks (string blocks, script buffers).  Every block
// is taken with AllocText and given back with FreeText; a test may put an
// allocator of its own in place to make allocations fail.

// Returns a block of `size` bytes that FreeText can release, or null.
using TEXTALLOCATOR = void* (*)(std::size_t size);

void* AllocText(std::size_t size);
void FreeText(void* block);

// Installs `allocator` (null: the standard one) and returns the previous
// one.  Blocks it returns must be releasable with std::free.
TEXTALLOCATOR SetTextAllocator(TEXTALLOCATOR allocator);

#endif
