#ifndef TABFORM_TEXT_DYNSTR_H
#define TABFORM_TEXT_DYNSTR_H

#include <cstddef>
#include <cstdint>

// The string of TABFORM: a NUL-terminated single-byte text in a heap block
// that the string owns, with the size of that block.  Blocks grow exactly as
// far as an operation needs; copies carry the spare room of their original,
// assigning a plain text drops it.
//
// A failed allocation (also a block that would exceed 65,535 bytes) leaves
// the string with no block and size 0.  Such a string reads as empty, every
// operation on it is safe, and the next change that allocates restores it.
// The last byte of every block is kept a terminator, so the text can never
// run past its block.
class DYNSTR {
public:
    DYNSTR();
    explicit DYNSTR(int16_t reserved);  // room for `reserved` characters
    DYNSTR(const char* text);           // null: the empty text
    DYNSTR(const DYNSTR& other);        // keeps other's block size
    ~DYNSTR();
    DYNSTR& operator=(const DYNSTR& other) { return Assign(other); }

    // The text; for a string without block, an empty text of no capacity.
    char* Chars();
    const char* Chars() const;
    uint16_t Length() const;
    // Character i of the block.  Indices outside the characters the block
    // can hold give a scratch NUL character, so writes there change nothing.
    char& CharAt(int16_t i);
    char CharAt(int16_t i) const;
    uint16_t Capacity() const;  // characters the block can hold
    uint16_t Size() const;      // bytes of the block, terminator included

    int16_t EqualsNoCase(const char* s) const;
    // Index of the first match at or after `start`, or -1 (also for a
    // `start` outside 0..Length()); `fold` nonzero ignores ASCII case.
    int16_t FindChar(char ch, int16_t start, int16_t fold) const;
    int16_t FindText(const char* s, int16_t start, int16_t fold) const;

    DYNSTR& Assign(const DYNSTR& other);
    DYNSTR& Assign(const char* s);
    DYNSTR& SetChar(char ch);
    DYNSTR& AppendChar(char ch);
    DYNSTR& Append(const char* s);
    DYNSTR& Append(const DYNSTR& other);
    void TrimLeft();
    void TrimRight();
    DYNSTR& ToUpper();

private:
    // Replaces the block by one of `newSize` bytes holding head then tail;
    // either may lie in the old block, which is freed only afterwards.
    void Rebuild(std::size_t newSize, const char* head, std::size_t headLength, const char* tail,
                 std::size_t tailLength);
    DYNSTR& AppendBytes(const char* s, std::size_t length);
    std::size_t BaseSize() const { return size ? size : 1; }

    char* chars;
    uint16_t size;
};

#endif
