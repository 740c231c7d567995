// frame3d_test.cpp: button-like frames by their flags, and bitmap cells with a transparent
// colour, inverted, greyed, oversized and on a two-colour display, read back from a memory
// bitmap's pixels.
#include "frame/draw3d.h"

#include "core/scratchdc.h"
#include "platform/win/dcwindow.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kDraw3dBack = RGB(0, 0, 255);   // what lies under a frame or cell before

COLORREF Draw3dSys(int n)
{
    return GetSysColor(n) & 0x00FFFFFF;
}

class Draw3dTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AppCreateScratchDCs());
        Clear();
    }
    void TearDown() override
    {
        g_fAppTwoColourDisplay = FALSE;
        AppFreeScratchDCs();
    }
    void Clear()
    {
        const RECT rc{0, 0, m_dib.cx, m_dib.cy};
        HBRUSH hbr = CreateSolidBrush(kDraw3dBack);
        FillRect(m_dib.hdc, &rc, hbr);
        DeleteObject(hbr);
    }
    COLORREF Pixel(int x, int y) { return GetPixel(m_dib.hdc, x, y) & 0x00FFFFFF; }

    DibDc m_dib{100, 40};
};

// The face covers 20 x 16 pixels from (10, 5); its edges lie on the face's outer rows and
// columns, and nothing lands outside it.
TEST_F(Draw3dTest, TheFrameFollowsItsFlags)
{
    const COLORREF face = Draw3dSys(COLOR_BTNFACE);
    const COLORREF hi = Draw3dSys(COLOR_BTNHIGHLIGHT);
    const COLORREF sh = Draw3dSys(COLOR_BTNSHADOW);
    struct ROW {
        const char* name;
        WORD wFlags;
        COLORREF rgbTopLeft;     // (10, 5): top and left edges
        COLORREF rgbBottomRight; // (29, 20): bottom and right edges
        COLORREF rgbInside;      // (20, 12): the face
    };
    const ROW kRows[] = {
        {"0 counts as 1: the face alone", 0, face, face, face},
        {"a value without a bit of 0x7FFF counts as 1", kFrm3DEdgesFilled, hi, sh, face},
        {"solid style 0x10: the face alone", kFrm3DSolid, face, face, face},
        {"sunken style", kFrm3DSunken, sh, hi, face},
        {"press tracking: sunken over the face", kFrm3DPushed, sh, hi, face},
        {"press tracking outside: raised", kFrm3DPushed | kFrm3DOutside, hi, sh, face},
        {"hover frame: raised edges, no face", kFrm3DHover, hi, sh, kDraw3dBack},
        {"hover frame removed: all edges in the face colour", kFrm3DUnhover, face, face, kDraw3dBack},
        {"checked, hover removed: edges in the face colour", kFrm3DChecked | kFrm3DUnhover, face, face,
         kDraw3dBack},
        {"latched with a hover frame: nothing", kFrm3DLatched | kFrm3DHover, kDraw3dBack, kDraw3dBack,
         kDraw3dBack},
        {"latched with the hover removed: nothing", kFrm3DLatched | kFrm3DUnhover, kDraw3dBack, kDraw3dBack,
         kDraw3dBack},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        Clear();
        FrmDrawFrame3D(m_dib.hdc, row.wFlags, 10, 5, 20, 16);
        EXPECT_EQ(Pixel(10, 5), row.rgbTopLeft);
        EXPECT_EQ(Pixel(29, 20), row.rgbBottomRight);
        EXPECT_EQ(Pixel(20, 12), row.rgbInside);
        EXPECT_EQ(Pixel(30, 12), kDraw3dBack) << "right of the face";
        EXPECT_EQ(Pixel(20, 21), kDraw3dBack) << "below the face";
        EXPECT_EQ(Pixel(9, 12), kDraw3dBack) << "left of the face";
    }
}

// A latched box has a checkerboard face of highlight and face colour anchored at the context's
// origin, and sunken edges.
TEST_F(Draw3dTest, ALatchedFaceIsACheckerboard)
{
    FrmDrawFrame3D(m_dib.hdc, kFrm3DLatched, 10, 5, 20, 16);
    EXPECT_EQ(Pixel(10, 5), Draw3dSys(COLOR_BTNSHADOW));
    EXPECT_EQ(Pixel(29, 20), Draw3dSys(COLOR_BTNHIGHLIGHT));
    for (int x = 12; x < 16; ++x) {
        SCOPED_TRACE(x);
        const COLORREF expected = (x + 12) % 2 == 0 ? Draw3dSys(COLOR_BTNHIGHLIGHT) : Draw3dSys(COLOR_BTNFACE);
        EXPECT_EQ(Pixel(x, 12), expected);
    }
}

