// bytepool_test.cpp: a BYTEPOOL made by EngBytePoolInit and used under the pool's own names.
#include "engine/bytepool.h"

#include "engine/engstate.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Takes a byte pool through its life: init, append, read, truncate and free. The first test fills
// the struct with 0xA5 beforehand, so a field that init failed to set would show up instead of
// passing as a lucky zero.
TEST(BytePool, InitMakesAnEmptyPoolWithItsPageSize)
{
    BYTEPOOL pool;
    std::memset(&pool, 0xA5, sizeof pool);
    EXPECT_EQ(EngBytePoolInit(&pool, 512), &pool);
    EXPECT_EQ(pool.ppPages, nullptr);
    EXPECT_EQ(pool.cbPage, 512u);
    EXPECT_EQ(pool.cPages, 0u);
    EXPECT_EQ(pool.cCapacity, 0u);
    EXPECT_EQ(pool.cbHigh, 0u);
    EXPECT_EQ(pool.cbUsed, 0u);
    EXPECT_EQ(EngBytePoolRead(&pool, 0, nullptr, 1), 0);   // nothing to read yet
}

TEST(BytePool, TheSameBytesComeBackThroughThePoolsNames)
{
    BYTEPOOL pool;
    EngBytePoolInit(&pool, 4);
    const char text[] = "segments of four";
    ASSERT_EQ(EngBytePoolAppend(&pool, text, sizeof text), 1);
    // The text is 16 characters plus its terminator, 17 bytes, so pages of 4 bytes need a fifth
    // for the last one.
    EXPECT_EQ(pool.cPages, 5u);
    char got[sizeof text] = {};
    ASSERT_EQ(EngBytePoolRead(&pool, 0, got, sizeof text), 1);
    EXPECT_STREQ(got, text);
    EXPECT_EQ(EngBytePoolTruncate(&pool, 8), 8u);
    // Only 8 bytes are left, so a read of 9 is refused.
    EXPECT_EQ(EngBytePoolRead(&pool, 0, got, 9), 0);
    EngBytePoolFree(&pool);
    EXPECT_EQ(pool.cbPage, 4u);
    EXPECT_EQ(pool.ppPages, nullptr);
    EngStateShutdown();
}

}  // namespace
