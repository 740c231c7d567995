// gdiclip_test.cpp: regions and clipping: region arithmetic through HRGN handles, drawing
// that never leaves the clip region whatever the call, and SaveDC/RestoreDC bringing back the
// clip, the origins and the selected objects.
#include "platform/win/dcwindow.h"
#include "platform/win/wingdi.h"
#include "support/pixels.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Region handles are built and queried first with no DC involved, through their area, box and
// point tests. The remaining cases draw through a window DC on a cairo image surface and read the
// pixels back from that surface. Their fixture starts each case from a white image, so any pixel
// of another colour marks where a call landed. Cases that select their own pens, brushes, fonts or
// bitmaps put other objects back, or restore the DC, before deleting them.
TEST(Regions, CombineAnswersTheKindOfItsResult)
{
    HRGN a = CreateRectRgn(0, 0, 10, 10);
    HRGN b = CreateRectRgn(5, 5, 15, 15);
    HRGN far = CreateRectRgn(50, 50, 60, 60);
    HRGN dst = CreateRectRgn(0, 0, 0, 0);
    struct Row {
        const char* name;
        HRGN x, y;
        int mode;
        int kind;
        long area;
    } rows[] = {
        {"and", a, b, RGN_AND, SIMPLEREGION, 25},
        {"or", a, b, RGN_OR, COMPLEXREGION, 175},
        {"xor", a, b, RGN_XOR, COMPLEXREGION, 150},
        {"diff", a, b, RGN_DIFF, COMPLEXREGION, 75},
        {"copy", b, nullptr, RGN_COPY, SIMPLEREGION, 100},
        {"disjoint and", a, far, RGN_AND, NULLREGION, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CombineRgn(dst, row.x, row.y, row.mode), row.kind);
        // Each square covers 100 pixels and they share the 5 by 5 corner, which gives 25, 200 - 25
        // = 175, 175 - 25 = 150 and 100 - 25 = 75. The rows reuse dst, so each call must replace
        // what the row before left there.
        EXPECT_EQ(RgnArea(*GdiRegionFromHrgn(dst)), row.area);
    }
    EXPECT_EQ(CombineRgn(dst, a, b, 99), ERROR);
    RECT box{};
    // The last table row left dst empty, so the union is built again for the queries below.
    CombineRgn(dst, a, b, RGN_OR);
    EXPECT_EQ(GetRgnBox(dst, &box), COMPLEXREGION);
    EXPECT_EQ(box.right, 15);
    EXPECT_TRUE(PtInRegion(dst, 12, 12));
    // This point lies inside the bounding box but in neither square: x is past the right edge of
    // a, and y is above the top of b. A test against the box alone would wrongly accept it.
    EXPECT_FALSE(PtInRegion(dst, 12, 2));
    // Like the point above, this rectangle sits in the empty top right corner of the union's box
    // and touches neither square.
    RECT probe{11, 0, 14, 4};
    EXPECT_FALSE(RectInRegion(dst, &probe));
    EXPECT_EQ(OffsetRgn(dst, 100, 0), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(dst, 112, 12));
    for (HRGN h : {a, b, far, dst})
        DeleteObject(h);
}

