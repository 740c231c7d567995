// gdishape_test.cpp: lines and shapes pixel for pixel: which pixels a line, a rectangle and an
// ellipse cover, pen styles and widths, brush kinds, and the mapping modes they go through.
#include "platform/win/wingdi.h"

#include "support/pixels.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A memory DC over a white 32-bit top-down DIB section of 24 by 16 pixels, with a picture of
// its pixels for failure messages.
struct ShapeDc : ::testing::Test {
    static constexpr int kCx = 24, kCy = 16;
    DibDc dib{kCx, kCy};
    HDC hdc = dib.hdc;
    uint32_t* bits = dib.bits;
    void SetUp() override
    {
        ASSERT_NE(bits, nullptr);
        Clear();
    }
    void Clear() { std::fill(bits, bits + kCx * kCy, 0x00FFFFFFu); }
    uint32_t Px(int x, int y) const { return bits[y * kCx + x] & 0xFFFFFF; }
    // One character per pixel: '.' white, '#' black, 'o' anything else.
    std::string Picture(RECT rc) const
    {
        std::string s;
        for (LONG y = rc.top; y < rc.bottom; ++y) {
            for (LONG x = rc.left; x < rc.right; ++x) {
                const uint32_t p = Px(x, y);
                s += p == 0xFFFFFF ? '.' : (p == 0 ? '#' : 'o');
            }
            s += '\n';
        }
        return s;
    }
};

