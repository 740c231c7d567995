// tablemouse_test.cpp: a table's cells reached with the pointer: a point over a cell puts the
// insertion point in that cell, and a selection dragged from one cell into another selects cells.
#include "e2etest.h"

#include "commands/cellrange.h"
#include "core/exec.h"
#include "core/token.h"
#include "display/driver/services.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsptables.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"

#include <string>

namespace tablemouse_e2e {

// "Table:", then a table of three cells in one row (each 3400 wide from the left edge) with
// "cell" typed in the first, laid out in normal view.
class TableMouse : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(Typed("Table:|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
        ASSERT_EQ(Typed("cell"), 0);
        FormatDocument();
        m_yRow = DspPageTop(*PageRecord(0)) + kRowTop + 100;
    }
    static constexpr LONG kRowTop = 221;   // below the line "Table:"
    LONG m_yRow = 0;
};

// The three cells' lines stand side by side at one height: a point over each cell, or beside the
// table to the right of the last, lands in that cell (not in the row's last cell, nor before it).
TEST_F(TableMouse, APointOverACellPutsTheInsertionPointInIt)
{
    struct Case { LONG x; int iColumn; };
    const Case cases[] = {{200, 0}, {3900, 1}, {7300, 2}, {3450, 1}, {11000, 2}, {1500, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("x " + std::to_string(c.x));
        ASSERT_EQ(PointAt(c.x, m_yRow), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 0);
        EXPECT_EQ(TblCurrentColumn(), c.iColumn);
    }
}

// A drag from the first cell's text into the second: the selection becomes a cell selection
// anchored at the first cell, ending in the second, so that the cells between are selected.
TEST_F(TableMouse, ADragFromOneCellIntoTheNextSelectsCells)
{
    ASSERT_EQ(PointAt(150, m_yRow), 0);
    ASSERT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Command("SelectOn", {1}), 0);
    ASSERT_EQ(PointAt(400, m_yRow), 0);
    EXPECT_EQ(g_eng.doc.wSelection & kEngSelCellKind, 0) << "within the cell the selection is text";
    ASSERT_EQ(PointAt(4200, m_yRow), 0);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentColumn(), 1);
    EXPECT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0) << "across the cells' edge it selects cells";
    EXPECT_EQ(g_eng.doc.selAnchor.nCellColumn, 0);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellRow, 0);
}

// The cells a drag selects are the block the drawing inverts: the range names the table's record
// and exactly the two cells passed over, and a drawn page shows those two cells inverted and the
// third as paper.
TEST_F(TableMouse, TheCellsADragSelectsAreInvertedOnThePage)
{
    EDTCELLRANGE range{};
    EXPECT_FALSE(EdtTableSelectionRange(&range)) << "no cell selection yet";
    ASSERT_EQ(PointAt(150, m_yRow), 0);
    ASSERT_EQ(Command("SelectOn", {1}), 0);
    ASSERT_EQ(PointAt(4200, m_yRow), 0);
    ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0);
    // The whole document laid out, the insertion point brought back with formatting.
    const BYTE hMark = EngMarkHere();
    FormatDocument();
    EngMarkReturn(hMark);

    // The table's rows invert the block's cells as they draw them, once: the selection's pass
    // over the drawn area inverts nothing more (a second inversion would give the paper back).
    E2EPagePicture& picture = *m_pic;
    picture.Draw(kVwViewDraft);
    // A band across the row, clear of the typed text and of the cells' edges.
    const LONG yTop = m_yRow - 40, yBottom = m_yRow + 40;
    const long nArea = (1500 / kUnitsPerPixel) * ((yBottom - yTop) / kUnitsPerPixel);
    EXPECT_GT(picture.Ink(1500, yTop, 3000, yBottom), nArea / 2) << "the first cell is inverted";
    EXPECT_GT(picture.Ink(4500, yTop, 6000, yBottom), nArea / 2) << "the second cell is inverted";
    EXPECT_EQ(picture.Ink(7900, yTop, 9400, yBottom), 0) << "the third cell is not";

    ASSERT_TRUE(EdtTableSelectionRange(&range));
    const DSPTABLE* pTable = static_cast<const DSPTABLE*>(DAMlock(&g_eng.doc.aLists[kDspListTables], range.wTable));
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(range.wFirstColumn, 0);
    EXPECT_EQ(range.wLastColumn, 1);
    EXPECT_EQ(range.dwFirstCell, 0u);
    EXPECT_EQ(range.dwLastCell, 1u);
    const auto* pSecond = static_cast<const DSPCELL*>(DAMlock(&g_eng.doc.aLists[kDspListCells], pTable->firstCell + range.dwLastCell));
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pSecond->column, 1) << "the last cell of the range is the second column's";
}

// The highlight follows the selection as it stands when the cells are drawn: switched off (the
// highlight control), the cells are drawn as paper; on again, inverted; and once the selection
// has ended, drawn as paper again.
TEST_F(TableMouse, TheHighlightGoesWhenItIsOffAndWhenTheSelectionEnds)
{
    ASSERT_EQ(PointAt(150, m_yRow), 0);
    ASSERT_EQ(Command("SelectOn", {1}), 0);
    ASSERT_EQ(PointAt(4200, m_yRow), 0);
    ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0);
    const LONG yTop = m_yRow - 40, yBottom = m_yRow + 40;
    const long nArea = (1500 / kUnitsPerPixel) * ((yBottom - yTop) / kUnitsPerPixel);
    // The ink over the second cell, the whole document laid out and drawn.
    auto SecondCellInk = [&] {
        const BYTE hMark = EngMarkHere();
        FormatDocument();
        EngMarkReturn(hMark);
        m_pic->Draw(kVwViewDraft);
        return m_pic->Ink(4500, yTop, 6000, yBottom);
    };
    struct Step {
        const char* name;
        LONG lControl;   // the highlight control's parameter; -1 ends the selection instead
        bool fInverted;
    };
    const Step steps[] = {{"off", 1, false}, {"on again", 0, true}, {"the selection ended", -1, false}};
    for (const Step& st : steps) {
        SCOPED_TRACE(st.name);
        if (st.lControl < 0) {
            ASSERT_EQ(Command("SelectOff"), 0);
            ASSERT_EQ(g_eng.doc.wSelection, 0);
        } else {
            CQMToken t(0x033C);
            (void)t.SetParamCount(1);
            (void)t.SetParamInteger(0, st.lControl);
            ASSERT_EQ(TokExecProductCommand(&t), 0);
        }
        if (st.fInverted)
            EXPECT_GT(SecondCellInk(), nArea / 2);
        else
            EXPECT_LT(SecondCellInk(), nArea / 10);
    }
}

}  // namespace tablemouse_e2e
