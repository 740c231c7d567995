// rowborderdrag_test.cpp: a table row's height set with the pointer: the hit test over a row's
// bottom line finds the row block the drag starts from, the press takes it into the guideline
// state, the row guides stand on the block's row boundaries, and a drag of the bottom line by
// 600 units gives the row an at-least height 600 more than it had, the next row starting below.
#include "e2etest.h"

#include "display/driver/services.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "docwnd/guidestate.h"
#include "docwnd/hittest.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/tokenparam.h"
#include "format/markgoto.h"
#include "frame/ruler/dragcommit.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulercommon.h"
#include "tables/tblnav.h"
#include "display/dspstate.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rowborderdrag_e2e {

class RowBorderDrag : public EndToEnd {
protected:
    // "Rows:", then a table of two columns and three rows, row 1's first cell two lines high,
    // laid out and drawn in page view (the hit test reads the view the drawing leaves).
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(Typed("Rows:|"), 0);
        ASSERT_EQ(Command("TableCreate", {2, 3}), 0);
        ASSERT_EQ(Typed("a"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed("b|c"), 0);
        Layout();
        g_vwGuideState = VWGUIDESTATE{};
        FrmFreeGuidelineMarkers();
    }
    void TearDown() override
    {
        FrmDragFreeRecords();
        FrmFreeGuidelineMarkers();
        g_vwGuideState = VWGUIDESTATE{};
        g_vwHit = VWHITSTATE{};
        EndToEnd::TearDown();
    }
    void Layout()
    {
        const BYTE hBack = EngMarkHere();
        FormatDocument();
        EngMarkGoto(hBack);
        EngMarkFree(hBack);
        m_pic->Draw(kVwViewPage);
        m_lPageTop = DspPageTop(*PageRecord(0));
    }
    static DSPROW Row(DWORD i) { return E2ERecord<DSPROW>(kDspListRows, i); }
    LONG RowBottom(DWORD i) const { return m_lPageTop + Row(i).topPage + LONG(Row(i).heightPage); }
    // The hit test at (x, y) in the page stack's measure; the keys it answers.
    static std::vector<WORD> Hit(LONG x, LONG y)
    {
        TOKENPARAM cells[2];
        cells[0].Init();
        cells[1].Init();
        cells[0].SetInteger(x, 0);
        cells[1].SetInteger(y, 0);
        int cOut = 0;
        TOKENPARAM* pHits = VwHitTest(0, cells, 2, &cOut);
        std::vector<WORD> keys;
        for (int i = 0; pHits != nullptr && i + 2 < cOut; i += 3)
            keys.push_back(WORD(pHits[i].GetValue()));
        if (pHits != nullptr)
            (void)EngParamArrayFree(pHits);
        cells[0].Release();
        cells[1].Release();
        return keys;
    }
    LONG m_lPageTop = 0;
};

