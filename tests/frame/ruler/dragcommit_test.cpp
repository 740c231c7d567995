// dragcommit_test.cpp: finished drags as the tokens the dispatcher receives: margins, indents, cell
// margins, guidelines and splits, the send-unchanged rule, the interrupt hold and the readout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmdnumbers.h"
#include "display/dspstate.h"
#include "docwnd/guidestate.h"
#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/rowheight.h"
#include "frame/ruler/dragcommit.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/markerdragfixture.h"
#include "platform/win/winuser.h"
#include "tables/tblnav.h"

namespace {

using DragCommitTest = MarkerDragFixture;

// Each marker has its own origin for the measure it sends. The right margin counts from the page's
// edge at 10200, so 8400 gives 1800. The right indent counts from the right margin at 9000, so
// 7800 gives 1200. The first-line indent gives 900 at 2400, which puts the left indent at 1500.
TEST_F(DragCommitTest, APageMarginOrIndentDragSendsItsOneMeasure)
{
    const struct {
        const char* name;
        int nKind;
        LONG lFrom, lTo;
        std::vector<std::string> sent;
    } rows[] = {
        {"left margin: its position", kRulerKindLeftEdge, 1200, 1800, {MarkerDragTokText(kCmdMarginLeft, {{'X', 1800}})}},
        {"right margin: from the page's right edge", kRulerKindRightEdge, 9000, 8400,
         {MarkerDragTokText(kCmdMarginRight, {{'X', 10200 - 8400}})}},
        {"first-line indent: from the left indent", kRulerKindFirstIndent, 1800, 2400,
         {MarkerDragTokText(kCmdFirstLineIndent, {{'X', 900}})}},
        {"right indent: from the right edge", kRulerKindRightIndent, 8400, 7800,
         {MarkerDragTokText(kCmdMarginAdjustRight, {{'X', 1200}})}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The record of sent commands is global and keeps growing, so it is emptied for each case.
        g_markerDragSent.clear();
        // Makes the markers anew, since the drag of the case before has moved one of them.
        PageMarkers();
        ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(row.nKind, row.lFrom), FALSE));
        MoveTo(row.lTo);
        EndAt(row.lTo);
        EXPECT_EQ(g_markerDragSent, row.sent);
        EXPECT_EQ(g_frmRulerDrag.pRecords, nullptr) << "the records go with the drag";
        EXPECT_EQ(g_dsp.inputTestHold, 0) << "the hold is released";
    }
}

// The pointer goes out to 2400 and comes back to 1200, so the margin ends unchanged. With a
// preview step open the old value must still be sent; without one, nothing is.
TEST_F(DragCommitTest, AMarginReleasedWhereItStartedIsSentOnlyWhenAPreviewStepWasOpen)
{
    for (const BOOL fSendUnchanged : {TRUE, FALSE}) {
        SCOPED_TRACE(fSendUnchanged ? "a preview step was open" : "no preview step");
        g_markerDragSent.clear();
        PageMarkers();
        ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindLeftEdge, 1200), FALSE));
        MoveTo(2400);
        // The second argument is the send-unchanged choice, the only difference between the two
        // rounds.
        EndAt(1200, fSendUnchanged);
        EXPECT_EQ(g_markerDragSent, fSendUnchanged
                                        ? std::vector<std::string>{MarkerDragTokText(kCmdMarginLeft, {{'X', 1200}})}
                                        : std::vector<std::string>{});
    }
}

TEST_F(DragCommitTest, CtrlOnTheLeftMarginMovesTheRightMarginTooAndSendsBothInOneHold)
{
    PageMarkers();
    Key(VK_CONTROL, true);
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindLeftEdge, 1200), FALSE));
    // Ctrl is let go before the first move, so the drag must have read the key when it began and
    // kept that choice to the end.
    Key(VK_CONTROL, false);
    // The left margin moves by 300, from 1200 to 1500, and the right margin follows from 9000 to
    // 9300. The text stays 7800 wide.
    MoveTo(1500);
    EndAt(1500);
    // Both while the hold is up ('!'); the right margin keeps the text's width: 10200 - 9300.
    EXPECT_EQ(g_markerDragSent, (std::vector<std::string>{MarkerDragTokText(kCmdMarginLeft, {{'X', 1500}}),
                                                          MarkerDragTokText(kCmdMarginRight, {{'X', 900}})}));
}

