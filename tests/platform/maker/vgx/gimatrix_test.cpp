// gimatrix_test.cpp: composing and inverting the library's matrix, device points taken back
// through the transform in force, and the pen and pattern state calls.
#include "platform/maker/vgx/gidevice.h"
#include "platform/maker/vgx/gimatrix.h"

#include <gtest/gtest.h>

namespace {

// Where a matrix takes a point.
std::pair<double, double> Map(const CTFMMATRIX& m, double x, double y)
{
    // The point stands as a row to the left of the matrix, so eM21 carries y into x and eM12
    // carries x into y.
    return {m.eM11 * x + m.eM21 * y + m.eDx, m.eM12 * x + m.eM22 * y + m.eDy};
}

TEST(GiMatrix, ConcatAppliesThisMatrixFirst)
{
    // Scale by 2, then turn a quarter (x, y) -> (-y, x), then move by (10, 0).
    CTFMMATRIX m{0, 2, 0, 0, 2, 0, 0};
    m.Concat(CTFMMATRIX{0, 0, 1, -1, 0, 0, 0});
    m.Concat(CTFMMATRIX{0, 1, 0, 0, 1, 10, 0});
    const auto [x, y] = Map(m, 3, 4);
    EXPECT_DOUBLE_EQ(x, 10 - 8);   // (3, 4) -> (6, 8) -> (-8, 6) -> (2, 6)
    EXPECT_DOUBLE_EQ(y, 6);
    EXPECT_EQ(m.dwFlags, 0u) << "translated, scaled and sheared";

    CTFMMATRIX id{};
    id.eM11 = id.eM22 = 1;
    // Both flag words are 0 going in, so the identity flags expected below have to come from the
    // values of the product.
    id.Concat(CTFMMATRIX{0, 1, 0, 0, 1, 0, 0});
    EXPECT_EQ(id.dwFlags, kTfmIdentityFlags);
}

TEST(GiMatrix, InvertUndoesAndRefusesADegenerateMatrix)
{
    // An inverse needs eM11 * eM22 - eM12 * eM21 to differ from 0; here it is 6, 1 and 3.125.
    const CTFMMATRIX kCases[] = {
        {0, 2, 0, 0, 3, 5, -7},
        {0, 0, 1, -1, 0, 4, 4},
        {0, 1.5, 0.25, -0.5, 2, 100, 200},
    };
    for (const CTFMMATRIX& c : kCases) {
        CTFMMATRIX inv = c;
        ASSERT_EQ(inv.Invert(), 0);
        const auto [x, y] = Map(c, 13, -29);
        const auto [bx, by] = Map(inv, x, y);
        EXPECT_NEAR(bx, 13, 1e-9);
        EXPECT_NEAR(by, -29, 1e-9);
    }
    // 1 * 4 - 2 * 2 = 0: every point lands on y = 2x - 1, so the way back is lost.
    CTFMMATRIX flat{0, 1, 2, 2, 4, 1, 1};   // both axes onto one line
    const CTFMMATRIX before = flat;
    EXPECT_EQ(flat.Invert(), 1);
    EXPECT_EQ(flat.eM11, before.eM11) << "unchanged";
    EXPECT_EQ(flat.eDx, before.eDx);
}

TEST(GiMatrix, DevicePointsGoBackThroughTheTransform)
{
    CGIBASE dev(0);
    dev.TfmTranslate(100, 50);
    dev.TfmScale(0.5, 0.25);
    // The scale keeps these whole (40 * 0.5 = 20, 80 * 0.25 = 20, -10 * 0.5 = -5), which matters
    // because POINT holds integers.
    POINT pts[2] = {{40, 80}, {-10, 0}};
    ASSERT_EQ(dev.PointsTransform(pts, 2), 0);
    ASSERT_EQ(dev.PointsInvTransform(pts, 2), 0);
    EXPECT_EQ(pts[0].x, 40);
    EXPECT_EQ(pts[0].y, 80);
    EXPECT_EQ(pts[1].x, -10);
    EXPECT_EQ(pts[1].y, 0);
    // A zero x scale makes the determinant 0. The call must then fail and leave the caller's point
    // as it was.
    dev.TfmScale(0, 1);
    POINT pt{7, 7};
    EXPECT_EQ(dev.PointsInvTransform(&pt, 1), 1) << "a flat transform has no inverse";
    EXPECT_EQ(pt.x, 7);
}

TEST(GiMatrix, PenSizeAndPatternIndexAreKeptPerSetAndSavedWithTheAttributes)
{
    CGIBASE dev(0);
    ASSERT_EQ(dev.PenSetSize(kGiSlotShapeOutline, 7, 3), 0);
    ASSERT_EQ(dev.QMG2PatternSet(5, kGiSlotShapeFill), 0);
    // The push comes after the first values and before the second, so the pop has to bring back 7
    // x 3 and index 5.
    EXPECT_EQ(dev.AttrsPush(), 0);
    ASSERT_EQ(dev.PenSetSize(kGiSlotShapeOutline, 1, 1), 0);
    ASSERT_EQ(dev.QMG2PatternSet(0, kGiSlotShapeFill), 0);
    EXPECT_FALSE(dev.Attrs().aSet[kGiSlotShapeFill].fPattern) << "index 0 is solid";
    EXPECT_EQ(dev.AttrsPop(), 0);
    WORD cx = 0, cy = 0;
    ASSERT_EQ(dev.PenQuerySize(kGiSlotShapeOutline, &cx, &cy), 0);
    EXPECT_EQ(cx, 7);
    EXPECT_EQ(cy, 3);
    EXPECT_EQ(dev.Attrs().aSet[kGiSlotShapeFill].bPatternIndex, 5);
    EXPECT_TRUE(dev.Attrs().aSet[kGiSlotShapeFill].fPattern);
    // kGiSlots is one past the last set, the smallest index that must be refused.
    EXPECT_NE(dev.PenQuerySize(kGiSlots, &cx, &cy), 0);
    EXPECT_NE(dev.QMG2PatternSet(1, kGiSlots), 0);
}

TEST(GiDevice, ResolutionAndTheOwnersStopTest)
{
    CGIBASE dev(0);
    LONG x = -1, y = -1;
    EXPECT_NE(dev.DpiQuery(&x, &y), 0) << "no resolution yet";
    EXPECT_EQ(x, -1);
    ASSERT_EQ(dev.DpiSet(600, 300), 0);
    ASSERT_EQ(dev.DpiQuery(&x, &y), 0);
    EXPECT_EQ(x, 600);
    EXPECT_EQ(y, 300);

    EXPECT_EQ(dev.AppQueryAbortCall(), 0) << "without a test, never stop";
    int nAsked = 0;
    // The test counts its own calls through the pointer: the first gives 0, the second 1, so each
    // query must ask exactly once.
    dev.SetAbortCall([](void* p) { return ++*static_cast<int*>(p) >= 2 ? 1 : 0; }, &nAsked);
    EXPECT_EQ(dev.AppQueryAbortCall(), 0);
    EXPECT_EQ(dev.AppQueryAbortCall(), 1);
    EXPECT_EQ(nAsked, 2);
}

}  // namespace
