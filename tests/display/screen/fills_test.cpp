// Tests of the screen's area painting on a small DIB section: the pattern and solid fills of
// slots 35 and 69, the raised frame of slot 68, corner marks, the marker fill, background tiles
// and the decoration lines' patterns, thickness and limit.
#include "display/screen/fills.h"

#include "display/screen/decorate.h"
#include "display/screen/screenctx.h"
#include "display/screen/symbols.h"
#include "docwnd/ime.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "platform/win/sysinfo.h"
#include "display/screen/screentest.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t kFillWhite = 0xFFFFFF;

class ScreenFillTest : public ScreenViewTest {
protected:
    ScreenFillTest() : ScreenViewTest(48, 40) {}
    void TearDown() override
    {
        if (g_dspFillBrush != nullptr)
            DeleteObject(g_dspFillBrush);
        g_dspFillBrush = nullptr;
        ScreenViewTest::TearDown();
    }
    uint32_t Px(int x, int y) const
    {
        GdiFlush();
        return m_dc.bits[y * m_dc.cx + x] & 0xFFFFFF;
    }
    static uint32_t Rgb(COLORREF cr) { return (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr); }
};

TEST_F(ScreenFillTest, Slot35CopiesOrAndsThePatternOrFillsSolid)
{
    // Pattern 0xF0 over destination 0xAA: a copy gives 0xF0, pattern AND destination 0xA0.
    g_dspFillBrush = CreateSolidBrush(RGB(0xF0, 0xF0, 0xF0));
    const struct {
        const char* name;
        DWORD colour;
        LONG angle;
        RECT rc;          // slot arguments
        POINT in, out;    // a pixel inside and one outside the fill
        uint32_t v;
    } rows[] = {
        {"low bits 0 copy the pattern", 0x00000000, 0, {2, 3, 10, 8}, {2, 3}, {10, 8}, 0xF0F0F0},
        {"other low bits AND it", 0x00123456, 0, {2, 3, 10, 8}, {9, 7}, {1, 3}, 0xA0A0A0},
        {"a solid colour fills pixels as given", 0x02FF0000, 0, {20, 20, 24, 22}, {23, 21}, {24, 21}, 0x0000FF},
        {"a page turned by 90 degrees turns the rectangle", 0, kDspAngle90, {2, 3, 10, 8}, {-7, 9}, {-2, 9}, 0xF0F0F0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(0xAAAAAA);
        m_view.draw.pageAngle = r.angle;
        m_view.draw.pageX = r.angle != 0 ? 20 : 0;   // keep the turned rectangle on the DC
        const LONG dx = r.angle != 0 ? 20 : 0;
        DspScreenFillRect(r.rc.left, r.rc.top, r.rc.right, r.rc.bottom, r.colour);
        EXPECT_EQ(Px(r.in.x + dx, r.in.y), r.v);
        EXPECT_EQ(Px(r.out.x + dx, r.out.y), 0xAAAAAAu);
    }
    m_dc.Fill(0xAAAAAA);
    m_view.draw.pageAngle = 0;
    m_view.draw.pageX = 0;
    DspScreenFillRect(5, 5, 5, 20, 0);
    EXPECT_EQ(PixCount(m_dc.hbm, RECT{0, 0, 48, 40}, RGB(0xAA, 0xAA, 0xAA)), 48L * 40) << "zero width draws nothing";

    // Slot 69: a solid colour, black in drawing mode 4.
    DspScreenFillSolid(1, 1, 4, 4, 0, 255, 0);
    EXPECT_EQ(Px(3, 3), 0x00FF00u);
    m_view.draw.drawFlags = kVwDrawMemoryDC;
    DspScreenFillSolid(1, 1, 4, 4, 0, 255, 0);
    EXPECT_EQ(Px(3, 3), 0u);
}

TEST_F(ScreenFillTest, SkewedSidesAreLinesAndStraightOnesBars)
{
    // A rectangle 20 x 10 at (10, 10) skewed 6 across: the left and right sides are grey lines
    // leaning right, the top and bottom straight bars in the fill pattern.
    g_dspFillBrush = CreateSolidBrush(RGB(0, 0, 0));
    DspScreenDrawRectSides(0x0F, 10, 10, 20, 10, 0x0000FF, 6, 0, 0);
    const uint32_t grey = 0xC4C4C4;
    EXPECT_EQ(Px(10, 10), 0u) << "the top bar";
    EXPECT_EQ(Px(29, 10), 0u);
    EXPECT_EQ(Px(20, 11), kFillWhite) << "one unit thick";
    EXPECT_EQ(Px(20, 20), 0u) << "the bottom bar, shifted by the skew";
    EXPECT_EQ(Px(35, 20), 0u);
    EXPECT_EQ(Px(13, 15), grey) << "the left side half way down";
    EXPECT_EQ(Px(33, 15), grey) << "the right side";
    // Without a skew the sides are the guide lines: all bars.
    m_dc.Fill(kFillWhite);
    DspScreenDrawRectSides(0x01, 10, 10, 20, 10, 0, 0, 0, 0);
    EXPECT_EQ(Px(10, 15), 0u);
    EXPECT_EQ(Px(11, 15), kFillWhite);
}

TEST_F(ScreenFillTest, TheRaisedFrameStandsAtTheOriginWithASunkenBevel)
{
    PlatSetSysColor(COLOR_INFOBK, RGB(255, 255, 200));
    PlatSetSysColor(COLOR_3DLIGHT, RGB(220, 220, 220));
    PlatSetSysColor(COLOR_BTNSHADOW, RGB(100, 100, 100));
    PlatSetSysColor(COLOR_BTNHIGHLIGHT, RGB(250, 250, 250));
    g_dspScreen.originX = 10;
    g_dspScreen.originY = 5;
    DspScreenDrawButtonFrame(2, 3, 20, 12, nullptr);
    // The frame covers (12, 8) to (32, 20): its far edges are the origin plus the size.
    EXPECT_EQ(Px(12, 8), Rgb(RGB(220, 220, 220)));
    EXPECT_EQ(Px(31, 19), Rgb(RGB(220, 220, 220)));
    EXPECT_EQ(Px(32, 19), kFillWhite);
    EXPECT_EQ(Px(14, 10), Rgb(RGB(100, 100, 100))) << "the bevel's top left";
    EXPECT_EQ(Px(29, 17), Rgb(RGB(250, 250, 250))) << "the bevel's bottom right";
    EXPECT_EQ(Px(20, 13), Rgb(RGB(255, 255, 200))) << "the fill";
    m_dc.Fill(kFillWhite);
    DspScreenDrawButtonFrame(2, 3, 0, 12, nullptr);
    EXPECT_EQ(PixCount(m_dc.hbm, RECT{0, 0, 48, 40}, RGB(255, 255, 255)), 48L * 40) << "empty: nothing";
}

// The box engine gives the colour of a raised frame's fill record; a record it does not colour,
// or no record, leaves the tool-tip colour.
struct FillRecordHook {
    static inline const FILLREC* s_pAsked = nullptr;
    static inline BOOL s_fGiven = FALSE;
    static BOOL Answer(const FILLREC* pFill, COLORREF* pcr)
    {
        s_pAsked = pFill;
        if (s_fGiven)
            *pcr = RGB(30, 60, 90);
        return s_fGiven;
    }
};

TEST_F(ScreenFillTest, TheRaisedFrameTakesItsFillRecordsColourFromTheBoxEngine)
{
    PlatSetSysColor(COLOR_INFOBK, RGB(255, 255, 200));
    g_dspScreen.originX = 0;
    g_dspScreen.originY = 0;
    const BYTE abRecord[32] = {};
    const FILLREC* pRecord = reinterpret_cast<const FILLREC*>(abRecord);
    const auto pfnSaved = g_engHooks.pfnFillRecColor;
    g_engHooks.pfnFillRecColor = FillRecordHook::Answer;
    struct ROW {
        const char* pszName;
        const FILLREC* pFill;
        BOOL fGiven;
        COLORREF crFill;
    } rows[] = {
        {"a record the box engine colours", pRecord, TRUE, RGB(30, 60, 90)},
        {"a record it does not colour", pRecord, FALSE, RGB(255, 255, 200)},
        {"no record: the box engine is not asked", nullptr, TRUE, RGB(255, 255, 200)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        m_dc.Fill(kFillWhite);
        FillRecordHook::s_pAsked = nullptr;
        FillRecordHook::s_fGiven = r.fGiven;
        DspScreenDrawButtonFrame(2, 3, 20, 12, r.pFill);
        EXPECT_EQ(Px(10, 9), Rgb(r.crFill)) << "the fill";
        EXPECT_EQ(FillRecordHook::s_pAsked, r.pFill);
    }
    g_engHooks.pfnFillRecColor = pfnSaved;
}

TEST_F(ScreenFillTest, CornerMarksAreTealLs)
{
    const uint32_t teal = 0x008080;
    const struct {
        const char* name;
        UINT kind;
        LONG width;
        std::vector<POINT> on;
        std::vector<POINT> off;
    } rows[] = {
        {"a bottom corner", 1, 3, {{20, 17}, {20, 19}, {17, 19}}, {{20, 16}, {16, 19}, {21, 19}}},
        {"a top corner", 0, 3, {{20, 10}, {20, 12}, {23, 10}}, {{20, 13}, {24, 10}, {19, 10}}},
        {"width 0 has arms of 1", 0, 0, {{20, 10}, {21, 10}}, {{20, 11}, {22, 10}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kFillWhite);
        DspScreenCornerMark(r.kind, 20, 10, r.width, 10);
        for (const POINT& p : r.on)
            EXPECT_EQ(Px(p.x, p.y), teal) << p.x << ", " << p.y;
        for (const POINT& p : r.off)
            EXPECT_EQ(Px(p.x, p.y), kFillWhite) << p.x << ", " << p.y;
    }
}

TEST_F(ScreenFillTest, TheMarkerFillTwiceGivesTheScreenBack)
{
    m_dc.At(5, 5) = 0x123456;
    DspSetMarkerColor(RGB(0, 255, 0));
    DspFillMarkerRect(m_dc.hdc, 0, 0, 10, 10);
    EXPECT_NE(Px(5, 5), 0x123456u);
    DspFillMarkerRect(m_dc.hdc, 0, 0, 10, 10);
    EXPECT_EQ(Px(5, 5), 0x123456u);
    EXPECT_EQ(Px(0, 0), kFillWhite);
}

TEST_F(ScreenFillTest, TilesLineUpWithThePageOrigin)
{
    // A 4 x 3 tile whose pixel (i, j) is i * 16 + j.
    DibDc tile(4, 3);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 4; ++i)
            tile.At(i, j) = static_cast<uint32_t>(i * 16 + j);
    HBITMAP hTile = tile.hbm;
    SelectObject(tile.hdc, tile.hOld);
    g_dspScreen.originX = 6;   // the page's origin lies right of and below the rectangle's start
    g_dspScreen.originY = 5;
    DspTileBackground(m_dc.hdc, 0, 0, 20, 20, hTile);
    // (0 - 6) mod 4 = 2 and (0 - 5) mod 3 = 1: the first copy starts inside the tile.
    EXPECT_EQ(Px(0, 0), 2u * 16 + 1);
    EXPECT_EQ(Px(2, 2), 0u * 16 + 0) << "the second copy starts at the tile's origin";
    EXPECT_EQ(Px(6, 5), 0u) << "the page origin meets the tile's corner";
    EXPECT_EQ(Px(19, 19), 1u * 16 + 2);
    EXPECT_EQ(Px(20, 20), kFillWhite) << "nothing outside the rectangle";
    tile.hOld = SelectObject(tile.hdc, hTile);
}

TEST_F(ScreenFillTest, DecorationLinesFollowTheirStyleThicknessAndLimit)
{
    m_view.draw.lineFlags = kDspLfOwnUnderlineColour;   // black lines from fillColor2 0
    const struct {
        const char* name;
        WORD style;
        LONG dy;
        LONG limit;
        const char* row11;   // pixels 0 to 15 of row 11 ('#' black)
        const char* row12;
    } rows[] = {
        {"solid, thickness 2: one pixel, half the offset down", 0, 2, kVwNoDecoLimit, "################", "................"},
        {"thickness 5: a pen of 2", 0, 5, kVwNoDecoLimit, "................", "################"},
        {"dotted: dashes and gaps of twice the pen width", kDspStyleDotted, 2, kVwNoDecoLimit, "##..##..##..##..", "................"},
        {"dashed", kDspStyleDashed, 2, kVwNoDecoLimit, "######..######..", "................"},
        {"cut at the decoration limit", 0, 2, 10, "##########......", "................"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kFillWhite);
        m_view.draw.lineFlags = static_cast<WORD>(kDspLfOwnUnderlineColour | r.style);
        m_view.decoLimit = r.limit;
        DspDrawTextLine(0, 10, 16, 10, 0, r.dy, kDspTfUnderline);
        std::string s11;
        std::string s12;
        for (int x = 0; x < 16; ++x) {
            s11 += Px(x, 11) == 0 ? '#' : '.';
            s12 += Px(x, 12) == 0 ? '#' : '.';
        }
        EXPECT_EQ(s11, r.row11);
        EXPECT_EQ(s12, r.row12);
    }
    // A double underline: the second line (dx, dy) below the first; a strike-out stands at its
    // offset and ignores the zoom.
    m_dc.Fill(kFillWhite);
    m_view.draw.lineFlags = kDspLfOwnUnderlineColour;
    m_view.decoLimit = kVwNoDecoLimit;
    DspDrawTextLine(0, 10, 8, 10, 0, 2, kDspTfDoubleUnderline);
    EXPECT_EQ(Px(4, 11), 0u);
    EXPECT_EQ(Px(4, 13), 0u);
    EXPECT_EQ(Px(4, 12), kFillWhite);
    m_view.wZoom = 200;
    DspDrawTextLine(0, 30, 8, 30, 0, -5, kDspTfStrikeout);
    EXPECT_EQ(Px(4, 25), 0u);
    // Text being composed: the underline is the highlight colour whatever its style.
    PlatSetSysColor(COLOR_HIGHLIGHT, RGB(0, 0, 200));
    g_vwWnd.hImeRun = 1;   // a run is in the text
    m_view.draw.hiliteKind = 2;
    m_view.wZoom = 100;
    m_dc.Fill(kFillWhite);
    DspDrawTextLine(0, 10, 8, 10, 0, 2, kDspTfDoubleUnderline);
    g_vwWnd.hImeRun = 0;
    EXPECT_EQ(Px(4, 11), 0x0000C8u);
    EXPECT_EQ(Px(4, 13), kFillWhite) << "drawn single";
}

TEST_F(ScreenFillTest, AWaveRisesAndFallsBetweenTheLineAndItsOffset)
{
    // Offset 3, pen 1: rise 3, flat 1 at the offset, fall 3, flat 1 on the line: a period of 8.
    HPEN hOld = static_cast<HPEN>(SelectObject(m_dc.hdc, GetStockObject(BLACK_PEN)));
    SetTextColor(m_dc.hdc, RGB(0, 0, 0));
    DspDrawWaveLine(m_dc.hdc, 0, 20, 32, 20, 0, 3, 1);
    SelectObject(m_dc.hdc, hOld);
    auto column = [&](int x) {
        int y0 = -1;
        for (int y = 10; y < 30; ++y)
            if (Px(x, y) != kFillWhite && y0 < 0)
                y0 = y;
        return y0;
    };
    EXPECT_EQ(column(0), 20) << "starts on the line";
    EXPECT_EQ(column(3), 23) << "at the offset after the rise";
    EXPECT_EQ(column(8), 20) << "back on the line after a period";
    EXPECT_EQ(column(11), 23) << "the second period";
    EXPECT_EQ(PixCount(m_dc.hbm, RECT{0, 0, 48, 19}, RGB(255, 255, 255)), 48L * 19) << "nothing above the line";

    // 36 pixels: four periods and 4 left, 2 of them spread onto the last period's flats, which
    // move its fall one pixel right.
    m_dc.Fill(kFillWhite);
    hOld = static_cast<HPEN>(SelectObject(m_dc.hdc, GetStockObject(BLACK_PEN)));
    DspDrawWaveLine(m_dc.hdc, 0, 20, 36, 20, 0, 3, 1);
    SelectObject(m_dc.hdc, hOld);
    EXPECT_EQ(column(29), 23) << "the last high flat is one pixel longer";
    EXPECT_EQ(column(20), 23) << "the periods before are as they were";
    EXPECT_EQ(column(21), 22);
}

TEST_F(ScreenFillTest, SymbolCellsTakeTheRasterOperationOfTheDevice)
{
    // The strip's cells: inverted on a black window, copied on a two-colour device, ANDed else.
    EXPECT_EQ(DspSymbolRop(m_dc.hdc), static_cast<DWORD>(SRCAND));
    HDC hMono = CreateCompatibleDC(nullptr);
    HBITMAP hbm = CreateBitmap(8, 8, 1, 1, nullptr);
    const HGDIOBJ hOld = SelectObject(hMono, hbm);
    EXPECT_EQ(DspSymbolRop(hMono), static_cast<DWORD>(SRCCOPY));
    PlatSetSysColor(COLOR_WINDOW, RGB(0, 0, 0));
    EXPECT_EQ(DspSymbolRop(hMono), static_cast<DWORD>(SRCINVERT));
    EXPECT_EQ(DspSymbolRop(m_dc.hdc), static_cast<DWORD>(SRCINVERT));
    SelectObject(hMono, hOld);
    DeleteObject(hbm);
    DeleteDC(hMono);
}

}  // namespace
