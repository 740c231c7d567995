// markerdrag_test.cpp: marker drags through their begin, move and end routines: modes, limits,
// followers, the moving and proportional placement, snapping and the freeing of the records.
#include <gtest/gtest.h>

#include "format/breaks/pagestate.h"

#include <string>
#include <vector>

#include "docwnd/guidestate.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "format/breaks/tblstate.h"
#include "frame/dragtip.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/markerdragfixture.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulermousefixture.h"
#include "platform/win/winuser.h"

namespace {

using MarkerDragTest = MarkerDragFixture;

TEST_F(MarkerDragTest, TheGrabbedMarkerKeepsItsNeighboursRoomByKind)
{
    // W is 120: edges keep 3W from the indents and edges of their column.
    const struct {
        const char* name;
        int nKind;
        LONG lPos;
        LONG lLow, lHigh;
    } rows[] = {
        {"left page margin: from the page's left to the right edge less 3W", kRulerKindLeftEdge, 1200, 0, 8640},
        {"right page margin: from the left edge plus 3W to the page width", kRulerKindRightEdge, 9000, 1560, 10200},
        {"first-line indent: up to the right indent less 3W", kRulerKindFirstIndent, 1800, 0, 8040},
        {"left indent: up to the right indent less 3W", kRulerKindLeftIndent, 1500, 0, 8040},
        {"right indent: from the left indent plus 3W", kRulerKindRightIndent, 8400, 1860, 10200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PageMarkers();
        ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(row.nKind, row.lPos), FALSE));
        const RULERDRAG* r = g_frmRulerDrag.pRecords;
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(g_frmRulerDrag.nMode, kRulerDragSingle);
        EXPECT_EQ(r->lLow, row.lLow);
        EXPECT_EQ(r->lHigh, row.lHigh);
        FrmEraseDragFeedback(m_hScale, FALSE);
    }
}

TEST_F(MarkerDragTest, AMoveIsClampedToTheLimitsAndSnappedInsideThem)
{
    const struct {
        const char* name;
        LONG lTarget;
        LONG lExpected;
    } rows[] = {
        {"inside the limits: on the grid", 2400, 2400},
        {"past the low limit: the limit", -600, 0},
        {"past the high limit: the limit, off the grid", 9600, 8640},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        PageMarkers();
        ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindLeftEdge, 1200), FALSE));
        MoveTo(row.lTarget);
        EXPECT_EQ(g_frmRulerDrag.pRecords->lPos, row.lExpected);
        FrmEraseDragFeedback(m_hScale, FALSE);
    }
    // Between two grid points the move lands on one of them.
    PageMarkers();
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindLeftEdge, 1200), FALSE));
    FrmDragOnMouseMove(m_hScale, FrmUnitsToPixelsX(2400) + 1, 5, FALSE);
    EXPECT_EQ(g_frmRulerDrag.pRecords->lPos % kRulerInchGrid, 0);
}

// A cell-scope drag snaps inside the anchor cell (here a joined cell 1200-8400 over the columns
// 1200 | 3600 | 6000 | 8400): a boundary within 120 units, else the cell's middle, else the next
// step of W (120) after the pointer counted from the cell's left edge.
TEST_F(MarkerDragTest, ACellScopeDragSnapsToTheAnchorCellsBoundariesMiddleOrSteps)
{
    Markers({{kRulerKindLeftEdge, 1200, nullptr, nullptr, kRulerMarkTableEdge | kRulerMarkAnchorLeft},
             {kRulerKindColumnBoundary, 3600, nullptr, nullptr, 0},
             {kRulerKindColumnBoundary, 6000, nullptr, nullptr, 0},
             {kRulerKindRightEdge, 8400, nullptr, nullptr, kRulerMarkTableEdge | kRulerMarkAnchorRight}});
    RULERDRAG rec{};
    rec.pMarker = At(kRulerKindColumnBoundary, 3600);
    const struct {
        const char* name;
        LONG lHigh;
        LONG lPointer;
        LONG lExpected;
    } rows[] = {
        {"near a boundary inside the cell", 10200, 3650, 3600},
        {"near the cell's middle", 10200, 4850, 4800},
        {"the next step after the pointer", 10200, 5000, 5040},
        {"on a step: the one after it", 10200, 5040, 5160},
        {"a step past the high limit: the last one inside the cell", 5000, 5000, 8280},
        {"the right edge is no boundary to take", 10200, 8350, 8400},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        rec.lLow = 0;
        rec.lHigh = row.lHigh;
        LONG lPos = -1;
        ASSERT_TRUE(FrmDragSnapToCell(&rec, row.lPointer, &lPos));
        EXPECT_EQ(lPos, row.lExpected);
    }
    // Without the anchor cell's two edges there is nothing to snap to.
    TableMarkers();
    rec.pMarker = At(kRulerKindColumnBoundary, 3600);
    LONG lPos = -1;
    EXPECT_FALSE(FrmDragSnapToCell(&rec, 3650, &lPos));

    // Through a move: the table drag's scope asks for the snap, and the record is kept in limits.
    Markers({{kRulerKindLeftEdge, 1200, nullptr, nullptr, kRulerMarkTableEdge | kRulerMarkAnchorLeft},
             {kRulerKindColumnBoundary, 3600, nullptr, nullptr, 0},
             {kRulerKindColumnBoundary, 6000, nullptr, nullptr, 0},
             {kRulerKindRightEdge, 8400, nullptr, nullptr, kRulerMarkTableEdge | kRulerMarkAnchorRight}});
    g_tblDragSeams.bDragScope = kTblDragCells;
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindColumnBoundary, 6000), FALSE));
    MoveTo(4850);
    EXPECT_EQ(g_frmRulerDrag.pRecords->lPos, 4800) << "the cell's middle, not the grid";
    FrmEraseDragFeedback(m_hScale, FALSE);
    g_tblDragSeams.bDragScope = 0;
}

