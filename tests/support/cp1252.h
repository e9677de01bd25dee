// Code page 1252 for tests that write a script's text in UTF-8 or UTF-16:
// the character of every byte from 0x80 up (from 0xA0 the byte itself).
#pragma once

#include <cstdint>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

// Whether the texts are read in code page 1252: always natively, under
// Wine when its ANSI code page is that one.
inline bool CodePageIs1252()
{
#ifdef _WIN32
    return ::GetACP() == 1252;
#else
    return true;
#endif
}

inline char16_t Cp1252Char(unsigned char byte)
{
    static const uint16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    return static_cast<char16_t>(byte >= 0x80 && byte < 0xA0 ? high[byte - 0x80] : byte);
}

inline std::u16string FromCp1252(const std::string& bytes)
{
    std::u16string text;
    for (char byte : bytes)
        text += Cp1252Char(static_cast<unsigned char>(byte));
    return text;
}

// `text` as a file in UTF-16 with its byte order mark.
inline std::string Utf16File(const std::u16string& text, bool bigEndian)
{
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
}

// `text` in UTF-8 (no surrogates in it).
inline std::string Utf8Of(const std::u16string& text)
{
    std::string bytes;
    for (char16_t unit : text) {
        const uint32_t c = unit;
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}