TEST_F(DragCommitTest, InATableTheIndentsAreCellMarginsFollowedByTheTableFormat)
{
    TableMarkers();
    // With no gap on either side the cell margin starts at zero on the column's edge, so the value
    // sent is simply the distance dragged.
    g_fmtTbl.columnDefs[0].gapLeft = 0;
    g_fmtTbl.columnDefs[0].gapRight = 0;
    // The current cell is the first column: its margins sit on its edges.
    At(kRulerKindLeftEdge, 1200)->wFlags |= kRulerMarkCurrentLeft;
    At(kRulerKindColumnBoundary, 3600)->wFlags |= kRulerMarkCurrentRight;
    // Both indents start on the cell's edges at 1200 and 3600. Moving the left one to 1500 gives a
    // cell margin of 300, measured from the cell and not from the page.
    ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindLeftIndent, 1200, 0));
    ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindRightIndent, 3600, 0));
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, FrmFindRulerMarker(kRulerKindLeftIndent), FALSE));
    MoveTo(1500);
    EndAt(1500);
    EXPECT_EQ(g_markerDragSent, (std::vector<std::string>{MarkerDragTokText(kCmdTableColumnMarginLeft, {{'X', 300}}),
                                                          MarkerDragTokText(kCmdTableFormat, {})}));
}

// The guide state supplies the origins for these measures. The bottom margin is 13200 - 11700 =
// 1500. The header is 600 + 900 - 300 + 240 = 1440. The footer comes to 900 + 300 - 1500 = -300
// and is sent as 0. The row is 600 + 6300 - 6000 = 900 high unless the least height is greater; at
// 5400 it comes to 0, so the least height is sent.
TEST_F(DragCommitTest, GuidelinesSendTheirDistances)
{
    g_vwGuideState = VWGUIDESTATE{/*R*/ 6000, /*H*/ 600, /*G1*/ 900, /*G2*/ 300, /*header*/ 240, /*page*/ 13200};
    // Taken from the format code and not written as a number, because the expected heights depend
    // on the format state in force.
    const LONG lMinRow = FmtMinRowHeight();
    const struct {
        const char* name;
        int nKind;
        LONG lFrom, lTo;
        std::vector<std::string> sent;
    } rows[] = {
        {"top margin", kRulerKindTopMargin, 1200, 1500, {MarkerDragTokText(kCmdMarginTop, {{'X', 1500}})}},
        {"bottom margin: from the page's bottom", kRulerKindBottomMargin, 12000, 11700,
         {MarkerDragTokText(kCmdMarginBottom, {{'X', 1500}})}},
        {"header: position + G1 - G2 + the header's height", kRulerKindHeaderDistance, 300, 600,
         {MarkerDragTokText(kCmdHeaderSeparationDistance, {{'X', 600 + 900 - 300 + 240}})}},
        {"footer: G1 + G2 - position, not below 0", kRulerKindFooterDistance, 300, 1500,
         {MarkerDragTokText(kCmdFooterSeparationDistance, {{'X', 0}})}},
        {"row bottom: H + position - R, then the table format", kRulerKindRowBottom, 6000, 6300,
         {MarkerDragTokText(kCmdTableRowHeight, {{'I', 2}, {'X', std::max<LONG>(lMinRow, 900)}}),
          MarkerDragTokText(kCmdTableFormat, {})}},
        {"row bottom above the row: the least height", kRulerKindRowBottom, 6000, 5400,
         {MarkerDragTokText(kCmdTableRowHeight, {{'I', 2}, {'X', lMinRow}}), MarkerDragTokText(kCmdTableFormat, {})}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_markerDragSent.clear();
        // Each case inserts its own guidelines, so those of the case before have to go first.
        FrmFreeGuidelineMarkers();
        ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindTopMargin, 1200, kRulerMarkGuideline));
        ASSERT_TRUE(FrmInsertRulerMarker(row.nKind, row.lFrom, kRulerMarkGuideline));
        RULERMARKER* pMarker = nullptr;
        // The search needs kind and position together, and it runs to the end of the list, so the
        // last match is the one dragged.
        for (RULERMARKER* p = FrmGuidelineMarkers(); p != nullptr; p = p->pNext)
            if (p->nKind == row.nKind && p->lPos == row.lFrom)
                pMarker = p;
        ASSERT_NE(pMarker, nullptr);
        ASSERT_TRUE(FrmBeginGuideDrag(m_hPane, pMarker, TRUE));
        // The drag's end takes pixels, not units. The x of 0 plays no part in the expected values,
        // since a horizontal guideline moves only up and down.
        const int y = FrmUnitsToPixelsY(row.lTo);
        FrmEndMarkerDrag(m_hPane, 0, y, TRUE, FALSE);
        EXPECT_EQ(g_markerDragSent, row.sent);
    }
}

