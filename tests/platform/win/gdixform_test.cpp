// gdixform_test.cpp: world transforms and paths on a memory DC: where points, shapes, fills
// and text land through a transform, how transforms combine, and paths filled, stroked and
// made the clip.
#include "platform/win/wingdix.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr uint32_t kWhite = 0xFFFFFF;

struct XformDc : ::testing::Test {
    static constexpr int kCx = 40, kCy = 40;
    DibDc dib{kCx, kCy};
    HDC hdc = dib.hdc;
    void SetUp() override
    {
        ASSERT_NE(dib.bits, nullptr);
        dib.Fill(kWhite);
        ASSERT_EQ(SetGraphicsMode(hdc, GM_ADVANCED), GM_COMPATIBLE);
    }
    uint32_t Px(int x, int y) { return dib.At(x, y) & 0xFFFFFF; }
    long Count(uint32_t v, RECT rc = RECT{0, 0, kCx, kCy})
    {
        long n = 0;
        for (LONG y = rc.top; y < rc.bottom; ++y)
            for (LONG x = rc.left; x < rc.right; ++x)
                n += Px(x, y) == v ? 1 : 0;
        return n;
    }
    // The smallest rectangle holding every pixel that is not white.
    RECT Inked()
    {
        RECT rc{kCx, kCy, 0, 0};
        for (int y = 0; y < kCy; ++y)
            for (int x = 0; x < kCx; ++x)
                if (Px(x, y) != kWhite)
                    rc = RECT{std::min<LONG>(rc.left, x), std::min<LONG>(rc.top, y), std::max<LONG>(rc.right, x + 1),
                              std::max<LONG>(rc.bottom, y + 1)};
        return rc;
    }
    void Set(const XFORM& x) { ASSERT_TRUE(SetWorldTransform(hdc, &x)); }
};

const XFORM kTurn90{0, 1, -1, 0, 0, 0};   // x axis down the screen, y axis to the left

// A transform given in place, for the calls that take a pointer.
const XFORM* Xf(const XFORM& x) { return &x; }

TEST_F(XformDc, TransformNeedsTheAdvancedModeAndAnInvertibleMatrix)
{
    const XFORM shift{1, 0, 0, 1, 5, 0};
    Set(shift);
    // Leaving the advanced mode with a transform in force would drop it silently.
    EXPECT_EQ(SetGraphicsMode(hdc, GM_COMPATIBLE), 0);
    const XFORM flat{1, 2, 2, 4, 0, 0};
    EXPECT_FALSE(SetWorldTransform(hdc, &flat));
    XFORM got{};
    ASSERT_TRUE(GetWorldTransform(hdc, &got));
    EXPECT_EQ(got.eDx, 5.0f);
    ASSERT_TRUE(ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY));
    EXPECT_EQ(SetGraphicsMode(hdc, GM_COMPATIBLE), GM_ADVANCED);
    EXPECT_FALSE(SetWorldTransform(hdc, &shift));
    // In the compatible mode a transform set before has no effect either.
    POINT pt{3, 4};
    LPtoDP(hdc, &pt, 1);
    EXPECT_EQ(pt.x, 3);
}

