// tableselect_test.cpp: a cell selection in a table made with the create command: it is anchored
// at the cell where it began, and the selection keeps the insertion point's own cell.
#include "e2etest.h"

#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"

#include <array>

namespace tableselect_e2e {

using TableSelect = EndToEnd;

// Cell selection on in cell (row 1, column 1) of a 3x2 table: its anchor is that cell, so the
// selected range is that one cell (the anchor was never taken: the range reached from wherever
// the last anchor stood), and the insertion point is still in that cell after the highlight is
// drawn (the highlight's formatting left the table state where it ended, no cell at all); the
// selection's start keeps the cell it began in.
TEST_F(TableSelect, ACellSelectionIsAnchoredAtTheCellItBeganIn)
{
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(TblCurrentRow(), 1);
    ASSERT_EQ(TblCurrentColumn(), 1);
    g_fmt.iAnchorRow = g_fmt.iAnchorColumn = -1;
    ASSERT_EQ(Command("TableSelectOn", {4}), 0);
    EXPECT_EQ(g_eng.doc.wSelection & kEngSelCellKind, g_eng.doc.wSelection) << "a cell selection";
    EXPECT_EQ(g_fmt.iAnchorRow, 1);
    EXPECT_EQ(g_fmt.iAnchorColumn, 1);
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 1);
    TBLCELLRANGE range{};
    ASSERT_TRUE(TblGetSelectedCellRange(&range));
    EXPECT_EQ((std::array<int, 4>{range.iFirstCol, range.iLastCol, range.iFirstRow, range.iLastRow}),
              (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(g_eng.doc.selAnchor.fInTable, 1);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellColumn, 1);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellRow, 1);
    EXPECT_EQ(g_eng.doc.selAnchor.wCellId, TblCurrentTableNumber());
}

}  // namespace tableselect_e2e
