// borderpixels_test.cpp: bordered areas drawn on a screen device at 100 % and 137 %: the pieces
// of a ring meet without gaps at the corners, a double line keeps its gap, and the fill stays
// inside the lines.
#include "engine/enginetest.h"

#include "boxes/draw/borderdraw.h"
#include "boxes/styles/fillstyle.h"
#include "display/viewstate.h"
#include "engine/linestyles.h"
#include "platform/maker/vgx/gidevice.h"
#include "support/pixels.h"
#include "display/dspstate.h"

namespace {

inline constexpr uint32_t kWhite = 0xFFFFFF;

class BorderPixels : public EngineTest, public ::testing::WithParamInterface<WORD> {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_dc.Fill(kWhite);
        const WORD den = GetParam();
        m_view.wViewMode = kVwViewPage;
        m_view.scaleH = VWSCALE{1, den, 1};
        m_view.scaleV = VWSCALE{1, den, 1};
        m_view.pDevice = &m_dev;
        g_dsp.pView = &m_view;
        g_boxDraw = BOXDRAWSTATE{};
        (void)m_dev.DCSet(m_dc.hdc);
        m_dev.TfmScale(1.0 / den, 1.0 / den);
    }
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        EngineTest::TearDown();
    }
    uint32_t Px(int x, int y)
    {
        GdiFlush();
        return m_dc.At(x, y) & 0xFFFFFF;
    }
    // The smallest rectangle holding every pixel that is not white; false when there is none.
    bool Bounds(RECT* prc)
    {
        *prc = m_dc.PaintedBounds(kWhite);
        return prc->right >= 0;
    }
    // Pixels along the ring d pixels in from the bounds that are not black.
    int GapsInRing(const RECT& rc, int d)
    {
        int n = 0;
        for (LONG x = rc.left + d; x <= rc.right - d; ++x)
            n += (Px(x, rc.top + d) != 0) + (Px(x, rc.bottom - d) != 0);
        for (LONG y = rc.top + d; y <= rc.bottom - d; ++y)
            n += (Px(rc.left + d, y) != 0) + (Px(rc.right - d, y) != 0);
        return n;
    }

    VIEWSTATE m_view{};
    CGIWINDISPLAY m_dev;
    DibDc m_dc{160, 140};
};

LINESTYLEREC Lines(std::initializer_list<std::pair<WORD, WORD>> lines)
{
    LINESTYLEREC s{};
    for (const auto& [w, sp] : lines) {
        LINESEGMENT seg{};
        seg.bFlags = 0;
        seg.wWidth = w;
        seg.wSpacing = sp;
        s.segments.push_back(seg);
        s.wTotal = WORD(s.wTotal + w + sp);
    }
    return s;
}

TEST_P(BorderPixels, ARingOfOneLineIsClosedAtEveryCorner)
{
    const WORD den = GetParam();
    const LINESTYLEREC style = Lines({{WORD(3 * den), 0}});   // three pixels
    BOXDRAWAREA a{};
    a.apSides[kBdaSlotLeft] = a.apSides[kBdaSlotRight] = a.apSides[kBdaSlotTop] = a.apSides[kBdaSlotBottom] = &style;
    a.bFillKind = kBdaFillNone;
    BoxDrawBorderArea(kBdaAllSides, &a, POINT{LONG(20 * den + 3), LONG(20 * den + 5)},
                      POINT{LONG(100 * den + 7), LONG(90 * den + 1)});
    RECT rc{};
    ASSERT_TRUE(Bounds(&rc));
    // The three outer rings of pixels are whole; the one inside them is white.
    EXPECT_EQ(GapsInRing(rc, 0), 0);
    EXPECT_EQ(GapsInRing(rc, 1), 0);
    EXPECT_EQ(GapsInRing(rc, 2), 0);
    EXPECT_EQ(Px(rc.left + 4, (rc.top + rc.bottom) / 2), kWhite);
    EXPECT_EQ(Px((rc.left + rc.right) / 2, rc.top + 4), kWhite);
}

TEST_P(BorderPixels, ADoubleLineKeepsItsGapAndTheFillStaysInside)
{
    const WORD den = GetParam();
    // Outer line two pixels, a gap of two, inner line one pixel.
    const LINESTYLEREC style = Lines({{WORD(2 * den), WORD(2 * den)}, {den, 0}});
    FILLSTYLE fill{};
    fill.abFore[0] = 0;
    fill.abFore[1] = 0;
    fill.abFore[2] = 255;
    fill.abFore[3] = 100;
    fill.abBack[3] = 100;
    BOXDRAWAREA a{};
    a.apSides[kBdaSlotLeft] = a.apSides[kBdaSlotRight] = a.apSides[kBdaSlotTop] = a.apSides[kBdaSlotBottom] = &style;
    a.pFill = &fill;
    a.bFillKind = kBdaFillPattern;
    BoxDrawBorderArea(kBdaAllSides, &a, POINT{LONG(30 * den), LONG(30 * den)}, POINT{LONG(90 * den), LONG(80 * den)});
    RECT rc{};
    ASSERT_TRUE(Bounds(&rc));
    EXPECT_EQ(GapsInRing(rc, 0), 0) << "the outer line is whole";
    EXPECT_EQ(GapsInRing(rc, 1), 0);
    // Between the lines, white all round; the inner line whole; the fill blue inside it.
    int whiteGap = 0, innerGaps = 0;
    for (LONG y = rc.top + 2; y <= rc.bottom - 2; ++y)
        whiteGap += (Px(rc.left + 2, y) == kWhite) + (Px(rc.right - 2, y) == kWhite);
    EXPECT_EQ(whiteGap, 2 * (rc.bottom - rc.top - 3)) << "the gap between the two lines";
    innerGaps = GapsInRing(rc, 4);
    EXPECT_EQ(innerGaps, 0) << "the inner line";
    EXPECT_EQ(Px((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2), 0x0000FFu) << "the fill";
    EXPECT_EQ(Px(rc.left + 5, rc.top + 5), 0x0000FFu) << "the fill reaches the inner line";
}

// 100 % (12 units a pixel) and 137 % (9 units a pixel).
INSTANTIATE_TEST_SUITE_P(Zooms, BorderPixels, ::testing::Values(WORD(12), WORD(9)));

}  // namespace
