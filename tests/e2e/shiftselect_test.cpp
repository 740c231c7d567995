// shiftselect_test.cpp: the character selection keys (Shift+Right is SelectCharNext) in plain text
// and in a table's cell: they start a text selection and extend it; over a cell's end the
// selection goes on into the next cell as a cell selection, as a drag does.
#include "e2etest.h"

#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "format/cursorxseams.h"
#include "tables/tblnav.h"

namespace shiftselect_e2e {

using ShiftSelect = EndToEnd;

// Two Shift+Right from the start of a line of plain text select its first two characters: a
// character selection whose anchor stays at the start while the insertion point moves on.
TEST_F(ShiftSelect, SelectsCharactersInPlainText)
{
    ASSERT_EQ(Typed("plain text"), 0);
    ASSERT_EQ(Command("PosLineBegin"), 0);
    const LONG xStart = FmtCursorX();
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Command("SelectCharNext"), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar);
    EXPECT_EQ(g_eng.doc.selAnchor.x, xStart);
    EXPECT_GT(FmtCursorX(), xStart);
}

// "Table:", a table of three cells in one row, "cell" typed in the first.
class ShiftSelectCell : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(Typed("Table:|"), 0);
        ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
        ASSERT_EQ(Typed("cell"), 0);
    }
};

// From the cell's start two Shift+Right select text within the cell, anchored in it.
TEST_F(ShiftSelectCell, SelectsTextWithinTheCell)
{
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    const LONG xStart = FmtCursorX();
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Command("SelectCharNext"), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar) << "a text selection, not a cell selection";
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentColumn(), 0) << "a character at a time, not a word";
    EXPECT_EQ(g_eng.doc.selAnchor.fInTable, 1);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellColumn, 0);
    EXPECT_EQ(g_eng.doc.selAnchor.x, xStart);
    EXPECT_GT(FmtCursorX(), xStart);
}

// At the cell's end Shift+Right moves into the next cell and the selection becomes a cell
// selection anchored at the first cell.
TEST_F(ShiftSelectCell, OverTheCellsEndSelectsCells)
{
    ASSERT_EQ(Command("SelectCharNext"), 0);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentColumn(), 1);
    EXPECT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0);
    EXPECT_EQ(g_eng.doc.selAnchor.fInTable, 1);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellColumn, 0);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellRow, 0);
}

}  // namespace shiftselect_e2e