// The context's colours, brush and pen are as before, and no object is left behind.
TEST_F(Draw3dTest, TheFrameLeavesTheContextAsItWas)
{
    SetTextColor(m_dib.hdc, RGB(1, 2, 3));
    SetBkColor(m_dib.hdc, RGB(4, 5, 6));
    HBRUSH hbr = CreateSolidBrush(RGB(7, 8, 9));
    HPEN hpen = CreatePen(PS_SOLID, 1, RGB(10, 11, 12));
    HGDIOBJ hOldBrush = SelectObject(m_dib.hdc, hbr);
    HGDIOBJ hOldPen = SelectObject(m_dib.hdc, hpen);
    const size_t cObjects = GdiObjectCount();
    for (WORD wFlags : {WORD(0), WORD(kFrm3DLatched), WORD(kFrm3DPushed), WORD(kFrm3DHover)})
        FrmDrawFrame3D(m_dib.hdc, wFlags, 10, 5, 20, 16);
    EXPECT_EQ(GdiObjectCount(), cObjects);
    EXPECT_EQ(GetTextColor(m_dib.hdc), RGB(1, 2, 3));
    EXPECT_EQ(GetBkColor(m_dib.hdc), RGB(4, 5, 6));
    EXPECT_EQ(GetCurrentObject(m_dib.hdc, OBJ_BRUSH), hbr);
    EXPECT_EQ(GetCurrentObject(m_dib.hdc, OBJ_PEN), hpen);
    SelectObject(m_dib.hdc, hOldBrush);
    SelectObject(m_dib.hdc, hOldPen);
    DeleteObject(hbr);
    DeleteObject(hpen);
}

constexpr COLORREF kDraw3dKey = RGB(192, 192, 192);
constexpr COLORREF kDraw3dRed = RGB(255, 0, 0);

// A strip of cells 4 x 4 (or wider): each row holds the key colour, black, white and red.
class BitmapCellTest : public Draw3dTest {
protected:
    void SetUp() override
    {
        Draw3dTest::SetUp();
        MakeStrip(4);
    }
    void TearDown() override
    {
        DeleteObject(m_hbm);
        Draw3dTest::TearDown();
    }
    void MakeStrip(int cx)
    {
        if (m_hbm != nullptr)
            DeleteObject(m_hbm);
        HDC hdcScreen = GetDC(nullptr);
        m_hbm = CreateCompatibleBitmap(hdcScreen, cx, 4);
        ReleaseDC(nullptr, hdcScreen);
        HDC hdc = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hdc, m_hbm);
        const COLORREF kColumns[4] = {kDraw3dKey, RGB(0, 0, 0), RGB(255, 255, 255), kDraw3dRed};
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < cx; ++x)
                SetPixel(hdc, x, y, kColumns[x % 4]);
        SelectObject(hdc, hOld);
        DeleteDC(hdc);
    }
    // The four columns of row 1 of the cell drawn at (5, 5).
    void ExpectRow(COLORREF a, COLORREF b, COLORREF c, COLORREF d)
    {
        EXPECT_EQ(Pixel(5, 6), a);
        EXPECT_EQ(Pixel(6, 6), b);
        EXPECT_EQ(Pixel(7, 6), c);
        EXPECT_EQ(Pixel(8, 6), d);
    }

    HBITMAP m_hbm = nullptr;
};

TEST_F(BitmapCellTest, TheKeyColourShowsTheDestination)
{
    struct ROW {
        const char* name;
        BOOL fDisabled;
        BOOL fInvert;
        COLORREF a, b, c, d;   // the key, black, white and red columns as drawn
    };
    const ROW kRows[] = {
        {"plain", FALSE, FALSE, kDraw3dBack, RGB(0, 0, 0), RGB(255, 255, 255), kDraw3dRed},
        {"inverted first: the key is no longer the key", FALSE, TRUE, RGB(63, 63, 63), RGB(255, 255, 255),
         RGB(0, 0, 0), RGB(0, 255, 255)},
        {"disabled: black grey, white light grey", TRUE, FALSE, kDraw3dBack, RGB(128, 128, 128),
         RGB(192, 192, 192), kDraw3dRed},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        Clear();
        const size_t cObjects = GdiObjectCount();
        EXPECT_TRUE(FrmDrawBitmapCell(m_dib.hdc, 5, 5, m_hbm, 0, 0, 4, 4, kDraw3dKey, row.fDisabled, row.fInvert));
        EXPECT_EQ(GdiObjectCount(), cObjects) << "a cell allocates nothing";
        EXPECT_EQ(GetCurrentObject(g_appScratch.hdcSource, OBJ_BITMAP), g_appScratch.hbmSource);
        ExpectRow(row.a, row.b, row.c, row.d);
        EXPECT_EQ(Pixel(9, 6), kDraw3dBack) << "nothing right of the cell";
    }
}

