// wmac_test.cpp: unit conversion of macro values.
#include "platform/maker/wmac/wmac.h"

#include <gtest/gtest.h>

namespace {

// Drives WmacValueConvert both ways: whole 1/1200-inch units in lValue become a measure in dValue,
// and a measure becomes units again. Each case fills a WMACVALUE, converts it in place, then
// checks the returned kind, wKind and the number. The returned kind alone does not tell success,
// because a refused conversion also answers kWmacUnits1200.
TEST(WmacConvert, TwelveHundredthsOfAnInchBecomeTheTargetUnit)
{
    struct ROW { const char* name; LONG value; WORD target; WORD fallback; WORD answer; double converted; };
    // The expected measure is value / 1200 inches in the target unit: 50 / 1200 * 72 gives 3
    // points, and -600 is half an inch to the left, -12.7 millimetres.
    const ROW rows[] = {
        {"centimetres", 1200, kWmacCentimetres, kWmacInches, kWmacCentimetres, 2.54},
        {"inches", 1800, kWmacInches, kWmacInches, kWmacInches, 1.5},
        {"millimetres", -600, kWmacMillimetres, kWmacInches, kWmacMillimetres, -12.7},
        {"points", 50, kWmacPoints, kWmacInches, kWmacPoints, 3.0},
        {"no target takes the default kind", 2400, 0, kWmacInches, kWmacInches, 2.0},
        {"an unknown kind is not converted", 1200, 131, kWmacInches, kWmacUnits1200, 0.0},
        {"kind 140 is not converted", 1200, kWmacUnits1200, kWmacInches, kWmacUnits1200, 0.0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WMACVALUE v {kWmacUnits1200, r.value, 0.0};
        EXPECT_EQ(WmacValueConvert(&v, r.target, r.fallback), r.answer);
        EXPECT_EQ(v.wKind, r.answer);
        if (r.answer != kWmacUnits1200) {
            EXPECT_NEAR(v.dValue, r.converted, 1e-12);
        } else {
            // A refused conversion must leave dValue at the 0.0 it started with.
            EXPECT_EQ(v.dValue, 0.0);
        }
    }
    // Only 1/1200-inch values are converted.
    WMACVALUE v {kWmacPoints, 0, 3.0};
    // The answer is kWmacUnits1200 although the record stays in points, so a caller has to look at
    // wKind to learn its kind.
    EXPECT_EQ(WmacValueConvert(&v, kWmacInches, kWmacInches), kWmacUnits1200);
    EXPECT_EQ(v.wKind, kWmacPoints);
    EXPECT_EQ(WmacValueConvert(nullptr, kWmacInches, kWmacInches), kWmacUnits1200);
}

}  // namespace

namespace {

// Measures come back into 1/1200 inch, rounded to the nearest unit, which the regional settings'
// first codes rely on.
TEST(WmacValueConvert, MeasuresBecomeTwelveHundredthsOfAnInch)
{
    struct ROW {
        const char* name;
        WORD kind;
        double value;
        LONG expected;
    } rows[] = {
        {"one inch", kWmacInches, 1.0, 1200},
        {"2.54 centimetres", kWmacCentimetres, 2.54, 1200},
        {"2.5 centimetres round to the nearest unit", kWmacCentimetres, 2.5, 1181},
        {"72 points", kWmacPoints, 72.0, 1200},
        {"a negative measure", kWmacMillimetres, -25.4, -1200},
    };
    // 2.5 centimetres are 2.5 / 2.54 * 1200 = 1181.1 units, stored as 1181.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WMACVALUE v {r.kind, 0, r.value};
        EXPECT_EQ(WmacValueConvert(&v, kWmacUnits1200, 0), kWmacUnits1200);
        EXPECT_EQ(v.wKind, kWmacUnits1200);
        EXPECT_EQ(v.lValue, r.expected);
    }
    // The answer equals that of a successful conversion; only the unchanged wKind and lValue show
    // that nothing happened.
    WMACVALUE unknown {77, 5, 3.0};
    EXPECT_EQ(WmacValueConvert(&unknown, kWmacUnits1200, 0), kWmacUnits1200);
    EXPECT_EQ(unknown.wKind, 77) << "a kind of no unit stays as it was";
    EXPECT_EQ(unknown.lValue, 5);
}

}  // namespace