TEST(Regions, PolygonAndEllipseRegionsHoldThePixelCentresInside)
{
    // A right triangle with legs of 10: about half of the 100 pixels of its box.
    const POINT tri[] = {{0, 0}, {10, 0}, {0, 10}};
    HRGN h = CreatePolygonRgn(tri, 3, ALTERNATE);
    const long area = RgnArea(*GdiRegionFromHrgn(h));
    // Pixel (x, y) has its centre inside when x + y + 1 < 10, which holds for 45 pixels. Another
    // 10 centres lie exactly on the long side, so the bounds accept either treatment of that edge.
    EXPECT_GE(area, 45);
    EXPECT_LE(area, 55);
    EXPECT_TRUE(PtInRegion(h, 1, 1));
    EXPECT_FALSE(PtInRegion(h, 8, 8));
    DeleteObject(h);

    // Two overlapping squares in one outline: winding fills the overlap, alternate leaves it.
    const POINT twice[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // The outline runs round the same square twice in the same direction, so inner points have
    // winding number 2. That is even, so ALTERNATE leaves them out, and it is not zero, so WINDING
    // keeps them.
    HRGN alt = CreatePolygonRgn(twice, 8, ALTERNATE);
    HRGN wind = CreatePolygonRgn(twice, 8, WINDING);
    EXPECT_EQ(RgnArea(*GdiRegionFromHrgn(alt)), 0);
    EXPECT_EQ(RgnArea(*GdiRegionFromHrgn(wind)), 100);
    DeleteObject(alt);
    DeleteObject(wind);

    HRGN e = CreateEllipticRgn(0, 0, 20, 10);
    EXPECT_TRUE(PtInRegion(e, 10, 5));
    EXPECT_FALSE(PtInRegion(e, 0, 0));
    EXPECT_FALSE(PtInRegion(e, 19, 9));
    // The half axes are 10 and 5, so the ideal area is about 157; the margin of 12 allows for
    // counting whole pixels along the curve.
    EXPECT_NEAR(RgnArea(*GdiRegionFromHrgn(e)), 3.14159 * 10 * 5, 12);
    DeleteObject(e);
}

// A window DC over a 60 by 40 surface; the window's image is white.
struct ClipFixture : ::testing::Test {
    cairo_surface_t* surf = nullptr;
    HDC hdc = nullptr;
    void SetUp() override
    {
        surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 40);
        hdc = GdiCreateWindowDC(nullptr, surf, POINT{0, 0}, RgnFromRect(RECT{0, 0, 60, 40}));
        ASSERT_NE(hdc, nullptr);
        Clear();
    }
    void TearDown() override
    {
        // The DC draws on the surface, so it ends before the surface is released.
        GdiDestroyWindowDC(hdc);
        cairo_surface_destroy(surf);
    }
    void Clear()
    {
        // The old clip must go first, or the white fill would miss the pixels outside it and marks
        // from an earlier call would stay. The rectangle is in logical units, so it covers the
        // whole surface only while the origins are at zero.
        SelectClipRgn(hdc, nullptr);
        RECT rc{0, 0, 60, 40};
        FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // Pixels that are not white outside the region and inside it.
    void CountOutsideInside(const REGION& rgn, long* pOut, long* pIn)
    {
        *pOut = *pIn = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 60; ++x) {
                if (PixAt(surf, x, y) == RGB(255, 255, 255))
                    continue;
                // The loop walks surface pixels while the region is in device units; the two agree
                // because the fixture's DC has its origin at (0,0).
                ++(rgn.Contains(POINT{x, y}) ? *pIn : *pOut);
            }
    }
};