// A row-scope drag walks the row boundaries after the block's top while they come closer to the
// pointer and takes the last of them; when the list ends first with more than two seen, the one
// before the last.
TEST_F(MarkerDragTest, ARowScopeDragSnapsToTheNearestRowBoundary)
{
    const struct {
        const char* name;
        std::vector<LONG> rows;
        LONG lPointer;
        bool fSnaps;
        LONG lExpected;
    } rows[] = {
        {"the nearest boundary", {1000, 2000, 3000, 4000, 5000}, 3100, true, 3000},
        {"between two: the first that stops coming closer", {1000, 2000, 3000, 4000, 5000}, 2450, true, 2000},
        {"past the last: the one before the last seen", {1000, 2000, 3000, 4000, 5000}, 5200, true, 4000},
        {"too few boundaries past the end", {1000, 2000, 3000}, 3400, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FrmFreeGuidelineMarkers();
        for (LONG l : row.rows)
            ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindRowBottom, l, kRulerMarkGuideline));
        RULERDRAG rec{};
        rec.pMarker = FrmGuidelineMarkers();
        rec.lHigh = 10000;
        LONG lPos = -1;
        EXPECT_EQ(FrmDragSnapToRow(&rec, row.lPointer, &lPos) != FALSE, row.fSnaps);
        if (row.fSnaps) {
            EXPECT_EQ(lPos, row.lExpected);
        }
    }
    FrmFreeGuidelineMarkers();
}

TEST_F(MarkerDragTest, AMoveThatChangesNothingHasNothingToDrawOnceDrawn)
{
    PageMarkers();
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindLeftEdge, 1200), FALSE));
    RULERDRAG* r = g_frmRulerDrag.pRecords;
    EXPECT_EQ(r->fDrawn, 1) << "the first draw marks the record drawn";
    EXPECT_TRUE(FrmDragMoveTo(m_hScale, FrmUnitsToPixelsX(1200)));
    r->fDrawn = 0;
    EXPECT_FALSE(FrmDragMoveTo(m_hScale, FrmUnitsToPixelsX(1200))) << "before the first draw it still draws";
    EXPECT_FALSE(FrmDragMoveTo(m_hScale, FrmUnitsToPixelsX(2400)));
}

TEST_F(MarkerDragTest, ALeftIndentTakesTheFirstLineIndentAlongAndSendsAlone)
{
    PageMarkers();
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindLeftIndent, 1500), FALSE));
    ASSERT_NE(g_frmRulerDrag.pRecords->pNext, nullptr);
    EXPECT_EQ(g_frmRulerDrag.pRecords->pNext->fFollower, 1);
    EXPECT_EQ(g_frmRulerDrag.pRecords->pNext->nKind, kRulerKindFirstIndent);
    MoveTo(2100);
    EXPECT_EQ(Positions(), (std::vector<LONG>{2100, 2400}));
    EndAt(2100);
    EXPECT_EQ(g_markerDragSent, (std::vector<std::string>{MarkerDragTokText(kCmdMarginAdjustLeft, {{'X', 900}})}));
}

