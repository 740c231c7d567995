// Tests of the margin scale: the marker list built from margins, indents, columns and tables,
// its change check, its painting on the window's pixels, the hit test and the tips.
#include "dialogs/21/dlgseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/selectat.h"

#include "frame/ruler/rulerfixture.h"
#include "platform/win/heap.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MarginScaleTest = RulerFixture;

// The current window's markers as "kind@position/flags".
std::vector<std::string> ScaleTestMarkers()
{
    std::vector<std::string> v;
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        v.push_back(std::to_string(p->nKind) + "@" + std::to_string(p->lPos) + "/" + std::to_string(p->wFlags));
    return v;
}

TEST_F(MarginScaleTest, InsertionKeepsPositionOrderAndPutsOtherKindsBeforeARightEdge)
{
    MakeRuler();
    FrmFreeRulerMarkers(nullptr);
    ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindRightEdge, 9000, 0));
    ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindLeftEdge, 1200, 0));
    ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindRightIndent, 9000, 0));   // in front of the edge
    ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindLeftIndent, 1200, 0));    // behind the equal one
    ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindRightEdge, 9000, 0));     // behind both at 9000
    EXPECT_EQ(ScaleTestMarkers(), (std::vector<std::string>{"0@1200/0", "3@1200/0", "4@9000/0", "1@9000/0", "1@9000/0"}));
    // A guideline marker goes to the program-wide list.
    ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindRowBottom, 500, kRulerMarkGuideline));
    EXPECT_EQ(ScaleTestMarkers().size(), 5u);
    ASSERT_NE(FrmGuidelineMarkers(), nullptr);
    EXPECT_EQ(FrmGuidelineMarkers()->lPos, 500);
    // The predecessor walk goes back to the first, which has none.
    RULERMARKER* pLast = FrmLastRulerMarker(FrmCurrentRulerMarkers());
    int n = 1;
    for (RULERMARKER* p = pLast; (p = FmtPrevRulerMarker(p)) != nullptr;)
        ++n;
    EXPECT_EQ(n, 5);
    // A node that cannot be made is left out.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_FALSE(FrmInsertRulerMarker(kRulerKindLeftIndent, 2000, 0));
    PlatHeapFailReset();
    EXPECT_EQ(ScaleTestMarkers().size(), 5u);
}

TEST_F(MarginScaleTest, TheMarkersFollowMarginsColumnsAndTables)
{
    MakeRuler();
    struct ROW {
        const char* name;
        int cColumns;
        WORD iColumn;
        bool bTable;
        WORD wParaLeft;
        std::vector<std::string> want;
    };
    const ROW rows[] = {
        {"page margins and the paragraph's indents", 0, 0, false, 1500,
         {"0@1200/16", "3@1500/0", "2@1800/0", "4@8400/0", "1@9000/32"}},
        {"newspaper columns: indents only in the current column", 2, 2, false, 5700,
         {"0@1200/8", "1@4800/8", "0@5400/24", "3@5700/0", "2@6000/0", "4@8400/0", "1@9000/40"}},
        {"a table of three columns, the cursor in the second cell", 0, 0, true, 1500,
         {"0@1200/4", "5@3200/16", "3@3300/0", "4@5100/0", "5@5200/32", "1@7200/4"}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetTextColumns(row.cColumns == 2 ? std::vector<LONG>{1200, 4800, 5400, 9000} : std::vector<LONG>{});
        g_fmt.iColumn = row.iColumn;
        g_fmt.wParaLeft = row.wParaLeft;
        g_eng.doc.bTableState = row.bTable ? kEngTableIn : 0;
        g_fmt.cTableColumns = 3;
        g_fmt.iCellColumn = 1;
        // The table starts at the page body's left (1200), where its cells are laid out; the
        // running row's column entry is filled only by a step back and says nothing here.
        g_fmtTbl.columns[0].left = 0;
        for (size_t i = 0; i < 3; ++i) {
            g_fmtTbl.columnDefs[i].width = 2000;
            g_fmtTbl.columnDefs[i].gapLeft = 100;
            g_fmtTbl.columnDefs[i].gapRight = 100;
        }
        EXPECT_EQ(FrmRedrawRuler(m_hFrame), 1);
        std::vector<std::string> got = ScaleTestMarkers();
        std::vector<std::string> want = row.want;
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
    g_eng.doc.bTableState = 0;
}

TEST_F(MarginScaleTest, TheChangeCheckFindsChangedAndMissingMarkers)
{
    MakeRuler();
    g_engCursorShown.dwMask = 0;
    FrmRedrawRuler(m_hFrame);
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerStateSame) << "no change bit raised";
    g_engCursorShown.dwMask = 0x001;
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerStateSame) << "the same markers";
    g_fmt.wParaLeft = 1600;
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerStateRebuild) << "the left indent moved";
    FrmRedrawRuler(m_hFrame);
    g_engCursorShown.dwMask = 0x001;
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerStateSame);
    g_engCursorShown.dwMask = 0x001 | kRulerUpdDragFinish;
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerStateSame) << "a drag is finishing";
    g_engCursorShown.dwMask = kRulerUpdAll;
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerStateRebuild);

    // A node left out for want of memory is found missing at the next check.
    PlatHeapFailAt(EngHeap(), 2);
    FrmRedrawRuler(m_hFrame);
    PlatHeapFailReset();
    EXPECT_EQ(ScaleTestMarkers().size(), 4u);
    g_engCursorShown.dwMask = 0x001;
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerStateRebuild);

    // A new zoom is a refresh with the new divisor.
    FrmRedrawRuler(m_hFrame);
    EngSetZoomScale(200);
    g_engCursorShown.dwMask = 0x001;
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerUpdDivisor);
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerStateSame) << "the divisor is stored anew";

    // A ruler laid out while its document stood behind another keeps a stale origin; the last
    // ruler drawn (the other document's) had the same page offset, and the check still finds it.
    m_view.wViewMode = kVwViewPage;
    m_view.draw.pageLeft = 2000;
    g_dlgRulerSnapshot.lPageLeft = 2000;
    FrmRulerFrameInfo(m_info.rulerFrame)->lOrigin = 0;
    g_engCursorShown.dwMask = 0x001;
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerUpdPageLeft);
    FrmRulerFrameInfo(m_info.rulerFrame)->lOrigin = FrmRulerOrigin(m_hFrame, -1, FALSE);
    EXPECT_EQ(FrmRulerMarkerState(m_hFrame), kRulerStateSame) << "the origin matches the view";
}

