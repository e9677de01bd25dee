/*
 * Keeps a text and its terminator in one owned heap block, which Rebuild replaces when another
 * size is needed, while trims, upper-casing and appends that fit edit it in place. The fields
 * chars and size change together: null and 0 mean no block, and Chars() then lends a shared
 * scratch byte. Length() counts up to the first NUL at each call, so a NUL written into the middle
 * shortens the text. The edits in place rely on it being 0 without a block, which keeps them off
 * the null pointer.
 */
#include "tabform/text/dynstr.h"

#include <cstring>

#include "tabform/text/asciichar.h"
#include "tabform/text/textheap.h"

namespace {

const std::size_t MAX_BLOCK = 0xFFFF;  // the size field is 16 bits wide

// What a string without block reads as, and where out-of-block writes go.
char scratch;

// Cleared at each call, so a character written through an earlier reference is not read back as
// text.
char& Scratch()
{
    scratch = '\0';
    return scratch;
}

// Indices that do not fit the signed 16-bit index type are not reported.
int16_t AsIndex(std::size_t i)
{
    return i <= INT16_MAX ? static_cast<int16_t>(i) : -1;
}

bool SameChar(char a, char b, int16_t fold)
{
    return a == b || (fold && UpperChar(a) == UpperChar(b));
}

}  // namespace

DYNSTR::DYNSTR() : chars(nullptr), size(0)
{
    Rebuild(1, nullptr, 0, nullptr, 0);
}

DYNSTR::DYNSTR(int16_t reserved) : chars(nullptr), size(0)
{
    std::size_t room = reserved > 0 ? static_cast<std::size_t>(reserved) : 0;
    Rebuild(room + 1, nullptr, 0, nullptr, 0);
}

DYNSTR::DYNSTR(const char* text) : chars(nullptr), size(0)
{
    Assign(text);
}

DYNSTR::DYNSTR(const DYNSTR& other) : chars(nullptr), size(0)
{
    Assign(other);
}

DYNSTR::~DYNSTR()
{
    FreeText(chars);
    chars = nullptr;
    size = 0;
}

void DYNSTR::Rebuild(std::size_t newSize, const char* head, std::size_t headLength,
                     const char* tail, std::size_t tailLength)
{
    // Larger sizes are turned away before the cast to 16 bits below, where 65536 would be stored
    // as 0.
    char* block = newSize <= MAX_BLOCK ? static_cast<char*>(AllocText(newSize)) : nullptr;
    if (block) {
        if (headLength)
            std::memcpy(block, head, headLength);
        if (tailLength)
            std::memcpy(block + headLength, tail, tailLength);
        std::size_t used = headLength + tailLength;
        std::memset(block + used, 0, newSize - used);  // terminator and spare room
    }
    FreeText(chars);
    chars = block;
    size = block ? static_cast<uint16_t>(newSize) : 0;
}

char* DYNSTR::Chars()
{
    return chars ? chars : &Scratch();
}

const char* DYNSTR::Chars() const
{
    return chars ? chars : &Scratch();
}

uint16_t DYNSTR::Length() const
{
    return chars ? static_cast<uint16_t>(std::strlen(chars)) : 0;
}

char& DYNSTR::CharAt(int16_t i)
{
    // A block of 6 bytes takes indices 0 to 4, which keeps its final terminator out of reach.
    // Without a block the capacity is 0, so the null pointer is not indexed.
    return (i >= 0 && i < Capacity()) ? chars[i] : Scratch();
}

char DYNSTR::CharAt(int16_t i) const
{
    return (i >= 0 && i < Capacity()) ? chars[i] : '\0';
}

uint16_t DYNSTR::Capacity() const
{
    return size ? static_cast<uint16_t>(size - 1) : 0;
}

uint16_t DYNSTR::Size() const
{
    return size;
}

int16_t DYNSTR::EqualsNoCase(const char* s) const
{
    const char* text = Chars();
    if (!s)
        s = "";
    std::size_t i = 0;
    for (; text[i] && s[i]; ++i) {
        if (UpperChar(text[i]) != UpperChar(s[i]))
            return 0;
    }
    // At least one text has ended here; they are equal only when both have.
    return text[i] == s[i] ? 1 : 0;
}