TEST_F(ShapeDc, LinesLeaveOutTheirLastPixel)
{
    struct Row {
        const char* name;
        POINT a, b;
        std::string picture;  // of the 6 by 4 corner
    } rows[] = {
        {"right", {0, 0}, {5, 0}, "#####.\n......\n......\n......\n"},
        {"left", {5, 1}, {0, 1}, "......\n.#####\n......\n......\n"},
        {"down", {2, 0}, {2, 3}, "..#...\n..#...\n..#...\n......\n"},
        {"diagonal", {0, 0}, {3, 3}, "#.....\n.#....\n..#...\n......\n"},
        {"shallow", {0, 0}, {6, 2}, "##....\n..###.\n.....#\n......\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        MoveToEx(hdc, row.a.x, row.a.y, nullptr);
        ASSERT_TRUE(LineTo(hdc, row.b.x, row.b.y));
        if (std::string(row.name) == "shallow") {
            // Which middle pixels a shallow line takes may differ by one; count and ends matter.
            const std::string p = Picture(RECT{0, 0, 6, 4});
            EXPECT_EQ(std::count(p.begin(), p.end(), '#'), 6) << p;
            EXPECT_EQ(Px(0, 0), 0u);
            EXPECT_EQ(Px(6, 2), 0xFFFFFFu);
            continue;
        }
        EXPECT_EQ(Picture(RECT{0, 0, 6, 4}), row.picture);
    }
    POINT pt{};
    GetCurrentPositionEx(hdc, &pt);
    EXPECT_EQ(pt.x, 6);
}

TEST_F(ShapeDc, RectangleFramesWithThePenAndFillsWithTheBrush)
{
    HBRUSH hbr = CreateSolidBrush(RGB(255, 0, 0));
    SelectObject(hdc, hbr);
    ASSERT_TRUE(Rectangle(hdc, 1, 1, 6, 5));
    EXPECT_EQ(Picture(RECT{0, 0, 7, 6}),
              ".......\n"
              ".#####.\n"
              ".#ooo#.\n"
              ".#ooo#.\n"
              ".#####.\n"
              ".......\n");
    // With the null pen the filled box is a pixel smaller on the right and at the bottom.
    Clear();
    SelectObject(hdc, GetStockObject(NULL_PEN));
    ASSERT_TRUE(Rectangle(hdc, 1, 1, 6, 5));
    EXPECT_EQ(Picture(RECT{0, 0, 7, 6}),
              ".......\n"
              ".oooo..\n"
              ".oooo..\n"
              ".oooo..\n"
              ".......\n"
              ".......\n");
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    SelectObject(hdc, GetStockObject(WHITE_BRUSH));
    DeleteObject(hbr);
}

TEST_F(ShapeDc, EllipseStaysInsideItsBoxAndIsSymmetric)
{
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(Ellipse(hdc, 2, 2, 20, 12));
    for (int y = 0; y < kCy; ++y)
        for (int x = 0; x < kCx; ++x) {
            const bool bInBox = x >= 2 && x < 20 && y >= 2 && y < 12;
            if (!bInBox) {
                ASSERT_EQ(Px(x, y), 0xFFFFFFu) << x << "," << y << "\n" << Picture(RECT{0, 0, kCx, kCy});
            }
        }
    for (int y = 2; y < 12; ++y)
        for (int x = 2; x < 20; ++x) {
            ASSERT_EQ(Px(x, y), Px(21 - x, y)) << x << "," << y;
            ASSERT_EQ(Px(x, y), Px(x, 13 - y)) << x << "," << y;
        }
    EXPECT_EQ(Px(11, 7), 0u);          // the middle is filled
    EXPECT_EQ(Px(2, 2), 0xFFFFFFu);    // the corners are not
}

TEST_F(ShapeDc, PenStylesAndWidths)
{
    struct Row {
        const char* name;
        int style, width;
        std::string row0;  // the first 20 pixels of row 0 after a line from (0,0) to (20,0)
    } rows[] = {
        {"solid", PS_SOLID, 1, "####################"},
        {"dot", PS_DOT, 1, "###...###...###...##"},
        {"dash", PS_DASH, 1, "##################.."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        HPEN hPen = CreatePen(row.style, row.width, RGB(0, 0, 0));
        SelectObject(hdc, hPen);
        SetBkMode(hdc, TRANSPARENT);
        MoveToEx(hdc, 0, 0, nullptr);
        LineTo(hdc, 20, 0);
        EXPECT_EQ(Picture(RECT{0, 0, 20, 1}), row.row0 + "\n");
        SelectObject(hdc, GetStockObject(BLACK_PEN));
        DeleteObject(hPen);
    }
    // OPAQUE fills a styled line's gaps with the background colour.
    Clear();
    HPEN hDot = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(hdc, hDot);
    SetBkMode(hdc, OPAQUE);
    SetBkColor(hdc, RGB(0, 0, 255));
    MoveToEx(hdc, 0, 0, nullptr);
    LineTo(hdc, 6, 0);
    EXPECT_EQ(Px(4, 0), 0x0000FFu);
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    DeleteObject(hDot);

    // A 5-pixel pen covers a band 5 pixels high, centred on the line.
    Clear();
    HPEN hWide = CreatePen(PS_SOLID, 5, RGB(0, 0, 0));
    SelectObject(hdc, hWide);
    MoveToEx(hdc, 5, 8, nullptr);
    LineTo(hdc, 18, 8);
    for (int y = 6; y <= 10; ++y)
        EXPECT_EQ(Px(11, y), 0u) << y;
    EXPECT_EQ(Px(11, 5), 0xFFFFFFu);
    EXPECT_EQ(Px(11, 11), 0xFFFFFFu);
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    DeleteObject(hWide);

    // A dashed geometric pen measures its dashes in pen widths: 3 on, 1 off.
    Clear();
    LOGBRUSH lb{BS_SOLID, RGB(0, 0, 0), 0};
    HPEN hDash = ExtCreatePen(PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT, 2, &lb, 0, nullptr);
    SelectObject(hdc, hDash);
    MoveToEx(hdc, 0, 8, nullptr);
    LineTo(hdc, 20, 8);
    EXPECT_EQ(Picture(RECT{0, 7, 21, 10}), "######..######..####.\n"
                                            "######..######..####.\n"
                                            ".....................\n");
    SelectObject(hdc, GetStockObject(BLACK_PEN));
    DeleteObject(hDash);

    // A wide pen's frame is centred on the rectangle's edge; an inside-frame pen stays in it.
    struct FrameRow {
        const char* name;
        int style;
        int outerLeft, innerLeft;
    } frames[] = {{"centred", PS_SOLID, 3, 6}, {"inside", PS_INSIDEFRAME, 4, 7}};
    for (const FrameRow& row : frames) {
        SCOPED_TRACE(row.name);
        Clear();
        HPEN hFrame = CreatePen(row.style, 3, RGB(0, 0, 0));
        SelectObject(hdc, hFrame);
        SelectObject(hdc, GetStockObject(NULL_BRUSH));
        ASSERT_TRUE(Rectangle(hdc, 4, 4, 13, 13));
        EXPECT_EQ(Px(row.outerLeft - 1, 8), 0xFFFFFFu);
        EXPECT_EQ(Px(row.outerLeft, 8), 0u);
        EXPECT_EQ(Px(row.innerLeft - 1, 8), 0u);
        EXPECT_EQ(Px(row.innerLeft, 8), 0xFFFFFFu);
        SelectObject(hdc, GetStockObject(BLACK_PEN));
        SelectObject(hdc, GetStockObject(WHITE_BRUSH));
        DeleteObject(hFrame);
    }
}

TEST_F(ShapeDc, BrushKindsPaintTheirPatterns)
{
    // Hatched: a horizontal hatch is one line in eight; the background takes the background
    // colour when OPAQUE and is left alone when TRANSPARENT.
    HBRUSH hHatch = CreateHatchBrush(HS_HORIZONTAL, RGB(0, 0, 0));
    SetBkColor(hdc, RGB(0, 255, 0));
    RECT rc{0, 0, 8, 8};
    SetBkMode(hdc, OPAQUE);
    ASSERT_TRUE(FillRect(hdc, &rc, hHatch));
    int nBlack = 0, nGreen = 0;
    for (int y = 0; y < 8; ++y) {
        nBlack += Px(3, y) == 0;
        nGreen += Px(3, y) == 0x00FF00;
    }
    EXPECT_EQ(nBlack, 1);
    EXPECT_EQ(nGreen, 7);
    DeleteObject(hHatch);

    // Pattern: an 8 by 8 bitmap tiles from the brush origin.
    HDC hdcPat = CreateCompatibleDC(hdc);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = 8;
    bmi.bmiHeader.biHeight = -8;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pv = nullptr;
    HBITMAP hbmPat = CreateDIBSection(hdc, &bmi, DIB_RGB_COLORS, &pv, nullptr, 0);
    auto* pat = static_cast<uint32_t*>(pv);
    for (int i = 0; i < 64; ++i)
        pat[i] = (i == 0) ? 0x0000FF : 0xFFFF00;  // one blue pixel at (0,0)
    HBRUSH hPat = CreatePatternBrush(hbmPat);
    pat[1] = 0x0000FF;  // the brush took a copy: later changes do not reach it
    Clear();
    SetBrushOrgEx(hdc, 2, 3, nullptr);
    RECT rcAll{0, 0, kCx, kCy};
    ASSERT_TRUE(FillRect(hdc, &rcAll, hPat));
    EXPECT_EQ(Px(2, 3), 0x0000FFu);
    EXPECT_EQ(Px(10, 11), 0x0000FFu);
    EXPECT_EQ(Px(3, 3), 0xFFFF00u);
    EXPECT_EQ(Px(0, 0), 0xFFFF00u);
    DeleteObject(hPat);
    DeleteObject(hbmPat);
    DeleteDC(hdcPat);

    // The null brush paints nothing.
    Clear();
    SelectObject(hdc, GetStockObject(NULL_BRUSH));
    ASSERT_TRUE(Rectangle(hdc, 0, 0, 10, 10));
    EXPECT_EQ(Px(5, 5), 0xFFFFFFu);
    EXPECT_EQ(Px(0, 5), 0u);
}

TEST_F(ShapeDc, PolygonFillModesAndPolyPolygon)
{
    SelectObject(hdc, GetStockObject(NULL_PEN));
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    // A five-pointed star: its middle is inside with WINDING and outside with ALTERNATE.
    const POINT star[] = {{12, 1}, {18, 15}, {3, 6}, {21, 6}, {6, 15}};
    struct Row {
        const char* name;
        int mode;
        uint32_t centre;
    } rows[] = {{"alternate", ALTERNATE, 0xFFFFFF}, {"winding", WINDING, 0x000000}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Clear();
        SetPolyFillMode(hdc, row.mode);
        ASSERT_TRUE(Polygon(hdc, star, 5));
        EXPECT_EQ(Px(12, 8), row.centre) << Picture(RECT{0, 0, kCx, kCy});
        EXPECT_EQ(Px(12, 3), 0u);  // a point of the star
    }
    Clear();
    const POINT two[] = {{0, 0}, {4, 0}, {4, 4}, {0, 4}, {10, 0}, {14, 0}, {14, 4}, {10, 4}};
    const INT counts[] = {4, 4};
    ASSERT_TRUE(PolyPolygon(hdc, two, counts, 2));
    EXPECT_EQ(Px(1, 1), 0u);
    EXPECT_EQ(Px(11, 1), 0u);
    EXPECT_EQ(Px(7, 1), 0xFFFFFFu);
}

TEST_F(ShapeDc, ArcsPiesAndBeziersStayInTheirBoxes)
{
    SelectObject(hdc, GetStockObject(BLACK_BRUSH));
    // The upper-right quarter, counter-clockwise from the right to the top.
    ASSERT_TRUE(Pie(hdc, 0, 0, 16, 16, 16, 8, 8, 0));
    EXPECT_EQ(Px(11, 4), 0u);
    EXPECT_EQ(Px(4, 4), 0xFFFFFFu);
    EXPECT_EQ(Px(4, 11), 0xFFFFFFu);
    EXPECT_EQ(Px(11, 11), 0xFFFFFFu);
    // Clockwise, the same radials take the other three quarters.
    Clear();
    SetArcDirection(hdc, AD_CLOCKWISE);
    ASSERT_TRUE(Pie(hdc, 0, 0, 16, 16, 16, 8, 8, 0));
    EXPECT_EQ(Px(11, 4), 0xFFFFFFu);
    EXPECT_EQ(Px(4, 11), 0u);
    SetArcDirection(hdc, AD_COUNTERCLOCKWISE);

    Clear();
    const POINT bez[] = {{1, 14}, {5, 0}, {17, 0}, {21, 14}};
    ASSERT_TRUE(PolyBezier(hdc, bez, 4));
    EXPECT_EQ(Px(1, 14), 0u);
    int nTop = 0;
    for (int x = 0; x < kCx; ++x)
        for (int y = 0; y < 6; ++y)
            nTop += Px(x, y) == 0;
    EXPECT_GT(nTop, 4);  // the curve rises towards its control points (its top is at y 3.5)
    EXPECT_EQ(Px(11, 0), 0xFFFFFFu);  // but not up to them
}

TEST_F(ShapeDc, MappingModesScaleAndMoveDrawing)
{
    // 10 logical units to 1 pixel along x and y, the window origin at (100, 50).
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowExtEx(hdc, 10, 10, nullptr);
    SetViewportExtEx(hdc, 1, 1, nullptr);
    SetWindowOrgEx(hdc, 100, 50, nullptr);
    POINT pts[] = {{100, 50}, {200, 150}};
    ASSERT_TRUE(LPtoDP(hdc, pts, 2));
    EXPECT_EQ(pts[0].x, 0);
    EXPECT_EQ(pts[1].x, 10);
    EXPECT_EQ(pts[1].y, 10);
    ASSERT_TRUE(DPtoLP(hdc, pts, 2));
    EXPECT_EQ(pts[1].x, 200);
    RECT rc{120, 70, 160, 110};
    ASSERT_TRUE(FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(Px(2, 2), 0u);
    EXPECT_EQ(Px(5, 5), 0u);
    EXPECT_EQ(Px(6, 6), 0xFFFFFFu);
    EXPECT_EQ(Px(1, 2), 0xFFFFFFu);

    // Isotropic: the smaller scale wins on both axes.
    SetMapMode(hdc, MM_ISOTROPIC);
    SetWindowExtEx(hdc, 100, 100, nullptr);
    SetViewportExtEx(hdc, 50, 20, nullptr);
    SIZE vp{};
    GetViewportExtEx(hdc, &vp);
    EXPECT_EQ(vp.cx, 20);
    EXPECT_EQ(vp.cy, 20);

    // The fixed modes turn y upwards.
    SetMapMode(hdc, MM_LOENGLISH);
    SetWindowOrgEx(hdc, 0, 0, nullptr);
    POINT inch{100, -100};
    LPtoDP(hdc, &inch, 1);
    EXPECT_EQ(inch.x, GetDeviceCaps(hdc, LOGPIXELSX));
    EXPECT_EQ(inch.y, GetDeviceCaps(hdc, LOGPIXELSY));
}

}  // namespace