TEST_F(MarginScaleTest, PaintingShowsTheBandTicksAndMarkers)
{
    MakeRuler();
    FrmRedrawRuler(m_hFrame);
    cairo_surface_t* pImage = Image();
    ASSERT_NE(pImage, nullptr);
    HWND hScale = Scale();
    const COLORREF crWindow = GetSysColor(COLOR_WINDOW);
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    RECT rcClient{};
    GetClientRect(hScale, &rcClient);
    const int yRow = ScaleY(hScale, 12);   // below the markers, above the ticks
    // The band runs from the left margin's pixel (92) to the right margin's (692).
    const int xLeft = ScaleX(hScale, (1200 + 6) / 13);
    const int xRight = ScaleX(hScale, (9000 + 6) / 13);
    EXPECT_EQ(PixAt(pImage, xLeft - 15, yRow), crFace) << "outside the band";
    EXPECT_EQ(PixAt(pImage, xRight - 1, yRow), crShadow) << "the band's right edge";
    EXPECT_EQ(PixAt(pImage, xLeft + 20, yRow), crWindow) << "inside the band";
    EXPECT_EQ(PixAt(pImage, xRight + 10, yRow), crFace);
    // The left margin's picture hangs from the top, its right side at the margin.
    EXPECT_EQ(PixAt(pImage, xLeft - 1, ScaleY(hScale, 0)), crShadow);
    // The tick of two inches (a number tick, 184 pixels) rises from the bottom; the eighth ticks
    // are lower than the half tick at 2.5 inches.
    const FRMTICKHEIGHTS t = FrmRulerTickHeights(hScale);
    const int yBottom = ScaleY(hScale, rcClient.bottom - 1);
    const int x2 = ScaleX(hScale, (2400 + 6) / 13);
    const int x25 = ScaleX(hScale, (3000 + 6) / 13);
    const int x21 = ScaleX(hScale, (2550 + 6) / 13);
    const COLORREF crTick = GetSysColor(COLOR_BTNTEXT);
    EXPECT_EQ(PixAt(pImage, x2, yBottom - t.cyNumber + 1), crTick);
    EXPECT_EQ(PixAt(pImage, x25, yBottom - t.cyHalf + 1), crTick);
    EXPECT_NE(PixAt(pImage, x21, yBottom - t.cyEighth), crTick) << "an eighth tick is shorter";
    EXPECT_EQ(PixAt(pImage, x21, yBottom), crTick);
    // Left of the band no tick is drawn (half an inch lies outside it).
    EXPECT_EQ(PixAt(pImage, ScaleX(hScale, (600 + 6) / 13), yBottom), crFace);
    // The number 2 stands above its tick: some pixel of the text colour in the row above it.
    const RECT rcNumber{x2 - 6, yBottom - t.cyNumber - g_dspRuler.nTextHeight, x2 + 6, yBottom - t.cyNumber + 1};
    EXPECT_GT(PixCountIf(pImage, rcNumber, [](COLORREF cr) { return GetRValue(cr) < 0x60 && GetGValue(cr) < 0x60; }), 0);
}