TEST_F(MarkerDragTest, CtrlOnATableBoundaryMovesEverythingToItsRight)
{
    TableMarkers();
    Key(VK_CONTROL, true);
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindColumnBoundary, 3600), FALSE));
    Key(VK_CONTROL, false);
    EXPECT_EQ(g_frmRulerDrag.nMode, kRulerDragMoving);
    // Up to the page's right edge for the table's right edge: 3600 + 10200 - 8400.
    EXPECT_EQ(g_frmRulerDrag.pRecords->lLow, 1320);
    EXPECT_EQ(g_frmRulerDrag.pRecords->lHigh, 5400);
    MoveTo(4200);
    EXPECT_EQ(Positions(), (std::vector<LONG>{4200, 6600, 9000}));
    EndAt(4200);
    EXPECT_EQ(g_markerDragSent, (std::vector<std::string>{
                                    MarkerDragTokText(kCmdTableAdjustBegin, {}),
                                    MarkerDragTokText(kCmdTableAdjustColumnWidth, {{'C', 0}, {'X', 3000}}),
                                    MarkerDragTokText(kCmdTableAdjustEnd, {}),
                                }));
}

// The commit of a table drag refreshes the view and the ruler before the drag's records are
// freed, and a tentative apply keeps them for the next move: a redraw of the ruler while a drag
// holds its markers keeps the list (the records point into it), and the idle round rebuilds it
// once the drag is over.
TEST_F(MarkerDragTest, TheRulerKeepsTheMarkersADragHoldsUntilTheDragEnds)
{
    TableMarkers();
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindColumnBoundary, 3600), FALSE));
    MoveTo(4200);
    const std::vector<LONG> before = Positions();
    (void)FrmRedrawRuler(m_info.frameWnd);
    for (const RULERDRAG* r = g_frmRulerDrag.pRecords; r != nullptr; r = r->pNext) {
        SCOPED_TRACE(r->lPos);
        bool bListed = false;
        for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
            bListed = bListed || p == r->pMarker;
        ASSERT_TRUE(bListed) << "the record's marker is still on the ruler";
        EXPECT_NE(r->pMarker->wFlags & kRulerMarkDragged, 0);
    }
    EXPECT_EQ(Positions(), before);
    EndAt(4200);
    EXPECT_EQ(g_markerDragSent, (std::vector<std::string>{
                                    MarkerDragTokText(kCmdTableAdjustBegin, {}),
                                    MarkerDragTokText(kCmdTableAdjustColumnWidth, {{'C', 0}, {'X', 3000}}),
                                    MarkerDragTokText(kCmdTableAdjustColumnWidth, {{'C', 1}, {'X', 1800}}),
                                    MarkerDragTokText(kCmdTableAdjustEnd, {}),
                                }));
    EXPECT_EQ(g_frmRulerDrag.pRecords, nullptr);
    EXPECT_NE(g_engCursorShown.dwMask & kRulerUpdAll, 0u) << "the idle round builds the markers anew";
    (void)FrmRedrawRuler(m_info.frameWnd);
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        EXPECT_EQ(p->wFlags & kRulerMarkDragged, 0) << "the marker at " << p->lPos;
}

TEST_F(MarkerDragTest, ShiftOnTheTableEdgeRespacesTheFreeColumnsAndKeepsTheFixedOne)
{
    TableMarkers();
    Key(VK_SHIFT, true);
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindLeftEdge, 1200), FALSE));
    Key(VK_SHIFT, false);
    EXPECT_EQ(g_frmRulerDrag.nMode, kRulerDragProportional);
    // The columns after the edge: one free (3W) and the fixed 2400 before the right edge, and the
    // edge itself keeps 3W: 8400 - 2760 - 360.
    EXPECT_EQ(g_frmRulerDrag.pRecords->lHigh, 5280);
    // Free span 7200 less the fixed 2400: each boundary has half; the right edge stays.
    std::vector<int> shares;
    for (const RULERDRAG* r = g_frmRulerDrag.pRecords->pNext; r != nullptr; r = r->pNext)
        shares.push_back(r->wShare);
    EXPECT_EQ(shares, (std::vector<int>{50, 50}));
    MoveTo(2400);
    EXPECT_EQ(Positions(), (std::vector<LONG>{2400, 4200, 6600}));
    EndAt(2400);
    EXPECT_EQ(g_markerDragSent, (std::vector<std::string>{
                                    MarkerDragTokText(kCmdTableAdjustBegin, {}),
                                    MarkerDragTokText(kCmdTableAdjustPosition, {{'X', 2400}}),
                                    MarkerDragTokText(kCmdTableAdjustColumnWidth, {{'C', 0}, {'X', 1800}}),
                                    MarkerDragTokText(kCmdTableAdjustColumnWidth, {{'C', 1}, {'X', 2400}}),
                                    MarkerDragTokText(kCmdTableAdjustColumnWidth, {{'C', 2}, {'X', 1800}}),
                                    MarkerDragTokText(kCmdTableAdjustEnd, {}),
                                }));
}

