// Byte strings compared with a readable report: the sizes and the bytes
// around the first offset where they differ.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

// Shows up to 16 bytes, starting 4 before the offset, with the byte at the offset in brackets:
// offset 10 shows bytes 6 to 21. If the offset is the end of the bytes, no byte is bracketed.
inline std::string HexAround(const std::vector<unsigned char>& bytes, size_t at)
{
    std::string text;
    const size_t from = at < 4 ? 0 : at - 4;
    for (size_t i = from; i < bytes.size() && i < from + 16; ++i) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02X", bytes[i]);
        text += (i == at ? "[" : " ") + std::string(hex) + (i == at ? "]" : "");
    }
    return text;
}

inline ::testing::AssertionResult SameBytes(const std::vector<unsigned char>& actual,
                                            const std::vector<unsigned char>& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    // The search stops at the end of the shorter string, as mismatch would otherwise read past it.
    // If 3 bytes equal the first 3 of 5, the reported offset is 3.
    const size_t common = std::min(actual.size(), expected.size());
    const size_t at = std::mismatch(actual.begin(), actual.begin() + common, expected.begin()).first
                      - actual.begin();
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " (actual) and " << expected.size()
           << " (expected); first difference at offset " << at
           << "\n  actual:  " << HexAround(actual, at)
           << "\n  expected:" << HexAround(expected, at);
}