TEST_F(MarginScaleTest, AGapBetweenColumnsGetsItsSignOnlyWhenWideEnough)
{
    MakeRuler();
    const SIZE szGap = FrmBitmapSize(FrmRulerBitmap(kBmpGapSign));
    const int cxNeed = szGap.cx + 2 * FrmBitmapSize(FrmRulerBitmap(kBmpRightMargin)).cx + 20;
    struct ROW {
        const char* name;
        int cxGap;
        bool bSign;
    };
    const ROW rows[] = {{"exactly the least gap", cxNeed, true}, {"a pixel less", cxNeed - 1, false}, {"a narrow gap", 10, false}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The first column ends at pixel 300, the second starts cxGap further.
        const LONG lEnd = 300 * 13;
        const LONG lStart = (300 + row.cxGap) * 13;
        const LONG alEdges[] = {1200, lEnd, lStart, 9000};
        SetTextColumns(std::vector<LONG>(std::begin(alEdges), std::end(alEdges)));
        g_fmt.iColumn = 1;
        FrmRedrawRuler(m_hFrame);
        cairo_surface_t* pImage = Image();
        HWND hScale = Scale();
        RECT rcClient{};
        GetClientRect(hScale, &rcClient);
        const int xGap = ScaleX(hScale, 300 + (row.cxGap - szGap.cx) / 2);
        const int yGap = ScaleY(hScale, (rcClient.bottom - szGap.cy) / 2);
        const RECT rcSign{xGap, yGap, xGap + szGap.cx, yGap + szGap.cy};
        const long nShadow = PixCount(pImage, rcSign, GetSysColor(COLOR_BTNSHADOW));
        EXPECT_EQ(nShadow > 0, row.bSign);
    }
}

TEST_F(MarginScaleTest, AnIndentOverTheLeftMarginWinsTheHitTest)
{
    MakeRuler();
    g_fmt.wParaLeft = 1200;   // the left indent at the margin
    FrmRedrawRuler(m_hFrame);
    const int xMargin = (1200 + 6) / 13;
    const RULERMARKER* pHit = FrmRulerHitTest(xMargin + 1, 5, FALSE);
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->nKind, kRulerKindLeftIndent);
    // Above the indent's picture only the margin is there.
    pHit = FrmRulerHitTest(xMargin - 3, 1, FALSE);
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->nKind, kRulerKindLeftEdge);
    // The band test takes only the edges.
    pHit = FrmRulerHitTest(xMargin, 8, TRUE);
    ASSERT_NE(pHit, nullptr);
    EXPECT_EQ(pHit->nKind, kRulerKindLeftEdge);
    EXPECT_EQ(FrmRulerHitTest(400, 30, FALSE), nullptr);
}

TEST_F(MarginScaleTest, TipsNameTheMarkerAndStayBetweenMarkersOfOneKind)
{
    MakeRuler();
    char sz[80];
    RULERMARKER margin{kRulerKindLeftEdge, 1200, nullptr, nullptr, 0};
    EXPECT_STREQ(FrmRulerMarkerTip(sz, &margin), "Left margin");
    EXPECT_EQ(FrmRulerHoverMask(), kRulerHoverMarker);
    margin.wFlags = kRulerMarkColumnEdge;
    EXPECT_STREQ(FrmRulerMarkerTip(sz, &margin), "Space between columns");
    RULERMARKER indent{kRulerKindRightIndent, 8400, nullptr, nullptr, 0};
    EXPECT_STREQ(FrmRulerMarkerTip(sz, &indent), "Right indent");
    EXPECT_STREQ(FrmRulerMarkerTip(sz, nullptr), "Space between columns");
    EXPECT_EQ(FrmRulerHoverMask(), kRulerHoverNone);

    // Over the first-line indent the tip shows; moving to a second marker of its kind keeps
    // the tip window; off every marker it goes.
    FrmRedrawRuler(m_hFrame);
    HWND hScale = Scale();
    const int x = (1800 + 6) / 13 + 1;
    SendMessageA(hScale, WM_MOUSEMOVE, 0, MAKELPARAM(x, 1));
    const FRMRULERFRAME* pRec = FrmRulerFrameInfo(m_info.rulerFrame);
    ASSERT_NE(pRec->hTip, nullptr);
    EXPECT_EQ(pRec->fTip, 1);
    const HWND hTip = pRec->hTip;
    SendMessageA(hScale, WM_MOUSEMOVE, 0, MAKELPARAM(x + 1, 1));
    EXPECT_EQ(pRec->hTip, hTip);
    SendMessageA(hScale, WM_MOUSEMOVE, 0, MAKELPARAM(400, 30));
    EXPECT_EQ(pRec->hTip, nullptr);
    EXPECT_FALSE(IsWindow(hTip));
}

