// pagegap_test.cpp: the band between two pages in page view holds only the desk and the page's
// shadow. At a zoom where a pixel is not a whole share of the gap the pages' tops, each snapped to
// whole pixels on its own, stand a pixel farther apart than the paper and its shadow on some pages:
// the row left over was painted by nobody and showed whatever the window held there before (the
// text scrolled past it, white on the picture).
#include "e2etest.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "platform/win/sysinfo.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// 10 x 100 / 83 = 12 document units a pixel: the 100-unit gap is 8 1/3 pixels.
constexpr WORD kPageGapZoom = 83;
constexpr LONG kPageGapUnitsPerPixel = E2EPagePicture::kUnitsPerPixel * 100 / kPageGapZoom;
constexpr int kPageGapCx = 900;
// Tall enough for the view to show three pages at the zoom (the visible height counts in units of
// the picture's own 10 a pixel).
constexpr int kPageGapCy = 4200;

struct GAPBAND {
    int top;      // first row below a page's bottom edge
    int bottom;   // the row of the next page's top edge
};

class PageGap : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        m_pic = std::make_unique<E2EPagePicture>(kPageGapCx, kPageGapCy);
    }
    // The bands between pages down one pixel column that crosses the pages' paper (their left
    // margin): a black row (a page's bottom edge) followed by a row that is not paper opens a
    // band, the next black row (the next page's top edge) ends it.
    static std::vector<GAPBAND> Bands(const std::vector<uint32_t>& px, int x)
    {
        std::vector<GAPBAND> v;
        for (int y = 0; y + 1 < kPageGapCy; ++y) {
            const uint32_t here = px[size_t(y) * kPageGapCx + size_t(x)];
            const uint32_t below = px[size_t(y + 1) * kPageGapCx + size_t(x)];
            if (here != 0 || below == 0 || below == E2EPagePicture::kPaper)
                continue;
            int e = y + 1;
            while (e < kPageGapCy && px[size_t(e) * kPageGapCx + size_t(x)] != 0)
                ++e;
            if (e == kPageGapCy)
                break;
            v.push_back(GAPBAND{y + 1, e});
            y = e - 1;
        }
        return v;
    }
};

// Three pages of text drawn in page view at the zoom: every pixel of every band between two pages,
// from the window's left to the shadow's right, is the desk or the shadow; none is paper or text.
TEST_F(PageGap, TheBandBetweenPagesHoldsOnlyTheDeskAndTheShadow)
{
    std::string s;
    for (int i = 1; i <= 120; ++i)
        s += "Line " + std::to_string(i) + " of a text running over three pages.|";
    ASSERT_EQ(Typed(s.c_str()), 0);
    FormatDocument();
    ASSERT_GE(g_eng.doc.aLists[kDspListPages].cRecords, 3u);
    const DSPPAGE* pSecond = PageRecord(1);
    const DSPPAGE* pThird = PageRecord(2);
    ASSERT_NE(pSecond, nullptr);
    ASSERT_NE(pThird, nullptr);
    // The pages stand where the fault shows: the second page's top falls below a half pixel, the
    // third's above one, so their distance is a pixel more than the paper and shadow.
    const LONG lTopPx2 = (LONG(pSecond->absTopPage) + kPageGapUnitsPerPixel / 2) / kPageGapUnitsPerPixel;
    const LONG lTopPx3 = (LONG(pThird->absTopPage) + kPageGapUnitsPerPixel / 2) / kPageGapUnitsPerPixel;
    const LONG lFramePx = (LONG(pSecond->paperHeight) + 100 + kPageGapUnitsPerPixel / 2) / kPageGapUnitsPerPixel;
    ASSERT_GT(lTopPx3 - lTopPx2, lFramePx) << "the zoom leaves a pixel of slack between pages 2 and 3";

    m_pic->Draw(kVwViewPage, false, kPageGapZoom);
    const std::vector<uint32_t> px = m_pic->Pixels();
    const uint32_t desk = GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF;
    const uint32_t shadow = GetSysColor(COLOR_3DDKSHADOW) & 0xFFFFFF;
    auto swap = [](uint32_t c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); };
    // The page's left margin: a fifth of an inch inside the paper's left edge.
    const LONG lPageLeftPx = m_pic->PageOrigin().x / kPageGapUnitsPerPixel;
    const int xMargin = int(lPageLeftPx) + 20;
    ASSERT_LT(xMargin, kPageGapCx);
    ASSERT_EQ(px[size_t(kPageGapCy / 8) * kPageGapCx + size_t(xMargin)], E2EPagePicture::kPaper)
        << "the column crosses the first page's paper";
    // Left of the page and across it to its shadow's right edge (the view's visible width counts
    // 10 units a pixel: at the zoom the picture is wider than the window it stands for).
    const int xRight = std::min(kPageGapCx, int(lPageLeftPx + (LONG(pSecond->paperWidth) + 100) / kPageGapUnitsPerPixel));
    const std::vector<GAPBAND> bands = Bands(px, xMargin);
    ASSERT_GE(bands.size(), 2u) << "three pages show two bands between them";
    for (size_t b = 0; b < bands.size(); ++b) {
        long nForeign = 0;
        for (int y = bands[b].top; y < bands[b].bottom; ++y)
            for (int x = 0; x < xRight; ++x) {
                const uint32_t c = px[size_t(y) * kPageGapCx + size_t(x)];
                // The picture holds 0xRRGGBB; a system colour is 0x00BBGGRR.
                if (c != swap(desk) && c != swap(shadow))
                    ++nForeign;
            }
        EXPECT_EQ(nForeign, 0) << "band " << b << " rows " << bands[b].top << ".." << bands[b].bottom;
        EXPECT_GE(bands[b].bottom - bands[b].top, int(100 / kPageGapUnitsPerPixel)) << "the shadow's depth";
    }
}

}  // namespace
