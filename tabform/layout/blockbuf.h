#ifndef TABFORM_LAYOUT_BLOCKBUF_H
#define TABFORM_LAYOUT_BLOCKBUF_H

#include <cstdint>

// The storage functions of a BLOCKBUF.  Tests substitute their own to make
// growth fail or to watch what is allocated.
struct BLOCKALLOC {
    void* (*allocate)(uint32_t size);  // null when no memory is left
    void (*release)(void* storage);
};

// An append-only run of bytes in one contiguous block of storage, which may
// grow past 64 KB.  Storage grows in steps of GROWTH_STEP bytes beyond the
// bytes in use, so it is reallocated seldom while a template is written.
class BLOCKBUF {
public:
    static constexpr uint32_t GROWTH_STEP = 60000;

    explicit BLOCKBUF(const BLOCKALLOC& allocator = DefaultAllocator());
    ~BLOCKBUF();
    BLOCKBUF(const BLOCKBUF&) = delete;
    BLOCKBUF& operator=(const BLOCKBUF&) = delete;

    // 1 when the size bytes at block were added at the end, 0 when the storage
    // could not be enlarged; then the buffer is unchanged.
    uint16_t Append(const void* block, uint32_t size);
    unsigned char* Data();
    const unsigned char* Data() const;
    uint32_t Length() const;
    uint32_t Capacity() const;
    // Reallocates the storage to hold the bytes in use plus step more.
    uint16_t Grow(uint32_t step);

    static const BLOCKALLOC& DefaultAllocator();

private:
    BLOCKALLOC allocator;
    unsigned char* bytes;
    uint32_t capacity;
    uint32_t length;
};

#endif
