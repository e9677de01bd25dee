/*
 * Checks how a BLOCKBUF grows, by giving it storage functions that record what they hand out. A
 * test appends blocks through AppendCounting, whose bytes carry on one running pattern, and
 * ExpectCounting then reads the whole buffer back, so bytes lost or moved during growth show up.
 * The requested sizes, the failure switch and the count of live blocks sit in one global log,
 * which the fixture clears before a test and checks for leaks after it.
 */
#include "tabform/layout/blockbuf.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Storage functions that record each allocation and can be told to fail.
struct ALLOCLOG {
    // Stays in force until a test clears it, so every request in between fails.
    bool failNext = false;
    std::vector<uint32_t> sizes;
    int live = 0;
};
ALLOCLOG allocLog;

void* LoggedAllocate(uint32_t size)
{
    // A refused request returns before it is logged, so sizes and live count granted storage only.
    if (allocLog.failNext)
        return nullptr;
    allocLog.sizes.push_back(size);
    ++allocLog.live;
    return std::malloc(size);
}

void LoggedRelease(void* storage)
{
    --allocLog.live;
    std::free(storage);
}

const BLOCKALLOC LOGGED = {LoggedAllocate, LoggedRelease};

class BlockBufTest : public ::testing::Test {
protected:
    void SetUp() override { allocLog = ALLOCLOG(); }
    // Runs after the test body has ended and its local buffers are destroyed, so storage they kept
    // would still count as live here.
    void TearDown() override { EXPECT_EQ(allocLog.live, 0) << "storage leaked"; }

    // Appends size bytes whose values count up from the buffer's length.
    static uint16_t AppendCounting(BLOCKBUF& buffer, uint32_t size)
    {
        std::vector<unsigned char> block(size);
        // The pattern wraps at 256: a block appended at length 59990 starts with byte 86.
        for (uint32_t i = 0; i < size; ++i)
            block[i] = static_cast<unsigned char>(buffer.Length() + i);
        return buffer.Append(block.data(), size);
    }

    static void ExpectCounting(const BLOCKBUF& buffer)
    {
        for (uint32_t i = 0; i < buffer.Length(); ++i)
            ASSERT_EQ(buffer.Data()[i], static_cast<unsigned char>(i)) << "offset " << i;
    }
};

TEST_F(BlockBufTest, NewBufferIsEmptyAndHoldsNoStorage)
{
    BLOCKBUF buffer(LOGGED);
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Length(), 0u);
    EXPECT_EQ(buffer.Capacity(), 0u);

    // Appending nothing succeeds, but must not request storage.
    EXPECT_EQ(buffer.Append("x", 0), 1);
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_TRUE(allocLog.sizes.empty());
}

TEST_F(BlockBufTest, FirstAppendAllocatesOneStep)
{
    BLOCKBUF buffer(LOGGED);
    ASSERT_EQ(AppendCounting(buffer, 32), 1);
    EXPECT_EQ(buffer.Length(), 32u);
    EXPECT_EQ(buffer.Capacity(), 60000u);
    EXPECT_EQ(allocLog.sizes, std::vector<uint32_t>{60000});
    ExpectCounting(buffer);
}

TEST_F(BlockBufTest, GrowthIsCountedFromTheBytesInUse)
{
    BLOCKBUF buffer(LOGGED);
    ASSERT_EQ(AppendCounting(buffer, 59990), 1);
    ASSERT_EQ(AppendCounting(buffer, 17), 1);
    // 59990 + 17 = 60007 exceeds 60000. The new capacity is the length in use plus a step, 119990,
    // not the old capacity plus a step, 120000.
    EXPECT_EQ(buffer.Capacity(), 59990u + 60000u);
    EXPECT_EQ(buffer.Length(), 60007u);
    EXPECT_EQ(allocLog.sizes, (std::vector<uint32_t>{60000, 119990}));
    ExpectCounting(buffer);
}