// Three row bottoms stand at 4800, 5400 and 6000. Released on the one at 5400, the split command
// carries a second U value, the number of that boundary. Released at 5100, between two boundaries,
// it carries only the first.
TEST_F(DragCommitTest, ASplitRowLineOnARowBoundarySendsItsNumber)
{
    // The row block under the pointer ends at 6000 and is 1200 high: the line moves inside it.
    g_vwGuideState = VWGUIDESTATE{/*R*/ 6000, /*H*/ 1200, 0, 0, 0, /*page*/ 13200};
    FrmFreeGuidelineMarkers();
    for (const LONG l : {4800L, 5400L, 6000L})
        ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindRowBottom, l, kRulerMarkGuideline));
    ASSERT_TRUE(FrmInsertRulerMarker(kRulerKindRowSplit, 4800, kRulerMarkGuideline));
    // The same marker serves both rounds, so it has to outlive the end of the first drag.
    RULERMARKER* pSplit = FrmFindGuideMarker(kRulerKindRowSplit);
    for (const auto& [lTo, strSent] :
         {std::pair{5400L, MarkerDragTokText(kCmdTableSplitRow, {{'U', 2}, {'U', 2}})},
          std::pair{5100L, MarkerDragTokText(kCmdTableSplitRow, {{'U', 2}})}}) {
        SCOPED_TRACE(lTo);
        g_markerDragSent.clear();
        ASSERT_TRUE(FrmBeginGuideDrag(m_hPane, pSplit, TRUE));
        FrmEndMarkerDrag(m_hPane, 0, FrmUnitsToPixelsY(lTo), TRUE, FALSE);
        // Sent at once, before the hold of the collected commands.
        ASSERT_EQ(g_markerDragSent.size(), 1u);
        // The expected text begins with the mark for a raised hold. Cutting off that first
        // character turns it into the text of a command sent while no hold is up.
        EXPECT_EQ(g_markerDragSent[0], strSent.substr(1)) << "sent outside the hold";
    }
}

// The boundary moves from 3600 to 4200. With the column starting at 1200 the new width is 3000,
// which is the one value cell mode sends between the begin and end commands.
TEST_F(DragCommitTest, InCellModeOnlyTheFirstChangedWidthIsSent)
{
    // Whole columns or the whole table selected: the width goes to the selection and nothing
    // after it is sent; a block of cells, or no table selection, adjusts the table's columns.
    const std::vector<std::string> cellMode{MarkerDragTokText(kCmdTableAdjustBegin, {}),
                                            MarkerDragTokText(kCmdTableColumnWidth, {{'X', 3000}}),
                                            MarkerDragTokText(kCmdTableAdjustEnd, {})};
    struct ROW {
        const char* name;
        WORD wSelection;
        bool fCellMode;
    };
    const std::vector<ROW> rows = {
        {"columns", kSelColumn, true},
        {"the whole table", kSelTable, true},
        {"a block of cells", kSelCell, false},
        {"rows", kSelRow, false},
        {"no selection", 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_markerDragSent.clear();
        TableMarkers();
        g_eng.doc.wSelection = row.wSelection;
        // Confirms that the selection kind really puts the table code in the mode the case
        // expects, so that a wrong setup does not look like a drag failure.
        EXPECT_EQ(TblCellMode() != FALSE, row.fCellMode);
        // Ctrl is down only while the drag begins, as the choice is made at that moment.
        Key(VK_CONTROL, true);
        ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, At(kRulerKindColumnBoundary, 3600), FALSE));
        Key(VK_CONTROL, false);
        MoveTo(4200);
        EndAt(4200);
        // Reset before the checks, because a failing ASSERT leaves the test at once and would keep
        // the selection in global state.
        g_eng.doc.wSelection = 0;
        ASSERT_GE(g_markerDragSent.size(), 3u);
        if (row.fCellMode) {
            EXPECT_EQ(g_markerDragSent, cellMode);
        } else {
            // Finding the text at position 0 means "starts with". Only the first five characters
            // are compared, so this tells which command was sent and leaves its values open.
            EXPECT_EQ(g_markerDragSent[1].rfind(MarkerDragTokText(kCmdTableAdjustColumnWidth, {}).substr(0, 5), 0), 0u)
                << g_markerDragSent[1];
            EXPECT_NE(g_markerDragSent, cellMode);
        }
    }
}

// A tentative apply sends the command as a release does, yet the drag goes on. The marker already
// stands at 1800 and keeps its dragged flag, so later moves continue from there.
TEST_F(DragCommitTest, ATentativeApplyKeepsTheDragAndPutsTheMarkersAtTheirNewPlaces)
{
    PageMarkers();
    RULERMARKER* pLeft = At(kRulerKindLeftEdge, 1200);
    ASSERT_TRUE(FrmBeginMarkerDrag(m_hScale, pLeft, FALSE));
    MoveTo(1800);
    // The last argument makes the apply tentative. Without it the drag would end here and its
    // records would be freed.
    FrmEndMarkerDrag(m_hScale, FrmUnitsToPixelsX(1800), 5, FALSE, FALSE, TRUE);
    EXPECT_EQ(g_markerDragSent, (std::vector<std::string>{MarkerDragTokText(kCmdMarginLeft, {{'X', 1800}})}));
    EXPECT_TRUE(FrmRulerDragActive());
    // Reads through the pointer taken before the drag, so the marker must be moved in place and
    // not replaced by a new one.
    EXPECT_EQ(pLeft->lPos, 1800);
    EXPECT_NE(pLeft->wFlags & kRulerMarkDragged, 0);
}

}  // namespace
