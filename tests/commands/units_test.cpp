// units_test.cpp: fixed-point inches to document units.
#include "commands/units.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// An inch is 1200 units and 0x10000 fixed steps, so the expected result is fixed * 1200 / 65536
// with the fraction dropped on both sides of zero.
TEST(CmdFixedToQMUnits, TimesTwelveHundredTruncatedTowardZero)
{
    struct ROW {
        const char* name;
        LONG lFixed;
        LONG lUnits;
    };
    // 54 gives 64800 / 65536 and so 0, while 55 gives 66000 / 65536 and so 1. The two extreme rows
    // need a product wider than 32 bits, since a 32-bit one overflows from about 27.3 inches.
    const ROW rows[] = {
        {"zero", 0, 0},
        {"one inch", 0x10000, 1200},
        {"minus one inch", -0x10000, -1200},
        {"two and a half inches", 0x28000, 3000},
        {"one unit is 54.61 fixed: 54 is below one unit", 54, 0},
        {"55 is just above one unit", 55, 1},
        {"-55 truncates up to -1, not down to -2", -55, -1},
        {"-54 is 0, not -1", -54, 0},
        {"one fixed step below an inch", 0xFFFF, 1199},
        {"minus one fixed step below an inch", -0xFFFF, -1199},
        {"largest value", std::numeric_limits<LONG>::max(), 39321599},
        {"smallest value is exact", std::numeric_limits<LONG>::min(), -39321600},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CmdFixedToQMUnits(row.lFixed), row.lUnits);
    }
}

}  // namespace

namespace {

TEST(CmdQMUnitsToFixed, NearestFixedStepWithHalvesAwayFromZero)
{
    struct ROW {
        const char* name;
        LONG lUnits;
        LONG lFixed;
    };
    // A unit is 65536 / 1200 = 4096 / 75 steps, so fractions come in seventy-fifths and no whole
    // unit count lands on an exact half. 39321600 units would already be 2^31 steps, one more than
    // a LONG holds, hence the clamped last rows.
    const ROW rows[] = {
        {"zero", 0, 0},
        {"an inch and a half", 1800, 0x18000},
        {"minus an inch", -1200, -0x10000},
        {"one unit is 54.61 steps: 55", 1, 55},
        {"minus one unit: -55, not -54", -1, -55},
        {"three units are 163.84 steps: 164", 3, 164},
        {"75 units are exactly 4096 steps", 75, 4096},
        {"45 units are 2457.6 steps: 2458", 45, 2458},
        {"-45 units round down to -2458", -45, -2458},
        {"past 32767 inches saturates", std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()},
        {"and below", std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::min()},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CmdQMUnitsToFixed(row.lUnits), row.lFixed);
    }
}

}  // namespace
