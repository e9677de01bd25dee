// Little-endian template bytes written field by field, for the tests of
// the template conversion and of the dialog box run from a 16-bit template.
#pragma once

#include <cstdint>
#include <vector>

struct FIELDS {
    std::vector<unsigned char> bytes;

    FIELDS& Byte(unsigned value)
    {
        bytes.push_back(static_cast<unsigned char>(value));
        return *this;
    }
    FIELDS& Word(unsigned value) { return Byte(value & 0xFF).Byte(value >> 8 & 0xFF); }
    FIELDS& Long(uint32_t value) { return Word(value & 0xFFFF).Word(value >> 16); }
    FIELDS& Run(const std::vector<unsigned char>& run)
    {
        bytes.insert(bytes.end(), run.begin(), run.end());
        return *this;
    }
    // A NUL-terminated single-byte text, and the same as WCHARs (ASCII only).
    FIELDS& Text(const char* text)
    {
        do
            Byte(static_cast<unsigned char>(*text));
        while (*text++);
        return *this;
    }
    FIELDS& WideText(const char* text)
    {
        do
            Word(static_cast<unsigned char>(*text));
        while (*text++);
        return *this;
    }
    FIELDS& AlignToLong()
    {
        while (bytes.size() % 4)
            Byte(0);
        return *this;
    }
};
