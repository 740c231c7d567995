// Tests of the turned cell text's highlight corners: text turned up and down by a right angle,
// and the block's far corner at 180 degrees.
#include "display/dspstate.h"
#include "display/screen/cellhighlight.h"

#include "display/lines/dsptables.h"

#include <gtest/gtest.h>

namespace {

TEST(TurnedCellCorners, TheBlockLeansOnTheCellsEdgesByItsAngle)
{
    // A cell 1000 wide and 3000 high whose text block is 400 high; the selection starts 100 along
    // the text and 200 across it (the second line), 300 long and 200 high.
    const struct {
        const char* name;
        WORD angle;
        POINT pts[4];
    } rows[] = {
        {"turned up: from the bottom-left corner upwards, lines to the right", 900,
         {{1200, 2900}, {1200, 2600}, {1400, 2600}, {1400, 2900}}},
        {"turned down: from the top, lines to the left", 2700, {{1200, 100}, {1200, 400}, {1000, 400}, {1000, 100}}},
        {"upside down: from the far corner leftwards", 1800, {{1900, 200}, {1600, 200}, {1600, 0}, {1900, 0}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DSPCELL cell{};
        cell.left = 1000;
        cell.right = 2000;
        cell.topNormal = 0;
        cell.bottomNormal = 3000;
        cell.skewFlags = kDceRotated;
        cell.rotationAngle = r.angle;
        POINT pts[4]{};
        DspTurnedCellCorners(cell, 400, false, 1100, 200, 300, 200, pts);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pts[i].x, r.pts[i].x) << i;
            EXPECT_EQ(pts[i].y, r.pts[i].y) << i;
        }
    }
}

}  // namespace

#include "engine/redrawflags.h"
#include "display/lines/dsprow.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "support/cursorline.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"

#include <string>
#include <vector>

namespace {

// A table of three columns 1000 wide: row 0 holds a cell spanning columns 0 and 1 and one in
// column 2; row 1 three cells, the last of which goes on to page 1 (a second row record there).
// Rows are 500 high; page 1 starts at 20000.
class TableHighlightTest : public RecordingViewOpsTest {
protected:
    void SetUp() override
    {
        RecordingViewOpsTest::SetUp();
        DSPTABLE t{};
        t.columnCount = 3;
        m_b.Add(kDspListTables, t);
        Cell(0, 2, 0, 0, 0);
        Cell(2, 1, 0, 0, 1);
        Cell(0, 1, 500, 0, 2);
        Cell(1, 1, 500, 0, 3);
        Cell(2, 1, 500, 0, 4);
        Cell(2, 1, 0, 1, 5, kDceContinued);
        for (DWORD first : {0u, 2u, 5u}) {
            DSPROW r{};
            r.firstCell = first;
            m_b.Add(kDspListRows, r);
        }
        for (DWORD i = 0; i < 6; ++i)
            m_b.Line(kDlTableLine, i < 5 ? 0 : 1);
        m_b.Page(0, 5);
        m_b.Page(5, 1);
        m_b.At<DSPPAGE>(kDspListPages, 1)->absTopNormal = 20000;
        m_view.ops = RecVopTable();
        m_pOldView = g_dsp.pView;
        m_pOldLists = g_dsp.pDspLists;
        g_dsp.pView = &m_view;
        g_dsp.pDspLists = &m_b.lists;
        m_cursor.Set(0);   // the insertion point in the table's first cell
    }
    void TearDown() override
    {
        g_dsp.pView = m_pOldView;
        g_dsp.pDspLists = m_pOldLists;
        g_dsp.drawHoldCount = 0;
        g_dsp.fHighlightSuppress = 0;
        g_eng.redraw.flags = 0;
        RecordingViewOpsTest::TearDown();
    }
    void Cell(WORD column, BYTE span, SHORT top, DWORD /*page*/, DWORD line, BYTE flags = 0)
    {
        DSPCELL c{};
        c.column = column;
        c.columnSpan = span;
        c.rowSpan = 1;
        c.left = static_cast<SHORT>(column * 1000);
        c.right = static_cast<SHORT>((column + span) * 1000);
        c.topNormal = top;
        c.bottomNormal = static_cast<SHORT>(top + (flags & kDceContinued ? 300 : 500));
        c.firstLine = line;
        c.lineCount = 1;
        c.cellFlags = flags;
        m_b.Add(kDspListCells, c);
    }
    DspListBuilder m_b;
    VIEWSTATE m_view{};
    VIEWSTATE* m_pOldView = nullptr;
    DSPLISTS* m_pOldLists = nullptr;
    CTestCursorLine m_cursor;
};

using LOG = std::vector<std::string>;

// The selected cells are not inverted over the drawing: the view is drawn again, and its rows
// invert the selected cells as they draw them. A block whose cells have no height (none laid out
// yet) asks for nothing.
TEST_F(TableHighlightTest, TheViewIsDrawnAgainAndNothingIsInverted)
{
    const struct {
        const char* name;
        DWORD r1, c1, r2, c2;
        UINT mode;
    } rows[] = {
        {"a spanning cell", 0, 0, 0, 0, 0},
        {"a block reaching into a spanning cell", 1, 1, 0, 1, 0},
        {"a cell going on to the next page", 1, 1, 1, 2, 0},
        {"whole rows", 1, 1, 1, 1, kDspTblSelWholeRows},
        {"whole columns", 0, 2, 0, 2, kDspTblSelWholeColumns},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecVopReset();
        DspHighlightTableSelection(int(r.r1), int(r.c1), int(r.r2), int(r.c2), int(r.r1), int(r.c1), int(r.mode));
        EXPECT_EQ(RecVopLogOf({"RedrawArea"}), (LOG{"RedrawArea(view, 0, 0, 0, 0)"}));
        EXPECT_TRUE(RecVopLogOf({"InvertRect", "InvertQuad", "BeginDraw", "EndDraw"}).empty())
            << "nothing is inverted, and no drawing is opened, outside the drawing of the rows";
    }
}

// The formatter leaves a cell's own bottom at its top: a cell is as high as its row, whose record
// gives it the height that has it drawn again; without the row's height it has none.
TEST_F(TableHighlightTest, CellsWithoutTheirOwnBottomTakeTheirRowsHeight)
{
    for (DWORD i = 0; i < 6; ++i) {
        auto* pCell = m_b.At<DSPCELL>(kDspListCells, i);
        pCell->bottomNormal = pCell->topNormal;
    }
    RecVopReset();
    DspHighlightTableSelection(0, 2, 0, 2, 0, 2, 0);
    EXPECT_TRUE(RecVopLogOf({"RedrawArea"}).empty()) << "no height yet";
    const SHORT tops[] = {0, 500, 0};
    const WORD heights[] = {500, 500, 300};
    for (DWORD i = 0; i < 3; ++i) {
        auto* pRow = m_b.At<DSPROW>(kDspListRows, i);
        pRow->topNormal = tops[i];
        pRow->heightNormal = heights[i];
    }
    RecVopReset();
    DspHighlightTableSelection(0, 2, 0, 2, 0, 2, 0);
    EXPECT_EQ(RecVopLogOf({"RedrawArea"}), (LOG{"RedrawArea(view, 0, 0, 0, 0)"}));
}

TEST_F(TableHighlightTest, HeldUpdatesRedrawLaterAndASuppressedHighlightShowsNothing)
{
    g_dsp.drawHoldCount = 1;
    g_eng.redraw.flags = kRedrawReposition | kRedrawRangeOpen;
    DspHighlightTableSelection(0, 0, 1, 1, 0, 0, 0);
    EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition | kRedrawWhole);
    EXPECT_TRUE(RecVopLog().empty());
    g_dsp.drawHoldCount = 0;
    g_dsp.fHighlightSuppress = 1;
    DspHighlightTableSelection(0, 0, 1, 1, 0, 0, 0);
    EXPECT_TRUE(RecVopLog().empty());
    g_dsp.fHighlightSuppress = 0;
    m_cursor.Set(99);
    DspHighlightTableSelection(0, 0, 1, 1, 0, 0, 0);
    EXPECT_TRUE(RecVopLogOf({"RedrawArea"}).empty()) << "the insertion point is in no table";
}

}  // namespace