TEST_F(ClipFixture, NoDrawingCallTouchesAPixelOutsideTheClipRegion)
{
    HPEN hPen = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
    HBRUSH hbr = CreateSolidBrush(RGB(200, 0, 0));
    LOGFONTA lf{};
    lf.lfHeight = -30;
    HFONT hf = CreateFontIndirectA(&lf);
    HDC hdcSrc = CreateCompatibleDC(nullptr);
    HBITMAP hbmSrc = CreateBitmap(60, 40, 1, 1, nullptr);  // black
    HGDIOBJ hOldSrc = SelectObject(hdcSrc, hbmSrc);
    HRGN hrgnFill = CreateRectRgn(0, 0, 60, 40);
    struct Row {
        const char* name;
        std::function<void()> draw;
    } rows[] = {
        {"PatBlt", [&] { PatBlt(hdc, 0, 0, 60, 40, BLACKNESS); }},
        {"FillRect", [&] { RECT rc{0, 0, 60, 40}; FillRect(hdc, &rc, hbr); }},
        {"Rectangle", [&] { Rectangle(hdc, -5, -5, 70, 50); }},
        {"Ellipse", [&] { Ellipse(hdc, 0, 0, 60, 40); }},
        {"lines", [&] { MoveToEx(hdc, 0, 0, nullptr); LineTo(hdc, 60, 40); LineTo(hdc, 0, 40); LineTo(hdc, 60, 0); }},
        {"text", [&] { TextOutA(hdc, 0, 0, "WWWWWWW", 7); }},
        {"BitBlt", [&] { BitBlt(hdc, 0, 0, 60, 40, hdcSrc, 0, 0, SRCCOPY); }},
        {"StretchBlt", [&] { StretchBlt(hdc, 0, 0, 60, 40, hdcSrc, 0, 0, 10, 10, SRCCOPY); }},
        {"FillRgn", [&] { FillRgn(hdc, hrgnFill, hbr); }},
        {"SetPixel", [&] { for (int i = 0; i < 60; ++i) SetPixel(hdc, i, i % 40, RGB(0, 0, 0)); }},
    };
    // A clip of two separate pieces: a rectangle and an ellipse.
    HRGN hClip = CreateRectRgn(5, 5, 25, 20);
    HRGN hEll = CreateEllipticRgn(30, 10, 58, 38);
    CombineRgn(hClip, hClip, hEll, RGN_OR);
    // A copy of the combined region serves as the reference for counting, apart from the handle
    // given to the DC.
    const REGION clip = *GdiRegionFromHrgn(hClip);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        SelectObject(hdc, hPen);
        SelectObject(hdc, hbr);
        SelectObject(hdc, hf);
        // Clear() removed the clip, so it is selected again for each row, after the wipe and
        // before the drawing.
        EXPECT_EQ(SelectClipRgn(hdc, hClip), COMPLEXREGION);
        row.draw();
        long nOut, nIn;
        CountOutsideInside(clip, &nOut, &nIn);
        EXPECT_EQ(nOut, 0);
        // Without this check a call that drew nothing at all would pass the test above.
        EXPECT_GT(nIn, 0);
    }
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    SelectObject(hdc, GetStockObject(SYSTEM_FONT));
    // A bitmap still selected into a DC is refused by DeleteObject, so the old one goes back
    // before the deletions below are expected to succeed.
    SelectObject(hdcSrc, hOldSrc);
    for (HGDIOBJ h : {static_cast<HGDIOBJ>(hPen), static_cast<HGDIOBJ>(hbr), static_cast<HGDIOBJ>(hf),
                      static_cast<HGDIOBJ>(hbmSrc), static_cast<HGDIOBJ>(hrgnFill), static_cast<HGDIOBJ>(hClip),
                      static_cast<HGDIOBJ>(hEll)})
        EXPECT_TRUE(DeleteObject(h));
    DeleteDC(hdcSrc);
}