int16_t DYNSTR::FindChar(char ch, int16_t start, int16_t fold) const
{
    std::size_t length = Length();
    if (start < 0 || static_cast<std::size_t>(start) > length)
        return -1;
    const char* text = Chars();
    for (std::size_t i = static_cast<std::size_t>(start); i < length; ++i) {
        if (SameChar(text[i], ch, fold))
            return AsIndex(i);
    }
    // The terminator counts as a match for NUL: in "abc" it is found at 3, even with a start of 3.
    return ch == '\0' ? AsIndex(length) : -1;
}

int16_t DYNSTR::FindText(const char* s, int16_t start, int16_t fold) const
{
    if (!s)
        s = "";
    std::size_t length = Length();
    std::size_t m = std::strlen(s);
    if (start < 0 || m > length)
        return -1;
    const char* text = Chars();
    // Adding m to i, rather than subtracting it from the length, cannot wrap below zero. An empty
    // s matches at start itself, up to and including the length.
    for (std::size_t i = static_cast<std::size_t>(start); i + m <= length; ++i) {
        std::size_t k = 0;
        while (k < m && SameChar(text[i + k], s[k], fold))
            ++k;
        if (k == m)
            return AsIndex(i);
    }
    return -1;
}

DYNSTR& DYNSTR::Assign(const DYNSTR& other)
{
    // BaseSize() is 1 for a string without block, so copying one still asks for a block for the
    // empty text.
    if (&other != this)
        Rebuild(other.BaseSize(), other.Chars(), other.Length(), nullptr, 0);
    return *this;
}

DYNSTR& DYNSTR::Assign(const char* s)
{
    // The string's own text is already in place, and returning here also keeps its spare room.
    if (s && s == chars)
        return *this;
    std::size_t length = s ? std::strlen(s) : 0;
    Rebuild(length + 1, s, length, nullptr, 0);
    return *this;
}

DYNSTR& DYNSTR::SetChar(char ch)
{
    Rebuild(2, &ch, 1, nullptr, 0);
    return *this;
}

DYNSTR& DYNSTR::AppendChar(char ch)
{
    return AppendBytes(&ch, 1);
}

DYNSTR& DYNSTR::Append(const char* s)
{
    return AppendBytes(s, s ? std::strlen(s) : 0);
}

DYNSTR& DYNSTR::Append(const DYNSTR& other)
{
    return AppendBytes(other.Chars(), other.Length());
}

// In place while the block has room; else a block of the old size plus the
// appended length, so spare room the old block had is carried over.
DYNSTR& DYNSTR::AppendBytes(const char* s, std::size_t length)
{
    std::size_t n = Length();
    // The strict comparison leaves a byte for the terminator: a block of 8 holding 5 characters
    // takes 2 more in place, while 3 more rebuild it with 11 bytes.
    if (n + length < size) {
        if (length)
            std::memmove(chars + n, s, length);
        // The spare room need not be zero: TrimLeft turns two blanks and "ab" into "ab", NUL, "b",
        // and appending one character would bring that old b back.
        chars[n + length] = '\0';
    } else {
        Rebuild(BaseSize() + length, Chars(), n, s, length);
    }
    return *this;
}

void DYNSTR::TrimLeft()
{
    std::size_t length = Length();
    std::size_t first = 0;
    while (first < length && IsWhiteChar(chars[first]))
        ++first;
    // The extra byte moves the terminator along with the text.
    if (first)
        std::memmove(chars, chars + first, length - first + 1);
}

void DYNSTR::TrimRight()
{
    std::size_t length = Length();
    while (length > 0 && IsWhiteChar(chars[length - 1]))
        chars[--length] = '\0';
}

DYNSTR& DYNSTR::ToUpper()
{
    for (std::size_t i = 0, length = Length(); i < length; ++i)
        chars[i] = UpperChar(chars[i]);
    return *this;
}
