#ifndef TESTS_TEXT_FAILINGHEAP_H
#define TESTS_TEXT_FAILINGHEAP_H

#include <cstdlib>

#include "tabform/text/textheap.h"

// Puts an allocator in place that grants `granted` more text blocks and
// then fails every request; the standard allocator is back on destruction.
class FAILINGHEAP {
public:
    explicit FAILINGHEAP(int granted = 0)
    {
        budget = granted;
        previous = SetTextAllocator(Allocate);
    }
    ~FAILINGHEAP() { SetTextAllocator(previous); }
    FAILINGHEAP(const FAILINGHEAP&) = delete;
    FAILINGHEAP& operator=(const FAILINGHEAP&) = delete;

private:
    static void* Allocate(std::size_t size)
    {
        if (budget <= 0)
            return nullptr;
        --budget;
        return std::malloc(size);
    }
    static inline int budget = 0;
    TEXTALLOCATOR previous;
};

#endif