TEST_F(MarginScaleTest, GuideLinesInvertThePaneAndEraseThemselves)
{
    MakeRuler();
    HWND hScale = Scale();
    cairo_surface_t* pImage = Image();
    const int xPane = ScaleX(hScale, 200);
    const COLORREF crBefore = PixAt(pImage, xPane, 150);
    ASSERT_TRUE(FrmDrawGuideLine(hScale, kRulerGuideMargin, 200, TRUE, TRUE));
    const FRMRULERFRAME* pRec = FrmRulerFrameInfo(m_info.rulerFrame);
    EXPECT_EQ(pRec->fMarginGuide, 1);
    EXPECT_TRUE(FrmRulerFeedbackActive());
    pImage = WndGetSurface(m_hFrame);
    EXPECT_GT(PixCountIf(pImage, RECT{xPane, 60, xPane + 1, 300}, [crBefore](COLORREF cr) { return cr != crBefore; }), 0);
    // Showing it elsewhere takes the first one off.
    ASSERT_TRUE(FrmDrawGuideLine(hScale, kRulerGuideMargin, 260, TRUE, TRUE));
    pImage = WndGetSurface(m_hFrame);
    EXPECT_EQ(PixCountIf(pImage, RECT{xPane, 60, xPane + 1, 300}, [crBefore](COLORREF cr) { return cr != crBefore; }), 0);
    FrmEraseGuideLines(hScale, TRUE);
    pImage = WndGetSurface(m_hFrame);
    const int x2 = ScaleX(hScale, 260);
    EXPECT_EQ(PixCountIf(pImage, RECT{x2, 60, x2 + 1, 300}, [crBefore](COLORREF cr) { return cr != crBefore; }), 0);
    EXPECT_FALSE(FrmRulerFeedbackActive());
}

// A drag that runs past the view's edge scrolls it; the margin guide, an inverted line over the
// pane, is taken off first so the scroll does not carry it along. A drag inside the view, which
// scrolls nothing, leaves it shown.
TEST_F(MarginScaleTest, TheDragsAutoScrollErasesTheMarginGuideFirst)
{
    MakeRuler();
    const HWND hScale = Scale();
    Image();
    VIEWSTATE* const pViewWas = g_dsp.pView;
    m_view.hWnd = m_hPane;
    m_view.lVisibleWidth = 4000;
    m_view.lVisibleHeight = 3000;
    m_view.lDocHeight = 30000;
    m_view.lLeftPos = 1000;
    m_view.scaleH = VWSCALE{1, 13, 1};
    m_view.scaleV = VWSCALE{1, 13, 1};
    g_dsp.pView = &m_view;
    ASSERT_TRUE(FrmDrawGuideLine(hScale, kRulerGuideMargin, 200, TRUE, TRUE));
    const FRMRULERFRAME* pRec = FrmRulerFrameInfo(m_info.rulerFrame);
    ASSERT_EQ(pRec->fMarginGuide, 1);
    EXPECT_FALSE(FrmDragAutoScroll(m_hPane, MK_LBUTTON, 0, 100, 100)) << "inside the view";
    EXPECT_EQ(pRec->fMarginGuide, 1) << "nothing scrolled, the guide stays";
    (void)FrmDragAutoScroll(m_hPane, MK_LBUTTON, 0, -50, 100);
    EXPECT_EQ(pRec->fMarginGuide, 0) << "left of a view not at the start: erased before the scroll";
    EXPECT_FALSE(FrmRulerFeedbackActive());
    MSG msg{};
    while (PeekMessageA(&msg, m_hPane, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE)) {
    }
    g_dsp.pView = pViewWas;
}

}  // namespace
