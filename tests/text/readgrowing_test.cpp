// Reading a text of unknown length with a buffer doubled while the text
// may have been cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tabform/text/readgrowing.h"
#include "tests/text/failingheap.h"

namespace {

// Hands out `text` as the system does: cut to the buffer's size - 1.
struct SOURCE {
    std::string text;
    std::vector<int> sizes;  // the buffer sizes asked for, in order

    int operator()(char* buffer, int16_t size)
    {
        sizes.push_back(size);
        const size_t count = std::min(text.size(), static_cast<size_t>(size - 1));
        std::memcpy(buffer, text.data(), count);
        buffer[count] = '\0';
        return static_cast<int>(count);
    }
};

TEST(ReadGrowing, DoublesWhileTheTextFillsTheBuffer)
{
    const struct {
        size_t length;
        std::vector<int> sizes;
        size_t kept;
    } cases[] = {
        {0, {80}, 0},
        {78, {80}, 78},
        // 79 characters fill the 80 bytes: they may have been cut.
        {79, {80, 160}, 79},
        {159, {80, 160, 320}, 159},
        // After 20,480 the doubling stops at the largest 16-bit size, and
        // what fills that is taken as read.
        {30000, {80, 160, 320, 640, 1280, 2560, 5120, 10240, 20480, 32767}, 30000},
        {32766, {80, 160, 320, 640, 1280, 2560, 5120, 10240, 20480, 32767}, 32766},
        {40000, {80, 160, 320, 640, 1280, 2560, 5120, 10240, 20480, 32767}, 32766},
    };
    for (const auto& c : cases) {
        SOURCE source{std::string(c.length, 'x'), {}};
        DYNSTR text("before");
        EXPECT_TRUE(ReadGrowing(text, 80, std::ref(source))) << c.length;
        EXPECT_EQ(c.sizes, source.sizes) << c.length;
        EXPECT_EQ(std::string(c.kept, 'x'), text.Chars()) << c.length;
    }
}

TEST(ReadGrowing, NoBufferLeavesTheTextAsItWas)
{
    DYNSTR text("before");
    SOURCE source{std::string(200, 'x'), {}};
    {
        // The first buffer is had, the doubled one is not.
        FAILINGHEAP heap(1);
        EXPECT_FALSE(ReadGrowing(text, 80, std::ref(source)));
    }
    EXPECT_EQ(std::vector<int>{80}, source.sizes);
    EXPECT_STREQ("before", text.Chars());
}

}  // namespace