TEST_F(BlockBufTest, AppendThatFitsExactlyDoesNotGrow)
{
    BLOCKBUF buffer(LOGGED);
    ASSERT_EQ(AppendCounting(buffer, 59983), 1);
    ASSERT_EQ(AppendCounting(buffer, 17), 1);
    EXPECT_EQ(buffer.Length(), 60000u);
    EXPECT_EQ(buffer.Capacity(), 60000u);
    EXPECT_EQ(allocLog.sizes.size(), 1u);
}

TEST_F(BlockBufTest, StorageRunsPast64KBAndKeepsABlockAcrossTheBoundaryWhole)
{
    BLOCKBUF buffer(LOGGED);
    // Records of 17 bytes after a 32-byte header, as a template grows; the
    // one at offset 65533 straddles offset 65536.
    ASSERT_EQ(AppendCounting(buffer, 32), 1);
    // Ends at 32 + 11564 * 17 = 196620 bytes, just past 196608.
    while (buffer.Length() < 3 * 65536u)
        ASSERT_EQ(AppendCounting(buffer, 17), 1);
    EXPECT_GT(buffer.Length(), 3 * 65536u);
    EXPECT_GE(buffer.Capacity(), buffer.Length());
    ExpectCounting(buffer);
}

TEST_F(BlockBufTest, FailedGrowthKeepsLengthCapacityAndContent)
{
    BLOCKBUF buffer(LOGGED);
    ASSERT_EQ(AppendCounting(buffer, 59990), 1);
    const unsigned char* before = buffer.Data();

    allocLog.failNext = true;
    // Only 10 bytes are free, so 17 need the growth that is refused.
    EXPECT_EQ(AppendCounting(buffer, 17), 0);
    EXPECT_EQ(buffer.Length(), 59990u);
    EXPECT_EQ(buffer.Capacity(), 60000u);
    EXPECT_EQ(buffer.Data(), before);
    ExpectCounting(buffer);

    // Bytes that still fit are taken without growing.
    EXPECT_EQ(AppendCounting(buffer, 10), 1);
    EXPECT_EQ(buffer.Length(), 60000u);
    allocLog.failNext = false;
    // The buffer is now full, so this byte forces a growth and shows that the earlier failure does
    // not linger.
    EXPECT_EQ(AppendCounting(buffer, 1), 1);
    ExpectCounting(buffer);
}

TEST_F(BlockBufTest, FailedFirstGrowthLeavesTheBufferEmpty)
{
    BLOCKBUF buffer(LOGGED);
    allocLog.failNext = true;
    EXPECT_EQ(AppendCounting(buffer, 32), 0);
    EXPECT_EQ(buffer.Data(), nullptr);
    EXPECT_EQ(buffer.Length(), 0u);
    EXPECT_EQ(buffer.Capacity(), 0u);
}

TEST_F(BlockBufTest, BlockLargerThanTheStepGetsRoomForEveryByte)
{
    // Empty, and nearly full: the storage must cover the whole block.
    for (uint32_t first : {0u, 59990u}) {
        SCOPED_TRACE(first);
        BLOCKBUF buffer(LOGGED);
        ASSERT_EQ(AppendCounting(buffer, first), 1);
        // One step is too little in both cases: 70000 exceeds 60000, and 129990 exceeds 59990 +
        // 60000 = 119990.
        ASSERT_EQ(AppendCounting(buffer, 70000), 1);
        EXPECT_EQ(buffer.Length(), first + 70000u);
        EXPECT_GE(buffer.Capacity(), buffer.Length());
        ExpectCounting(buffer);
    }
}

TEST_F(BlockBufTest, AppendRefusesWhatCannotBeCounted)
{
    BLOCKBUF buffer(LOGGED);
    // With 32 bytes held, adding UINT32_MAX - 31 gives 2^32, which wraps to 0 in 32 bits and would
    // seem to fit.
    ASSERT_EQ(AppendCounting(buffer, 32), 1);
    // A length past 32 bits, and bytes from nowhere.
    EXPECT_EQ(buffer.Append(buffer.Data(), UINT32_MAX - 31), 0);
    EXPECT_EQ(buffer.Append(nullptr, 1), 0);
    EXPECT_EQ(buffer.Length(), 32u);
    EXPECT_EQ(allocLog.sizes.size(), 1u);
    ExpectCounting(buffer);
}

}  // namespace
