// rect_test.cpp: rectangle arithmetic at its edges (empty results, touching rectangles).
#include "platform/win/rect.h"

#include <gtest/gtest.h>

namespace {

// Runs rows of rectangle pairs through intersection, union and subtraction, comparing both the
// returned flag and the rectangle written, which is all zeros when the result is empty. Right and
// bottom edges lie outside a rectangle, so touching ones share nothing.
TEST(Rect, IntersectUnionSubtract)
{
    struct ROW {
        const char* name;
        RECT a, b;
        BOOL bInter; RECT inter;
        BOOL bUnion; RECT uni;
        BOOL bSub; RECT sub;
    };
    // Subtraction cuts only when the second rectangle spans the first's full width or height.
    // {5,5,15,15} spans neither, so {0,0,10,10} stays whole; {6,-1,12,11} spans the height,
    // leaving {0,0,6,10}.
    const ROW rows[] = {
        {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, TRUE, {5, 5, 10, 10}, TRUE, {0, 0, 15, 15}, TRUE, {0, 0, 10, 10}},
        {"touching edges do not intersect", {0, 0, 10, 10}, {10, 0, 20, 10}, FALSE, {0, 0, 0, 0}, TRUE, {0, 0, 20, 10}, TRUE, {0, 0, 10, 10}},
        {"full-height cut on the right", {0, 0, 10, 10}, {6, -1, 12, 11}, TRUE, {6, 0, 10, 10}, TRUE, {0, -1, 12, 11}, TRUE, {0, 0, 6, 10}},
        {"covered whole", {2, 2, 4, 4}, {0, 0, 10, 10}, TRUE, {2, 2, 4, 4}, TRUE, {0, 0, 10, 10}, FALSE, {0, 0, 0, 0}},
        {"empty adds nothing to a union", {0, 0, 0, 5}, {1, 1, 3, 3}, FALSE, {0, 0, 0, 0}, TRUE, {1, 1, 3, 3}, FALSE, {0, 0, 0, 0}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        RECT out;
        EXPECT_EQ(IntersectRect(&out, &r.a, &r.b), r.bInter);
        EXPECT_TRUE(EqualRect(&out, &r.inter));
        EXPECT_EQ(UnionRect(&out, &r.a, &r.b), r.bUnion);
        EXPECT_TRUE(EqualRect(&out, &r.uni));
        EXPECT_EQ(SubtractRect(&out, &r.a, &r.b), r.bSub);
        EXPECT_TRUE(EqualRect(&out, &r.sub));
    }
}

TEST(Rect, PointsOnTheRightAndBottomEdgeAreOutside)
{
    const RECT r{0, 0, 10, 10};
    EXPECT_TRUE(PtInRect(&r, POINT{0, 0}));
    EXPECT_TRUE(PtInRect(&r, POINT{9, 9}));
    EXPECT_FALSE(PtInRect(&r, POINT{10, 5}));
    EXPECT_FALSE(PtInRect(&r, POINT{5, 10}));
}

}  // namespace
