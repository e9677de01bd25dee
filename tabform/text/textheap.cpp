/*
 * Sends every text allocation through one replaceable function pointer, while release goes
 * straight to std::free, so blocks stay releasable after the allocator changes.
 */
#include "tabform/text/textheap.h"

#include <cstdlib>

namespace {

void* StandardAllocate(std::size_t size)
{
    return std::malloc(size);
}

TEXTALLOCATOR currentAllocator = StandardAllocate;

}  // namespace

void* AllocText(std::size_t size)
{
    return currentAllocator(size);
}

void FreeText(void* block)
{
    std::free(block);
}

TEXTALLOCATOR SetTextAllocator(TEXTALLOCATOR allocator)
{
    TEXTALLOCATOR previous = currentAllocator;
    currentAllocator = allocator ? allocator : StandardAllocate;
    return previous;
}
