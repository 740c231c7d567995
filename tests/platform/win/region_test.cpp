// region_test.cpp: region arithmetic, checked pixel by pixel against the operation's truth
// table, and the canonical form that lets equal regions compare equal.
#include "platform/win/region.h"

#include <gtest/gtest.h>

namespace {

TEST(Region, EveryOperationMatchesItsTruthTablePixelByPixel)
{
    const REGION a = RgnFromRects({{0, 0, 6, 4}, {2, 2, 9, 8}});
    const REGION b = RgnFromRects({{4, 1, 7, 10}, {-1, 6, 3, 7}});
    struct ROW { const char* name; RGNOP op; bool (*fn)(bool, bool); };
    const ROW rows[] = {
        {"and", RGNOP::And, [](bool x, bool y) { return x && y; }},
        {"or", RGNOP::Or, [](bool x, bool y) { return x || y; }},
        {"xor", RGNOP::Xor, [](bool x, bool y) { return x != y; }},
        {"diff", RGNOP::Diff, [](bool x, bool y) { return x && !y; }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const REGION r = RgnCombine(a, b, row.op);
        long long nPixels = 0;
        // Both axes run from -2 to 11, past the outermost edges of the inputs (-1 and 10), so a
        // result that spills outside its operands is caught as well as a wrong pixel inside them.
        for (LONG y = -2; y < 12; ++y)
            for (LONG x = -2; x < 12; ++x) {
                const bool bWant = row.fn(a.Contains({x, y}), b.Contains({x, y}));
                ASSERT_EQ(r.Contains({x, y}), bWant) << "pixel " << x << "," << y;
                nPixels += bWant;
            }
        EXPECT_EQ(RgnArea(r), nPixels) << "rectangles must not overlap";
    }
}

TEST(Region, EqualRegionsHaveOneForm)
{
    // The same L shape built two ways.
    const REGION p = RgnFromRects({{0, 0, 4, 2}, {0, 2, 2, 4}});
    // A 4 by 4 square minus its lower right 2 by 2 corner leaves a band 4 wide above a band 2
    // wide, which are the two rectangles p was built from.
    const REGION q = RgnCombine(RgnFromRect({0, 0, 4, 4}), RgnFromRect({2, 2, 4, 4}), RGNOP::Diff);
    EXPECT_TRUE(p == q);
    EXPECT_EQ(p.rects.size(), 2u);

    const REGION whole = RgnCombine(p, RgnFromRect({2, 2, 4, 4}), RGNOP::Or);
    ASSERT_EQ(whole.rects.size(), 1u) << "touching bands with the same runs merge";
    EXPECT_EQ(whole.Bounds().right, 4);
}

TEST(Region, EmptyInputsAndOffsets)
{
    // Left equals right, so the width is zero and the rectangle covers no pixel despite its height
    // of 4.
    EXPECT_TRUE(RgnFromRect({5, 5, 5, 9}).IsEmpty());
    REGION r = RgnFromRect({0, 0, 2, 2});
    r.Offset(10, 20);
    EXPECT_TRUE(r.Contains({11, 21}));
    EXPECT_FALSE(r.Contains({1, 1}));
    EXPECT_TRUE(r.Intersects({11, 21, 30, 30}));
    // The region now spans x 10 to 12 with the right edge excluded, so a rectangle that starts at
    // x 12 only touches it.
    EXPECT_FALSE(r.Intersects({12, 20, 30, 30}));
}

}  // namespace