// The cell starts where the source position says: the second column of the strip onwards.
TEST_F(BitmapCellTest, TheCellIsTakenFromTheSourcePosition)
{
    EXPECT_TRUE(FrmDrawBitmapCell(m_dib.hdc, 5, 5, m_hbm, 1, 0, 3, 4, kDraw3dKey, FALSE, FALSE));
    EXPECT_EQ(Pixel(5, 6), RGB(0, 0, 0));
    EXPECT_EQ(Pixel(7, 6), kDraw3dRed);
    EXPECT_EQ(Pixel(8, 6), kDraw3dBack);
}

// A cell wider than 86 pixels is copied as it stands, the key colour included.
TEST_F(BitmapCellTest, AnOversizedCellIsCopiedOpaquely)
{
    MakeStrip(87);
    EXPECT_TRUE(FrmDrawBitmapCell(m_dib.hdc, 5, 5, m_hbm, 0, 0, 87, 4, kDraw3dKey, TRUE, TRUE));
    EXPECT_EQ(GetCurrentObject(g_appScratch.hdcSource, OBJ_BITMAP), g_appScratch.hbmSource);
    ExpectRow(kDraw3dKey, RGB(0, 0, 0), RGB(255, 255, 255), kDraw3dRed);
    Clear();
    EXPECT_TRUE(FrmDrawBitmapCell(m_dib.hdc, 5, 5, m_hbm, 0, 0, 86, 4, kDraw3dKey, FALSE, FALSE));
    EXPECT_EQ(Pixel(5, 6), kDraw3dBack) << "86 pixels still go through the scratch contexts";
}

// On a two-colour display the destination is inverted and the cell combined with it.
TEST_F(BitmapCellTest, ATwoColourDisplayCombinesTheCellWithTheInvertedDestination)
{
    g_fAppTwoColourDisplay = TRUE;
    const COLORREF inverted = ~kDraw3dBack & 0x00FFFFFF;
    EXPECT_TRUE(FrmDrawBitmapCell(m_dib.hdc, 5, 5, m_hbm, 0, 0, 4, 4, kDraw3dKey, FALSE, FALSE));
    EXPECT_EQ(Pixel(6, 6), inverted) << "black leaves the inverted destination";
    EXPECT_EQ(Pixel(7, 6), kDraw3dBack) << "white inverts it back";
    EXPECT_EQ(GetCurrentObject(g_appScratch.hdcSource, OBJ_BITMAP), g_appScratch.hbmSource);

    // Disabled: the grey pattern P goes through raster operation 0x65 over the inverted
    // destination D: where the cell is white the result is NOT D (the destination as it was),
    // where it is black NOT (P XOR D) (the destination XOR the grey).
    Clear();
    HGDIOBJ hBrush = GetCurrentObject(m_dib.hdc, OBJ_BRUSH);
    EXPECT_TRUE(FrmDrawBitmapCell(m_dib.hdc, 5, 5, m_hbm, 0, 0, 4, 4, kDraw3dKey, TRUE, FALSE));
    EXPECT_EQ(Pixel(6, 6), kDraw3dBack ^ RGB(128, 128, 128));
    EXPECT_EQ(Pixel(7, 6), kDraw3dBack);
    EXPECT_EQ(GetCurrentObject(m_dib.hdc, OBJ_BRUSH), hBrush) << "the destination's brush is restored";
}

TEST_F(BitmapCellTest, WithoutTheScratchContextsNothingIsDrawn)
{
    AppFreeScratchDCs();
    EXPECT_FALSE(FrmDrawBitmapCell(m_dib.hdc, 5, 5, m_hbm, 0, 0, 4, 4, kDraw3dKey, FALSE, FALSE));
    EXPECT_EQ(Pixel(6, 6), kDraw3dBack);
}

}  // namespace