TEST_F(ClipFixture, RegionFillsFrameAndInvert)
{
    HRGN h = CreateRectRgn(10, 10, 20, 16);
    HRGN same = CreateRectRgn(10, 10, 20, 16);
    HRGN other = CreateRectRgn(10, 10, 20, 17);
    EXPECT_TRUE(EqualRgn(h, same));
    EXPECT_FALSE(EqualRgn(h, other));
    HBRUSH hbr = CreateSolidBrush(RGB(0, 0, 0));
    // A frame 2 wide and 1 high: the region less the region shrunk by those amounts.
    ASSERT_TRUE(FrameRgn(hdc, h, hbr, 2, 1));
    // Shrinking 10 by 6 by 2 on the left and right and by 1 at top and bottom leaves 6 by 4, so
    // the frame holds 60 - 24 = 36 pixels.
    EXPECT_EQ(PixCount(surf, RECT{0, 0, 60, 40}, RGB(0, 0, 0)), 10 * 6 - 6 * 4);
    EXPECT_EQ(PixAt(surf, 11, 12), RGB(0, 0, 0));
    EXPECT_EQ(PixAt(surf, 12, 12), RGB(255, 255, 255));
    // Inverting turns the frame white and the inside black.
    ASSERT_TRUE(InvertRgn(hdc, h));
    EXPECT_EQ(PixCount(surf, RECT{0, 0, 60, 40}, RGB(0, 0, 0)), 6 * 4);
    // PaintRgn uses the DC's brush and mix mode; regions are in logical units.
    SetWindowOrgEx(hdc, 10, 10, nullptr);
    SelectObject(hdc, hbr);
    // R2_NOT inverts the destination and ignores the brush colour, so black pixels here prove that
    // the mix mode was used.
    SetROP2(hdc, R2_NOT);
    ASSERT_TRUE(PaintRgn(hdc, h));
    EXPECT_EQ(PixCount(surf, RECT{0, 0, 10, 6}, RGB(0, 0, 0)), 60);  // white turned black there
    EXPECT_EQ(PixAt(surf, 10, 6), RGB(255, 255, 255));
    // This pixel was black after InvertRgn; had the region been taken in device units, it would
    // have been inverted back to white.
    EXPECT_EQ(PixAt(surf, 12, 12), RGB(0, 0, 0));  // the region's own place is left alone
    SetROP2(hdc, R2_COPYPEN);
    SetWindowOrgEx(hdc, 0, 0, nullptr);
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(h), static_cast<HGDIOBJ>(same), static_cast<HGDIOBJ>(other),
                      static_cast<HGDIOBJ>(hbr)})
        DeleteObject(o);
}

TEST_F(ClipFixture, ClipRectanglesAndTheClipBoxFollowTheOrigin)
{
    EXPECT_EQ(IntersectClipRect(hdc, 10, 10, 30, 30), SIMPLEREGION);
    // The hole turns the clip into a complex region but leaves its bounding box at
    // (10,10)-(30,30).
    EXPECT_EQ(ExcludeClipRect(hdc, 15, 15, 20, 20), COMPLEXREGION);
    RECT box{};
    EXPECT_EQ(GetClipBox(hdc, &box), COMPLEXREGION);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.bottom, 30);
    EXPECT_TRUE(PtVisible(hdc, 12, 12));
    EXPECT_FALSE(PtVisible(hdc, 16, 16));
    // The clip is in device units: moving the window origin moves the logical clip box.
    SetWindowOrgEx(hdc, 5, 5, nullptr);
    GetClipBox(hdc, &box);
    // The device edge 10 plus the window origin 5 gives logical 15.
    EXPECT_EQ(box.left, 15);
    // Logical (12,12) is now device (7,7), left of and above the clip, although the same call
    // succeeded before the origin moved.
    EXPECT_FALSE(PtVisible(hdc, 12, 12));
    EXPECT_EQ(OffsetClipRgn(hdc, 20, 0), COMPLEXREGION);
    GetClipBox(hdc, &box);
    // The clip's device edge moved from 10 to 30, which reads as 35 in logical units.
    EXPECT_EQ(box.left, 35);
    HRGN h = CreateRectRgn(0, 0, 1, 1);
    EXPECT_EQ(GetClipRgn(hdc, h), 1);
    EXPECT_FALSE(PtInRegion(h, 0, 0));
    // GetClipRgn replaced the region's old content with the clip in device units: its corner is
    // (30,10) here, where logical units would give (35,15).
    EXPECT_TRUE(PtInRegion(h, 30, 10));
    SelectClipRgn(hdc, nullptr);
    EXPECT_EQ(GetClipRgn(hdc, h), 0);
    DeleteObject(h);
}

