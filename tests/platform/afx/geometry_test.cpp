// geometry_test.cpp: CRect, CPoint and CSize arithmetic.
#include "platform/afx/geometry.h"

#include <gtest/gtest.h>

namespace {

// Checks rectangle, point and size arithmetic on fixed values; right and bottom edges count as
// outside.
TEST(CRect, Operations)
{
    struct ROW { const char* name; CRect (*pfn)(); CRect expected; };
    // Each function builds its own rectangle, so operations that modify in place cannot affect
    // other rows. Rectangles that do not meet intersect to all zeros, while their union is the box
    // around both, gap included.
    const ROW rows[] = {
        {"inflate", [] { CRect r(10, 10, 20, 20); r.InflateRect(2, 3); return r; }, CRect(8, 7, 22, 23)},
        {"deflate each side", [] { CRect r(10, 10, 20, 20); r.DeflateRect(1, 2, 3, 4); return r; }, CRect(11, 12, 17, 16)},
        {"offset", [] { CRect r(0, 0, 5, 5); r.OffsetRect(CPoint(3, -1)); return r; }, CRect(3, -1, 8, 4)},
        {"normalize", [] { CRect r(20, 30, 10, 5); r.NormalizeRect(); return r; }, CRect(10, 5, 20, 30)},
        {"intersect", [] { return CRect(0, 0, 10, 10) & CRect(5, 5, 15, 15); }, CRect(5, 5, 10, 10)},
        {"intersect apart is empty", [] { return CRect(0, 0, 2, 2) & CRect(5, 5, 6, 6); }, CRect(0, 0, 0, 0)},
        {"union", [] { return CRect(0, 0, 2, 2) | CRect(5, 5, 6, 6); }, CRect(0, 0, 6, 6)},
        {"from point and size", [] { return CRect(CPoint(2, 3), CSize(4, 5)); }, CRect(2, 3, 6, 8)},
        {"corner references", [] { CRect r(0, 0, 1, 1); r.BottomRight() = CPoint(9, 8); r.TopLeft().x = 1; return r; }, CRect(1, 0, 9, 8)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.pfn(), r.expected);
    }
}

TEST(CRect, Measures)
{
    const CRect r(10, 20, 40, 60);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 40);
    EXPECT_EQ(r.Size(), CSize(30, 40));
    // Midpoints of the edges: (10 + 40) / 2 = 25 and (20 + 60) / 2 = 40.
    EXPECT_EQ(r.CenterPoint(), CPoint(25, 40));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(40, 59)));               // the right edge is outside
    // Width 5 - 5 = 0 makes it empty, but it is not null, because null requires all four
    // coordinates to be 0.
    EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
    EXPECT_FALSE(CRect(5, 5, 5, 9).IsRectNull());
    EXPECT_TRUE(CRect().IsRectNull());
}

TEST(CPoint, FromMessageAndArithmetic)
{
    // MAKELPARAM keeps -5 as the 16-bit value 0xFFFB; without sign extension, x would come back as
    // 65531.
    const CPoint pt(MAKELPARAM(-5, 300));                  // signed halves of lParam
    EXPECT_EQ(pt, CPoint(-5, 300));
    EXPECT_EQ(CPoint(7, 9) - CPoint(2, 4), CSize(5, 5));
    EXPECT_EQ(CPoint(7, 9) + CSize(1, 1), CPoint(8, 10));
    CPoint moved(1, 1);
    moved += CSize(2, 3);
    EXPECT_EQ(moved, CPoint(3, 4));
}

} // namespace