TEST_F(XformDc, ModifyCombinesOnTheLeftOrTheRight)
{
    const XFORM scale{2, 0, 0, 2, 0, 0};
    const XFORM shift{1, 0, 0, 1, 10, 1};
    struct Row {
        const char* name;
        DWORD mode;
        POINT expect;   // of the world point (3, 4)
    } rows[] = {
        {"left: the scale acts first", MWT_LEFTMULTIPLY, {16, 9}},
        {"right: the shift acts first", MWT_RIGHTMULTIPLY, {26, 10}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Set(shift);
        ASSERT_TRUE(ModifyWorldTransform(hdc, &scale, row.mode));
        POINT pt{3, 4};
        ASSERT_TRUE(LPtoDP(hdc, &pt, 1));
        EXPECT_EQ(pt.x, row.expect.x);
        EXPECT_EQ(pt.y, row.expect.y);
        ASSERT_TRUE(DPtoLP(hdc, &pt, 1));
        EXPECT_EQ(pt.x, 3);
        EXPECT_EQ(pt.y, 4);
    }
    XFORM out{};
    ASSERT_TRUE(CombineTransform(&out, &scale, &shift));
    EXPECT_EQ(out.eM11, 2.0f);
    EXPECT_EQ(out.eDx, 10.0f);
}

TEST_F(XformDc, ShapesAndFillsLandWhereTheTransformPutsThem)
{
    // Scaled by 2 and moved by (4, 6): the world box (0,0)-(5,5) is the device box (4,6)-(14,16).
    Set(XFORM{2, 0, 0, 2, 4, 6});
    HBRUSH hbr = CreateSolidBrush(RGB(0, 0, 0));
    const RECT rc{0, 0, 5, 5};
    ASSERT_TRUE(FillRect(hdc, &rc, hbr));
    EXPECT_EQ(Inked().left, 4);
    EXPECT_EQ(Inked().top, 6);
    EXPECT_EQ(Inked().right, 14);
    EXPECT_EQ(Inked().bottom, 16);
    EXPECT_EQ(Count(0), 100);
    // A quarter turn about the world origin, moved to (30, 2): a line along the world x axis
    // goes down the device.
    dib.Fill(kWhite);
    Set(kTurn90);
    ASSERT_TRUE(ModifyWorldTransform(hdc, Xf(XFORM{1, 0, 0, 1, 30, 2}), MWT_RIGHTMULTIPLY));
    MoveToEx(hdc, 0, 0, nullptr);
    ASSERT_TRUE(LineTo(hdc, 10, 0));
    for (int y = 2; y < 12; ++y)
        EXPECT_EQ(Px(30, y), 0u) << y;
    EXPECT_EQ(Count(0), 10);
    DeleteObject(hbr);
}

TEST_F(XformDc, TurnedRectangleIsADiamond)
{
    // An eighth of a turn about (20, 20): the square (-8,-8)-(8,8) stands on a corner.
    const double c = std::cos(std::acos(-1.0) / 4);
    Set(XFORM{static_cast<FLOAT>(c), static_cast<FLOAT>(c), static_cast<FLOAT>(-c), static_cast<FLOAT>(c), 20, 20});
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    SelectObject(hdc, GetStockObject(NULL_PEN));
    ASSERT_TRUE(Rectangle(hdc, -8, -8, 8, 8));
    EXPECT_EQ(Px(20, 20), 0u);          // the middle
    EXPECT_EQ(Px(20, 10), 0u);          // near the top corner, 11.3 pixels up
    EXPECT_EQ(Px(10, 10), kWhite);      // the corner of the unturned square stays white
    EXPECT_EQ(Px(30, 30), kWhite);
    // Its area is the square's, whatever the turn (within the pixels of its edge).
    EXPECT_NEAR(Count(0), 256, 24);
}

TEST_F(XformDc, TextTurnsWithTheTransform)
{
    LOGFONTA lf{};
    lf.lfHeight = -12;
    std::strcpy(lf.lfFaceName, "Liberation Sans");
    HFONT hf = CreateFontIndirectA(&lf);
    SelectObject(hdc, hf);
    SetBkMode(hdc, TRANSPARENT);
    ASSERT_TRUE(TextOutA(hdc, 4, 4, "MMMM", 4));
    const RECT flat = Inked();
    EXPECT_GT(flat.right - flat.left, flat.bottom - flat.top);
    // A quarter turn moved to the right half: the same text runs down the device.
    dib.Fill(kWhite);
    Set(kTurn90);
    ASSERT_TRUE(ModifyWorldTransform(hdc, Xf(XFORM{1, 0, 0, 1, 30, 0}), MWT_RIGHTMULTIPLY));
    ASSERT_TRUE(TextOutA(hdc, 4, 4, "MMMM", 4));
    const RECT turned = Inked();
    EXPECT_GT(turned.bottom - turned.top, turned.right - turned.left);
    EXPECT_NEAR(turned.bottom - turned.top, flat.right - flat.left, 1);
    EXPECT_LE(turned.right, 30);   // the text's top is toward the world's -y: device +x
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    DeleteObject(hf);
}

TEST_F(XformDc, PathFiguresDrawOnlyWhenFilledOrStroked)
{
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(BeginPath(hdc));
    MoveToEx(hdc, 5, 5, nullptr);
    LineTo(hdc, 35, 5);
    LineTo(hdc, 5, 35);
    ASSERT_TRUE(CloseFigure(hdc));
    ASSERT_TRUE(Rectangle(hdc, 30, 30, 38, 38));
    EXPECT_EQ(Count(kWhite), kCx * kCy);   // nothing drawn yet
    EXPECT_FALSE(FillPath(hdc));           // the path is still open
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CAN_NOT_COMPLETE));
    ASSERT_TRUE(EndPath(hdc));
    ASSERT_TRUE(FillPath(hdc));
    EXPECT_EQ(Px(8, 8), 0u);               // inside the triangle
    EXPECT_EQ(Px(22, 22), kWhite);         // beyond its long edge
    EXPECT_EQ(Px(33, 33), 0u);             // inside the rectangle
    EXPECT_EQ(Count(0, RECT{30, 30, 38, 38}), 64);
    // Filling used the path up.
    EXPECT_FALSE(FillPath(hdc));
    // Stroked, an open figure is not closed: the line back to its start is not drawn.
    dib.Fill(kWhite);
    ASSERT_TRUE(BeginPath(hdc));
    MoveToEx(hdc, 2, 2, nullptr);
    LineTo(hdc, 20, 2);
    LineTo(hdc, 20, 20);
    ASSERT_TRUE(EndPath(hdc));
    ASSERT_TRUE(StrokePath(hdc));
    EXPECT_EQ(Px(10, 2), 0u);
    EXPECT_EQ(Px(20, 10), 0u);
    EXPECT_EQ(Px(11, 11), kWhite);
}