#include "core/qmexception.h"

namespace {

TEST(TurnedCaret, TheAngleFollowsTheTextAngle)
{
    const struct {
        int text;
        LONG caret;
    } rows[] = {{0, 90}, {900, 180}, {1800, 270}, {2700, 0}, {3000, 30}, {2690, 359}};
    for (const auto& r : rows)
        EXPECT_EQ(DspTurnedCaretAngle(r.text), r.caret) << r.text;
}

// A line in a cell turned by 90 degrees (its table's row skewed by 30 degrees when asked), and a
// line outside any table; the page has offsets 100 and 200.
class TurnedCaretTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DSPTABLE t{};
        t.rowSkew = 30;
        m_b.Add(kDspListTables, t);
        DSPCELL c{};
        c.left = 1000;
        c.right = 2000;
        c.bottomNormal = 3000;
        c.firstLine = 0;
        c.lineCount = 1;
        c.skewFlags = kDceRotated;
        c.rotationAngle = 900;
        m_b.Add(kDspListCells, c);
        m_b.Line(kDlTableLine, 0);
        m_b.Line(0, 0);
        m_b.Page(0, 2);
        m_b.At<DSPPAGE>(kDspListPages, 0)->leftOffset = 100;
        m_b.At<DSPPAGE>(kDspListPages, 0)->topOffset = 200;
        m_pOldLists = g_dsp.pDspLists;
        m_pOldView = g_dsp.pView;
        g_dsp.pDspLists = &m_b.lists;
        g_dsp.pView = &m_view;
    }
    void TearDown() override
    {
        g_dsp.pDspLists = m_pOldLists;
        g_dsp.pView = m_pOldView;
    }
    DspListBuilder m_b;
    VIEWSTATE m_view{};
    DSPLISTS* m_pOldLists = nullptr;
    VIEWSTATE* m_pOldView = nullptr;
};

TEST_F(TurnedCaretTest, TheCaretTurnsWithTheCellAndMovesWithItsSkew)
{
    LONG x = 1400, y = 500;
    ASSERT_TRUE(DspCaretInTurnedCell(0, &x, &y));
    EXPECT_EQ(x, 1400);
    EXPECT_EQ(y, (180 << 16) | 500) << "the angle in the high word";

    // A skewed row: the offset from the left edge turned by 30 degrees; page view adds the offsets.
    m_b.At<DSPCELL>(kDspListCells, 0)->skewFlags = kDceRotated | 0x08;
    m_view.wViewMode = kVwViewPage;
    x = 1400;
    y = 500;
    ASSERT_TRUE(DspCaretInTurnedCell(0, &x, &y));
    EXPECT_EQ(x, 1000 + 346 + 100);
    EXPECT_EQ(y & 0xFFFF, 500 + 200 + 200);

    x = 7;
    y = 9;
    EXPECT_FALSE(DspCaretInTurnedCell(1, &x, &y)) << "not in a table";
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 9);
    try {
        (void)DspCaretInTurnedCell(5, &x, &y);
        ADD_FAILURE() << "a line that cannot be locked must throw";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
}

}  // namespace