TEST_F(MarkerDragTest, TheModeFollowsTheKeysAndTheMarker)
{
    const struct {
        const char* name;
        bool fCtrl, fShift;
        int nKind;
        LONG lPos;
        int nMode;
    } rows[] = {
        {"Ctrl on a left edge", true, false, kRulerKindLeftEdge, 1200, kRulerDragMoving},
        {"Ctrl on a boundary", true, false, kRulerKindColumnBoundary, 6000, kRulerDragMoving},
        {"Ctrl and Shift", true, true, kRulerKindColumnBoundary, 6000, kRulerDragSingle},
        {"Shift on a boundary", false, true, kRulerKindColumnBoundary, 6000, kRulerDragProportional},
        {"Ctrl on a right edge", true, false, kRulerKindRightEdge, 8400, kRulerDragSingle},
        {"no key", false, false, kRulerKindColumnBoundary, 6000, kRulerDragSingle},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TableMarkers();
        Key(VK_CONTROL, row.fCtrl);
        Key(VK_SHIFT, row.fShift);
        ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(row.nKind, row.lPos), FALSE));
        EXPECT_EQ(g_frmRulerDrag.nMode, row.nMode);
        FrmEraseDragFeedback(m_hScale, FALSE);
        Key(VK_CONTROL, false);
        Key(VK_SHIFT, false);
    }
}

TEST_F(MarkerDragTest, AGapDragMovesOneColumnsRightEdgeAndTheNextLeftEdgeTogether)
{
    ColumnMarkers();
    // The definition keeps the type and line spacing of the columns in force.
    g_fmtPg.colType = kFmtColNewspaperBalanced;
    g_fmtPg.columnSpacing = 0x18000;
    RULERMARKER* pRight = At(kRulerKindRightEdge, 4800);
    // The gap lies between the right edge and the next left edge's picture.
    const int xGap = FrmUnitsToPixelsX(5100);
    EXPECT_EQ(FrmHitColumnGap(xGap, 5, FALSE), pRight);
    EXPECT_EQ(FrmHitColumnGap(FrmUnitsToPixelsX(3000), 5, FALSE), nullptr);
    ASSERT_TRUE(FrmBeginGapDrag(m_hScale, pRight, xGap, FALSE));
    // The right edge may go up to the last column's right edge less 3W and the gap.
    EXPECT_EQ(g_frmRulerDrag.pRecords->lHigh, 9000 - 360 - 600);
    MoveTo(5100);
    std::vector<LONG> moved;
    for (const RULERDRAG* r = g_frmRulerDrag.pRecords; r != nullptr; r = r->pNext)
        if (r->fFollower == 0)
            moved.push_back(r->lPos);
    EXPECT_EQ(moved, (std::vector<LONG>{5100, 5700}));
    EndAt(5100);
    EXPECT_EQ(g_markerDragSent, (std::vector<std::string>{MarkerDragTokText(
                                    kCmdColumnsDefinition,
                                    {{'I', 1}, {'J', 0x18000}, {'X', 3900}, {'I', 1}, {'X', 600}, {'I', 1}, {'X', 3300}, {'I', 1}})}));
    EXPECT_NE(g_engCursorShown.dwMask & 0x20000000u, 0u) << "the ruler is rebuilt after a column definition";
}

TEST_F(MarkerDragTest, FreeingTheRecordsClearsTheDraggedFlagAndTheMode)
{
    TableMarkers();
    Key(VK_CONTROL, true);
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindColumnBoundary, 3600), FALSE));
    Key(VK_CONTROL, false);
    int cDragged = 0;
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        cDragged += (p->wFlags & kRulerMarkDragged) != 0 ? 1 : 0;
    EXPECT_EQ(cDragged, 3);
    FrmEraseDragFeedback(m_hScale, FALSE);
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        EXPECT_EQ(p->wFlags & kRulerMarkDragged, 0) << p->lPos;
    EXPECT_EQ(g_frmRulerDrag.nMode, kRulerDragNone);
    EXPECT_EQ(g_frmRulerDrag.pRecords, nullptr);
    EXPECT_FALSE(FrmRulerDragActive());
}

