// guidefeedback_test.cpp: the document window's guideline drags through the ruler: the marker a
// guideline moves, its lines through the document window while the pointer moves, hides and
// comes back, and the commands its release sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdnumbers.h"
#include "docwnd/guidestate.h"
#include "docwnd/mouse.h"
#include "format/fmtstate.h"
#include "frame/ruler/guidefeedback.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/markerdragfixture.h"
#include "frame/ruler/rulercommon.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"
#include "display/dspstate.h"

namespace {

class GuideFeedbackTest : public MarkerDragFixture {
protected:
    void SetUp() override
    {
        MarkerDragFixture::SetUp();
        // The engine's view is the pane's, at the ruler's scale: a pixel is 13 units each way.
        m_pSavedView = g_dsp.pView;
        m_view.scaleH = m_view.scaleV = VWSCALE{1, g_eng.wZoomH, 1};
        g_dsp.pView = &m_view;
    }
    void TearDown() override
    {
        FrmGuideFeedbackClose();
        g_dsp.pView = m_pSavedView;
        MarkerDragFixture::TearDown();
    }
    // The guideline point the document window hands on for the pane pixel that shows a page
    // position (x across from the page's left edge, y down from the page's top; the draft view
    // is not scrolled, so the pane's pixel 0 shows position 0 both ways).
    POINT GuidePoint(LONG xUnits, LONG yUnits) const
    {
        const LONG xPane = FrmUnitsToPixelsX(xUnits);
        const LONG yPane = FrmUnitsToPixelsY(yUnits);
        POINT pt{};
        VwPointToGuidePos(VwPackPoint(xPane, yPane), &pt.x, &pt.y);
        return pt;
    }
    void DrawAt(LONG xUnits, LONG yUnits)
    {
        const POINT pt = GuidePoint(xUnits, yUnits);
        FrmGuideFeedbackDraw(pt.x, pt.y);
    }
    void ApplyAt(WORD wKind, LONG xUnits, LONG yUnits)
    {
        const POINT pt = GuidePoint(xUnits, yUnits);
        FrmGuideApply(wKind, pt.x, pt.y);
    }
    VIEWSTATE* m_pSavedView = nullptr;
    // Pixels of the document pane that differ from the pane's background.
    long PaneInk()
    {
        RECT rc{};
        GetClientRect(m_hPane, &rc);
        MapWindowPoints(m_hPane, m_hFrame, reinterpret_cast<POINT*>(&rc), 2);
        const COLORREF crBack = GetSysColor(COLOR_WINDOW);
        return PixCountIf(WndGetSurface(m_hFrame), rc, [crBack](COLORREF cr) { return cr != crBack; });
    }
};

TEST_F(GuideFeedbackTest, TheLeftMarginGuidelineMovesTheRulersMarginAndSendsIt)
{
    PageMarkers();
    RedrawWindow(m_hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    ASSERT_EQ(PaneInk(), 0);
    ASSERT_TRUE(FrmGuideFeedbackStart(m_hPane, kVwDragLeftMargin, FALSE));
    EXPECT_EQ(FrmGuideFeedbackWindow(), m_hPane);
    ASSERT_NE(g_frmRulerDrag.pRecords, nullptr);
    EXPECT_EQ(g_frmRulerDrag.pRecords->nKind, kRulerKindLeftEdge);
    EXPECT_TRUE(g_frmRulerDrag.fFromDoc);
    // The pointer at 2 inches: the record follows and a line crosses the pane.
    DrawAt(2400, 500);
    EXPECT_EQ(g_frmRulerDrag.pRecords->lPos, 2400);
    EXPECT_GT(PaneInk(), 0) << "the guide line shows in the document window";
    // Outside the page the line goes; back inside it shows again at the same place.
    FrmGuideFeedbackHide();
    EXPECT_EQ(PaneInk(), 0);
    DrawAt(2400, 500);
    EXPECT_GT(PaneInk(), 0);
    g_markerDragSent.clear();
    ApplyAt(kVwDragLeftMargin, 3000, 500);
    EXPECT_EQ(g_markerDragSent, std::vector<std::string>{MarkerDragTokText(kCmdMarginLeft, {{'X', 3000}})});
    FrmGuideFeedbackClose();
    EXPECT_EQ(FrmGuideFeedbackWindow(), nullptr);
    EXPECT_FALSE(FrmRulerDragActive());
    EXPECT_EQ(PaneInk(), 0) << "no line is left behind";
}

TEST_F(GuideFeedbackTest, HorizontalGuidelinesSendTheirPageCommands)
{
    g_fmt.pageFormat.yTopMargin = 1200;
    g_fmt.pageFormat.yBottomMargin = 1200;
    // The second page of a stack whose pages are 13200 high and 300 apart starts at 13500.
    constexpr LONG kSecondTop = 13500;
    const struct {
        const char* name;
        WORD wKind;
        LONG lPageTop;
        LONG y;
        std::string sent;
    } rows[] = {
        {"top margin: its position", kVwDragTopMargin, 0, 1800, MarkerDragTokText(kCmdMarginTop, {{'X', 1800}})},
        {"bottom margin: from the page's bottom", kVwDragBottomMargin, 0, 11400,
         MarkerDragTokText(kCmdMarginBottom, {{'X', 13200 - 11400}})},
        {"top margin on the second page: from that page's top", kVwDragTopMargin, kSecondTop, kSecondTop + 1800,
         MarkerDragTokText(kCmdMarginTop, {{'X', 1800}})},
        {"bottom margin on the second page: from that page's bottom", kVwDragBottomMargin, kSecondTop,
         kSecondTop + 11400, MarkerDragTokText(kCmdMarginBottom, {{'X', 13200 - 11400}})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwGuideState = VWGUIDESTATE{/*R*/ 6000, /*H*/ 600, /*G1*/ 900, /*G2*/ 700, /*header*/ 0, /*page*/ 13200};
        g_vwGuideState.lPageTop = row.lPageTop;
        ASSERT_TRUE(FrmGuideFeedbackStart(m_hPane, row.wKind, TRUE));
        // The guidelines stand on the page the press took.
        const RULERMARKER* pTop = FrmFindGuideMarker(kRulerKindTopMargin);
        const RULERMARKER* pBottom = FrmFindGuideMarker(kRulerKindBottomMargin);
        ASSERT_NE(pTop, nullptr);
        ASSERT_NE(pBottom, nullptr);
        EXPECT_EQ(pTop->lPos, row.lPageTop + 1200);
        EXPECT_EQ(pBottom->lPos, row.lPageTop + 13200 - 1200);
        EXPECT_EQ(g_frmRulerDrag.pRecords->lLow, row.wKind == kVwDragTopMargin ? row.lPageTop : pTop->lPos + 120);
        EXPECT_EQ(g_frmRulerDrag.pRecords->lHigh, row.wKind == kVwDragTopMargin ? pBottom->lPos - 120 : row.lPageTop + 13200);
        ASSERT_NE(g_frmRulerDrag.pRecords, nullptr);
        g_markerDragSent.clear();
        DrawAt(0, row.y);
        ApplyAt(row.wKind, 0, row.y);
        EXPECT_EQ(g_markerDragSent, std::vector<std::string>{row.sent});
        FrmGuideFeedbackClose();
        EXPECT_EQ(FrmGuidelineMarkers(), nullptr) << "the guidelines go with the feedback";
    }
    g_vwGuideState = VWGUIDESTATE{};
}

// The bottom margin is measured up from the page's bottom, a row border on its row block: while
// the document window knows neither, the drag does not start and sends nothing (it would send a
// negative margin, or a row as high as the pointer is deep on the page).
TEST_F(GuideFeedbackTest, AGuidelineWithoutItsPageBottomOrRowBlockDoesNotStart)
{
    g_fmt.pageFormat.yTopMargin = 1200;
    g_fmt.pageFormat.yBottomMargin = 1200;
    const struct {
        const char* name;
        WORD wKind;
        VWGUIDESTATE state;
        bool fStarts;
    } rows[] = {
        {"a bottom margin without the page", kVwDragBottomMargin, VWGUIDESTATE{}, false},
        {"a row border without its row block", kVwDragRowBorder, VWGUIDESTATE{0, 0, 0, 0, 0, 13200}, false},
        {"a bottom margin on its page", kVwDragBottomMargin, VWGUIDESTATE{0, 0, 0, 0, 0, 13200}, true},
        {"a top margin, measured from the page's top", kVwDragTopMargin, VWGUIDESTATE{}, true},
        {"a row border on its row block", kVwDragRowBorder, VWGUIDESTATE{6000, 600, 0, 0, 0, 13200}, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwGuideState = row.state;
        g_markerDragSent.clear();
        EXPECT_EQ(FrmGuideFeedbackStart(m_hPane, row.wKind, TRUE) != FALSE, row.fStarts);
        EXPECT_EQ(FrmGuideFeedbackWindow() != nullptr, row.fStarts);
        if (!row.fStarts) {
            EXPECT_FALSE(FrmRulerDragActive());
            ApplyAt(row.wKind, 0, 3000);
            EXPECT_TRUE(g_markerDragSent.empty());
        }
        FrmGuideFeedbackClose();
    }
    g_vwGuideState = VWGUIDESTATE{};
}

// A window without a ruler drags its margin guidelines all the same: the margins at the insertion
// point are made for the drag, the guide line crosses the pane where the pointer is, and the
// release sends the margin.
TEST_F(GuideFeedbackTest, AVerticalGuidelineWithoutARulerMovesTheMarginAllTheSame)
{
    DestroyWindow(m_info.rulerFrame);
    m_info.rulerFrame = nullptr;
    RedrawWindow(m_hFrame, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
    ASSERT_EQ(PaneInk(), 0);
    ASSERT_TRUE(FrmGuideFeedbackStart(m_hPane, kVwDragLeftMargin, FALSE));
    ASSERT_NE(g_frmRulerDrag.pRecords, nullptr);
    EXPECT_EQ(g_frmRulerDrag.pRecords->nKind, kRulerKindLeftEdge);
    EXPECT_EQ(g_frmRulerDrag.pRecords->lPos, FrmRulerLeftMargin()) << "the margin at the insertion point";
    DrawAt(2400, 500);
    EXPECT_EQ(g_frmRulerDrag.pRecords->lPos, 2400);
    EXPECT_GT(PaneInk(), 0) << "the guide line shows in the document window";
    // The line stands at the pointer's column: its pixels lie in the pane's column of 2400.
    const LONG xLine = FrmUnitsToPixelsX(2400);
    RECT rcPane{};
    GetClientRect(m_hPane, &rcPane);
    RECT rcColumn{xLine - 1, 0, xLine + 2, rcPane.bottom};
    MapWindowPoints(m_hPane, m_hFrame, reinterpret_cast<POINT*>(&rcColumn), 2);
    const COLORREF crBack = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(PixCountIf(WndGetSurface(m_hFrame), rcColumn, [crBack](COLORREF cr) { return cr != crBack; }),
              PaneInk())
        << "all of the line's ink in that column";
    g_markerDragSent.clear();
    ApplyAt(kVwDragLeftMargin, 3000, 500);
    EXPECT_EQ(g_markerDragSent, std::vector<std::string>{MarkerDragTokText(kCmdMarginLeft, {{'X', 3000}})});
    FrmGuideFeedbackClose();
    EXPECT_FALSE(FrmRulerDragActive());
    EXPECT_EQ(PaneInk(), 0) << "no line is left behind";
}

}  // namespace
