// wiobounds_test.cpp: positions of the file layer are 32-bit: seeks and writes that would carry
// a position past 2^31 - 1 are refused instead of wrapping to a negative position.
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(WioBounds, PositionsNeverPassTwoGigabytes)
{
    WFILE* f = wtopen(3);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(wseek(f, INT32_MAX, 0), INT32_MAX);
    EXPECT_EQ(wseek(f, 1, 1), -1);
    EXPECT_EQ(commonerr, kWioErrBadArg);
    EXPECT_EQ(wtell(f), INT32_MAX);
    EXPECT_EQ(wwrite(f, "x", 1), -1) << "the byte would end past the last 32-bit position";
    EXPECT_EQ(commonerr, kWioErrDiskFull);
    EXPECT_EQ(wtell(f), INT32_MAX);
    EXPECT_EQ(wfsize(f), 0) << "nothing was written";
    EXPECT_EQ(wclose(f), 0);
}

}  // namespace