TEST_F(ClipFixture, RestoreDcBringsBackClipOriginAndObjects)
{
    HPEN hPen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    HBRUSH hbr = CreateSolidBrush(RGB(4, 5, 6));
    const int nFirst = SaveDC(hdc);
    EXPECT_EQ(nFirst, 1);
    SelectObject(hdc, hPen);
    SelectObject(hdc, hbr);
    // The clip is set while the viewport origin is still zero, so it is stored as device
    // (0,0)-(10,10) and the later origin change does not move it.
    IntersectClipRect(hdc, 0, 0, 10, 10);
    SetViewportOrgEx(hdc, 3, 4, nullptr);
    SetTextColor(hdc, RGB(9, 9, 9));
    SetROP2(hdc, R2_XORPEN);
    const int nSecond = SaveDC(hdc);
    EXPECT_EQ(nSecond, 2);
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SelectClipRgn(hdc, nullptr);
    SetViewportOrgEx(hdc, 0, 0, nullptr);

    // A negative level counts back from the latest save, so this undoes just the three changes
    // made after nSecond.
    ASSERT_TRUE(RestoreDC(hdc, -1));  // back to the second state
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), hPen);
    POINT org{};
    GetViewportOrgEx(hdc, &org);
    EXPECT_EQ(org.x, 3);
    RECT box{};
    EXPECT_EQ(GetClipBox(hdc, &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 10 - 3);  // device clip (0,0)-(10,10) seen through the origin
    EXPECT_EQ(GetROP2(hdc), R2_XORPEN);

    // A positive level names the saved state itself; this one was taken before any change, so the
    // DC's initial objects and colours must return.
    ASSERT_TRUE(RestoreDC(hdc, nFirst));
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_PEN), GetStockObject(BLACK_PEN));
    EXPECT_EQ(GetCurrentObject(hdc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetTextColor(hdc), RGB(0, 0, 0));
    GetClipBox(hdc, &box);
    // No clip was selected at the first save, so the box is the full width of the visible region
    // again.
    EXPECT_EQ(box.right, 60);
    EXPECT_FALSE(RestoreDC(hdc, 1));  // that level is gone
    // The pen and brush are no longer held by any state, so they go.
    EXPECT_TRUE(DeleteObject(hPen));
    EXPECT_TRUE(DeleteObject(hbr));
    // Type 0 shows that the handle is really gone; a pen still selected would accept the deletion
    // yet keep its type until released.
    EXPECT_EQ(GetObjectType(hPen), 0u);
}

TEST_F(ClipFixture, WindowDcDrawsOnlyInsideItsVisibleRegion)
{
    // A child-like DC at (20,10) that may touch a 15 by 10 piece of the surface.
    HDC hdcChild = GdiCreateWindowDC(nullptr, surf, POINT{20, 10}, RgnFromRect(RECT{20, 10, 35, 20}));
    ASSERT_NE(hdcChild, nullptr);
    RECT box{};
    EXPECT_EQ(GetClipBox(hdcChild, &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 15);
    ASSERT_TRUE(PatBlt(hdcChild, -100, -100, 300, 300, BLACKNESS));
    EXPECT_EQ(PixCount(surf, RECT{0, 0, 60, 40}, RGB(0, 0, 0)), 15 * 10);
    // The same count over the whole surface and over the piece shows that the piece is filled and
    // no black lies elsewhere.
    EXPECT_EQ(PixCount(surf, RECT{20, 10, 35, 20}, RGB(0, 0, 0)), 15 * 10);
    EXPECT_EQ(GetPixel(hdcChild, 0, 0), RGB(0, 0, 0));
    // Logical x 20 is surface x 40, which exists on the surface but lies outside the visible
    // region, so the read is refused.
    EXPECT_EQ(GetPixel(hdcChild, 20, 0), CLR_INVALID);
    // The same DC gets a new origin and visible region, as for a window that moved; the next fill
    // must reach only the new 5 by 5 piece.
    GdiSetWindowDCVisible(hdcChild, POINT{0, 0}, RgnFromRect(RECT{0, 0, 5, 5}));
    RECT rc{0, 0, 60, 40};
    FillRect(hdcChild, &rc, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    EXPECT_EQ(PixCount(surf, RECT{0, 0, 60, 40}, RGB(128, 128, 128)), 25);
    GdiDestroyWindowDC(hdcChild);
    EXPECT_EQ(GetObjectType(hdcChild), 0u);
}

}  // namespace