// Over a row's bottom line the hit test records the row as the block a row drag starts from
// (R its bottom in the page stack's measure, H its height, its row record); inside the cell, away
// from its lines, it records none. The press on that line takes the block into the guideline state.
TEST_F(RowBorderDrag, TheHitOverARowsBottomLineRecordsItsRowBlock)
{
    ASSERT_GE(g_dsp.pDspLists->list[kDspListRows].cRecords, 3u);
    const struct {
        const char* name;
        DWORD iRow;       // the row whose cell is hit
        LONG dyFromBottom;
        bool fBorder;
    } cases[] = {
        {"just above row 0's bottom line", 0, 15, true},
        {"just above row 1's bottom line (a two-line row)", 1, 15, true},
        {"the middle of row 1's cell", 1, LONG(Row(1).heightPage) / 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_vwHit = VWHITSTATE{};
        const std::vector<WORD> keys = Hit(1500, RowBottom(c.iRow) - c.dyFromBottom);
        ASSERT_NE(std::find(keys.begin(), keys.end(), WORD(kHitCellEdge)), keys.end());
        if (!c.fBorder) {
            EXPECT_EQ(g_vwHit.lRowHeight, 0);
            continue;
        }
        EXPECT_EQ(g_vwHit.lRowBottom, RowBottom(c.iRow));
        EXPECT_EQ(g_vwHit.lRowHeight, LONG(Row(c.iRow).heightPage));
        EXPECT_EQ(g_vwHit.iRowFirst, c.iRow);
        g_vwGuideState = VWGUIDESTATE{};
        VwTakeRowBlock();
        EXPECT_EQ(g_vwGuideState.lRowBottom, RowBottom(c.iRow));
        EXPECT_EQ(g_vwGuideState.lRowHeight, LONG(Row(c.iRow).heightPage));
        EXPECT_EQ(g_vwGuideState.iRowFirst, c.iRow);
    }
}

// The row guides of a block stand at its top and at each row boundary inside it: a block of
// rows 0 and 1 gives guides at row 0's top and at row 1's top (R itself is the dragged guide);
// a one-row block only its top.
TEST_F(RowBorderDrag, TheRowGuidesStandOnTheBlocksRowBoundaries)
{
    const LONG lTop0 = m_lPageTop + Row(0).topPage;
    const struct {
        const char* name;
        LONG lBottom, lHeight;
        std::vector<LONG> want;
    } cases[] = {
        {"rows 0 and 1", RowBottom(1), RowBottom(1) - lTop0, {lTop0, RowBottom(0)}},
        {"row 0 alone", RowBottom(0), RowBottom(0) - lTop0, {lTop0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrmFreeGuidelineMarkers();
        g_vwGuideState = VWGUIDESTATE{c.lBottom, c.lHeight, 0, 0, 0, 0, 0};
        FrmAddRowGuides();
        std::vector<LONG> got;
        for (const RULERMARKER* p = FrmGuidelineMarkers(); p != nullptr; p = p->pNext) {
            EXPECT_EQ(p->nKind, kRulerKindRowBottom);
            got.push_back(p->lPos);
        }
        EXPECT_EQ(got, c.want);
    }
}

// A drag of row 0's bottom line 600 units down from where it was pressed: the row becomes an
// at-least row 600 higher than it stood, the rows below keep their heights and start below it.
TEST_F(RowBorderDrag, ADragOfTheBottomLineBy600GivesTheRowItsNewHeight)
{
    const DSPROW before0 = Row(0), before1 = Row(1);
    const LONG lBottom = RowBottom(0);
    const LONG lPress = lBottom - 15;
    (void)Hit(1500, lPress);
    ASSERT_GT(g_vwHit.lRowHeight, 0);
    // The press puts the insertion point in the row's cell and takes its block.
    ASSERT_EQ(PointAt(1500, lPress), 0);
    ASSERT_EQ(TblCurrentRow(), 0);
    VwTakeRowBlock();
    // The drag: the row's guides, its bottom line as the dragged guideline, moved and released.
    FrmAddRowGuides();
    RULERMARKER* pBottom = FrmAddPageGuides(kRulerHitRowBorder);
    ASSERT_NE(pBottom, nullptr);
    EXPECT_EQ(pBottom->lPos, lBottom) << "the dragged guideline is the row's bottom, not the block's top";
    ASSERT_TRUE(FrmBeginGuideDrag(nullptr, pBottom, /*fFromDoc=*/TRUE));
    const int yTo = int((lBottom + 600) / std::max<LONG>(1, g_eng.wZoomV));
    FrmDragOnMouseMove(nullptr, 0, yTo, TRUE);
    FrmEndMarkerDrag(nullptr, 0, yTo, TRUE, FALSE);
    FrmFreeGuidelineMarkers();
    Layout();
    const DSPROW after0 = Row(0), after1 = Row(1);
    EXPECT_EQ(after0.topPage, before0.topPage) << "the row stays where it stood";
    // The line's place is snapped to the ruler's grid, as every drag's is: the row is as much
    // higher as the snapped place lies below its old bottom, 600 give or take one grid step.
    const LONG lMoved = FrmRulerSnapUnits(nullptr, lBottom + 600, FALSE) - lBottom;
    EXPECT_NEAR(lMoved, 600, 100);
    EXPECT_EQ(LONG(after0.heightPage), LONG(before0.heightPage) + lMoved);
    EXPECT_EQ(LONG(after1.topPage), LONG(after0.topPage) + after0.heightPage) << "the next row starts below it";
    EXPECT_EQ(after1.heightPage, before1.heightPage) << "and keeps its own height";
    // An at-least row grows with its text: two more lines in its cell make it taller still.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(Typed("|x|y|z|w|v"), 0);
    Layout();
    EXPECT_GT(LONG(Row(0).heightPage), LONG(after0.heightPage)) << "at least its height, not fixed at it";
}

}  // namespace rowborderdrag_e2e