TEST_F(MarkerDragTest, MarkerSearchesMatchKindSixForEveryMarkerButTheIndents)
{
    PageMarkers();
    RULERMARKER* pFirst = At(kRulerKindFirstIndent, 1800);
    EXPECT_EQ(FrmMarkerNextOfKind(kRulerKindAnyEdge, pFirst), At(kRulerKindRightEdge, 9000));
    EXPECT_EQ(FrmMarkerPrevOfKind(kRulerKindAnyEdge, pFirst), At(kRulerKindLeftEdge, 1200));
    EXPECT_EQ(FrmMarkerPrevOfKind(kRulerKindLeftIndent, pFirst), At(kRulerKindLeftIndent, 1500));
    EXPECT_EQ(FrmFindRulerMarker(kRulerKindRightIndent), At(kRulerKindRightIndent, 8400));
    EXPECT_EQ(FrmFindMarkerByFlag(kRulerMarkCurrentRight), At(kRulerKindRightEdge, 9000));
    FrmRemoveMarkersOfKind(kRulerKindLeftEdge);
    EXPECT_EQ(FrmFindRulerMarker(kRulerKindLeftEdge), nullptr);
    EXPECT_EQ(FrmCurrentRulerMarkers()->nKind, kRulerKindLeftIndent) << "the list's head is unlinked too";
}

// The page's guidelines come from the page under the pointer (R, G2, the header, the page height)
// and the page format in force; the hit bits choose them, the top and bottom margins together.
TEST_F(MarkerDragTest, PageGuidesFollowTheHitBitsAndThePageUnderThePointer)
{
    g_fmt.pageFormat.yTopMargin = 1500;
    g_fmt.pageFormat.yBottomMargin = 900;
    g_vwGuideState = VWGUIDESTATE{/*R*/ 6000, /*H*/ 600, /*G1*/ 900, /*G2*/ 700, /*header*/ 240, /*page*/ 13200};
    struct GUIDE {
        int nKind;
        LONG lPos;
    };
    const struct {
        const char* name;
        WORD wHitBits;
        GUIDE answer;                  // kind -1: no guideline answered
        std::vector<GUIDE> list;       // the guideline list afterwards, in order
    } rows[] = {
        {"top margin", kRulerHitTopMargin, {kRulerKindTopMargin, 1500},
         {{kRulerKindTopMargin, 1500}, {kRulerKindBottomMargin, 13200 - 900}}},
        {"bottom margin answers the second", kRulerHitBottomMargin, {kRulerKindBottomMargin, 12300},
         {{kRulerKindTopMargin, 1500}, {kRulerKindBottomMargin, 12300}}},
        {"header distance less the header", kRulerHitHeader | kRulerHitFooter, {kRulerKindHeaderDistance, 700 - 240},
         {{kRulerKindHeaderDistance, 460}}},
        {"footer distance", kRulerHitFooter | kRulerHitRowBorder, {kRulerKindFooterDistance, 700},
         {{kRulerKindFooterDistance, 700}}},
        {"row boundary", kRulerHitRowBorder, {kRulerKindRowBottom, 6000}, {{kRulerKindRowBottom, 6000}}},
        {"no guideline bit", 0x0001, {-1, 0}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        FrmFreeGuidelineMarkers();
        const RULERMARKER* p = FrmAddPageGuides(row.wHitBits);
        if (row.answer.nKind < 0) {
            EXPECT_EQ(p, nullptr);
        } else {
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->nKind, row.answer.nKind);
            EXPECT_EQ(p->lPos, row.answer.lPos);
            EXPECT_NE(p->wFlags & kRulerMarkGuideline, 0);
        }
        std::vector<std::pair<int, LONG>> got, want;
        for (const RULERMARKER* q = FrmGuidelineMarkers(); q != nullptr; q = q->pNext)
            got.emplace_back(q->nKind, q->lPos);
        for (const GUIDE& gd : row.list)
            want.emplace_back(gd.nKind, gd.lPos);
        EXPECT_EQ(got, want);
        EXPECT_EQ(FrmFindRulerMarker(kRulerKindTopMargin), nullptr) << "guidelines stay off the ruler's list";
    }
    FrmFreeGuidelineMarkers();
}