TEST_F(XformDc, ClipPathLimitsLaterDrawing)
{
    struct Row {
        const char* name;
        int mode;
        bool bInEllipse, bOutside;   // whether (20,20) and (2,2) are painted
    } rows[] = {
        {"copy", RGN_COPY, true, false},
        {"and with an empty clip", RGN_AND, false, false},
    };
    HBRUSH hbr = CreateSolidBrush(RGB(0, 0, 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        dib.Fill(kWhite);
        SelectClipRgn(hdc, nullptr);
        if (row.mode == RGN_AND)
            IntersectClipRect(hdc, 0, 0, 0, 0);
        ASSERT_TRUE(BeginPath(hdc));
        Ellipse(hdc, 10, 10, 30, 30);
        ASSERT_TRUE(EndPath(hdc));
        ASSERT_TRUE(SelectClipPath(hdc, row.mode));
        const RECT all{0, 0, kCx, kCy};
        FillRect(hdc, &all, hbr);
        EXPECT_EQ(Px(20, 20) == 0, row.bInEllipse);
        EXPECT_EQ(Px(2, 2) == 0, row.bOutside);
        EXPECT_EQ(Px(11, 11), kWhite);   // a box corner outside the ellipse
    }
    SelectClipRgn(hdc, nullptr);
    DeleteObject(hbr);
}

TEST_F(XformDc, PathTakesPointsThroughTheTransformWhenTheyAreAdded)
{
    // A quarter turn moved to (30, 0): the world rectangle (2,2)-(12,6) covers device x 24..28,
    // y 2..12. The transform is gone before the fill; the figure stays where it was put.
    Set(kTurn90);
    ASSERT_TRUE(ModifyWorldTransform(hdc, Xf(XFORM{1, 0, 0, 1, 30, 0}), MWT_RIGHTMULTIPLY));
    ASSERT_TRUE(BeginPath(hdc));
    Rectangle(hdc, 2, 2, 12, 6);
    ASSERT_TRUE(EndPath(hdc));
    ASSERT_TRUE(ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY));
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(FillPath(hdc));
    const RECT rc = Inked();
    EXPECT_EQ(rc.left, 24);
    EXPECT_EQ(rc.right, 28);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(rc.bottom, 12);
    EXPECT_EQ(Count(0), 40);
}

}  // namespace
