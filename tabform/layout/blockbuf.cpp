#include "tabform/layout/blockbuf.h"

#include <cstdlib>
#include <cstring>

namespace {

void* HeapAllocate(uint32_t size)
{
    return std::malloc(size);
}

void HeapRelease(void* storage)
{
    std::free(storage);
}

}  // namespace

const BLOCKALLOC& BLOCKBUF::DefaultAllocator()
{
    static const BLOCKALLOC heap = {HeapAllocate, HeapRelease};
    return heap;
}

BLOCKBUF::BLOCKBUF(const BLOCKALLOC& allocator)
    : allocator(allocator), bytes(nullptr), capacity(0), length(0)
{
}

BLOCKBUF::~BLOCKBUF()
{
    if (bytes)
        allocator.release(bytes);
}

uint16_t BLOCKBUF::Append(const void* block, uint32_t size)
{
    if (size == 0)
        return 1;
    if (!block || size > UINT32_MAX - length)
        return 0;
    if (length + size > capacity) {
        // A block larger than the usual step gets a step of its own size, so
        // the storage always covers every byte written.
        if (!Grow(size > GROWTH_STEP ? size : GROWTH_STEP))
            return 0;
    }
    std::memcpy(bytes + length, block, size);
    length += size;
    return 1;
}

uint16_t BLOCKBUF::Grow(uint32_t step)
{
    // A step of 0 would leave storage of 0 bytes on an empty buffer.
    if (step == 0 || step > UINT32_MAX - length)
        return 0;
    const uint32_t newCapacity = length + step;
    unsigned char* storage = static_cast<unsigned char*>(allocator.allocate(newCapacity));
    if (!storage)
        return 0;
    if (bytes) {
        std::memcpy(storage, bytes, length);
        allocator.release(bytes);
    }
    bytes = storage;
    capacity = newCapacity;
    return 1;
}

unsigned char* BLOCKBUF::Data()
{
    return bytes;
}

const unsigned char* BLOCKBUF::Data() const
{
    return bytes;
}

uint32_t BLOCKBUF::Length() const
{
    return length;
}

uint32_t BLOCKBUF::Capacity() const
{
    return capacity;
}