// A guideline drag keeps inside the page under the pointer, by its kind; a header or footer
// guideline inside the bound its hit found (the body's other edge) when the press took one.
TEST_F(MarkerDragTest, GuidelineDragsAreLimitedByThePageUnderThePointer)
{
    const struct {
        const char* name;
        int nKind;
        LONG lBound;   // the header's or footer's bound the press took, 0 none
        LONG lLow, lHigh;
    } rows[] = {
        {"top margin", kRulerKindTopMargin, 0, 0, 13200},
        {"header distance", kRulerKindHeaderDistance, 0, 700 - 900, 13200},
        {"footer distance", kRulerKindFooterDistance, 0, 0, 900 + 700},
        {"row boundary", kRulerKindRowBottom, 0, 6000 - 600, 13200},
        {"split-row line", kRulerKindRowSplit, 0, 6000 - 600, 6000},
        {"header distance down to the body's bottom", kRulerKindHeaderDistance, 11000, 700 - 900, 11000},
        {"footer distance up to the body's top", kRulerKindFooterDistance, 400, 400, 900 + 700},
        {"a margin keeps the page's limits", kRulerKindBottomMargin, 11000, 0, 13200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwGuideState = VWGUIDESTATE{/*R*/ 6000, /*H*/ 600, /*G1*/ 900, /*G2*/ 700, /*header*/ 240, /*page*/ 13200};
        g_vwGuideState.lGuideBound = row.lBound;
        FrmFreeGuidelineMarkers();
        ASSERT_TRUE(FrmInsertRulerMarker(row.nKind, 3000, kRulerMarkGuideline));
        RULERMARKER* p = FrmFindGuideMarker(row.nKind);
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(FrmBeginGuideDrag(m_hPane, p, TRUE));
        ASSERT_NE(g_frmRulerDrag.pRecords, nullptr);
        EXPECT_EQ(g_frmRulerDrag.pRecords->lLow, row.lLow);
        EXPECT_EQ(g_frmRulerDrag.pRecords->lHigh, row.lHigh);
        FrmEraseDragFeedback(m_hPane, TRUE);
    }
    FrmFreeGuidelineMarkers();
}

}  // namespace

namespace {

// The real ruler window under injected mouse input: the left page margin dragged by the mouse.
class MarkerDragMouseTest : public RulerMouseFixture {
protected:
    void SetUp() override
    {
        RulerMouseFixture::SetUp();
        g_markerDragSent.clear();
        TestSetTokenHook(MarkerDragRecordToken);
    }
    void TearDown() override
    {
        TestSetTokenHook(nullptr);
        FrmDestroyDragTip();
        RulerMouseFixture::TearDown();
    }
};

TEST_F(MarkerDragMouseTest, DraggingTheLeftMarginMarkerSendsTheNewMargin)
{
    ASSERT_TRUE(FrmRedrawRuler(m_hFrame));
    RULERMARKER* pLeft = FrmCurrentRulerMarkers();
    ASSERT_NE(pLeft, nullptr);
    ASSERT_EQ(pLeft->nKind, kRulerKindLeftEdge);
    ASSERT_EQ(pLeft->lPos, 1200);
    // The margin's picture hangs left of its position.
    const int x = FrmUnitsToPixelsX(1200) - 2;
    const int y = g_frmScaleMetrics.yMarker + 2;
    ASSERT_EQ(FrmRulerHitTest(x, y, FALSE), pLeft);
    Press(x, y);
    ASSERT_TRUE(FrmRulerDragActive());
    EXPECT_NE(FrmDragTipHandle(), nullptr) << "the drag tip follows the drag";
    PassDoubleClickTime();
    MoveTo(x + FrmUnitsToPixelsX(600), y);
    EXPECT_EQ(g_frmRulerDrag.pRecords->lPos, 1800);
    EXPECT_NE(pLeft->wFlags & kRulerMarkDragged, 0) << "the scale paints it at the drag's place";
    Release();
    EXPECT_EQ(g_markerDragSent, (std::vector<std::string>{MarkerDragTokText(kCmdMarginLeft, {{'X', 1800}})}));
    EXPECT_FALSE(FrmRulerDragActive());
    EXPECT_EQ(FrmDragTipHandle(), nullptr);
}

}  // namespace
