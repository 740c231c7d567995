// shiftselect_test.cpp: the character selection keys (Shift+Right is SelectCharNext) in plain text
// and in a table's cell: they start a text selection and extend it; over a cell's end the
// selection goes on into the next cell as a cell selection, as a drag does.
#include "e2etest.h"

#include "display/driver/services.h"
#include "display/lines/dsptables.h"
#include "engine/markers.h"
#include "format/state/refresh.h"

#include "engine/engstate.h"
#include "engine/selkinds.h"
#include "format/breaks/linemeasure.h"
#include "format/cursorx.h"
#include "format/markgoto.h"
#include "tables/tblnav.h"

#include <array>
#include <string>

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

// A 3x2 table typed a1 b1 c1 / a2 b2 c2, the insertion point at the end of a1.
class ShiftSelectBlock : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(TypedTable3x2(), 0);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_EQ(Command("PosLineEnd"), 0);
    }
    // The selected block: first and last column, first and last row.
    static std::array<int, 4> Block()
    {
        TBLCELLRANGE r{};
        if (!TblGetSelectedCellRange(&r))
            return {-1, -1, -1, -1};
        return {r.iFirstCol, r.iLastCol, r.iFirstRow, r.iLastRow};
    }
};

// Shift+arrows grow a cell selection across columns and rows and shrink it again, its anchor
// staying at the first cell; back in the anchor's cell the selection is text again, to that
// cell's end.
TEST_F(ShiftSelectBlock, ShiftArrowsGrowTheBlockAcrossColumnsAndRows)
{
    struct Step {
        const char* key;
        int iRow, iColumn;          // the insertion point's cell after the key
        std::array<int, 4> block;   // columns first to last, rows first to last
    };
    const Step steps[] = {
        {"SelectCharNext", 0, 1, {0, 1, 0, 0}},
        {"SelectCharNext", 0, 2, {0, 2, 0, 0}},
        {"SelectLineDown", 1, 2, {0, 2, 0, 1}},
        {"SelectCharPrevious", 1, 1, {0, 1, 0, 1}},
        {"SelectLineUp", 0, 1, {0, 1, 0, 0}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(std::string(st.key) + " to row " + std::to_string(st.iRow) + " column " +
                     std::to_string(st.iColumn));
        ASSERT_EQ(Command(st.key), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), st.iRow);
        EXPECT_EQ(TblCurrentColumn(), st.iColumn);
        EXPECT_EQ(g_eng.doc.wSelection, kSelCell) << "a cell selection";
        EXPECT_EQ(Block(), st.block);
        EXPECT_EQ(g_eng.doc.selAnchor.nCellColumn, 0);
        EXPECT_EQ(g_eng.doc.selAnchor.nCellRow, 0);
    }
    ASSERT_EQ(Command("SelectCharPrevious"), 0);
    EXPECT_EQ(g_eng.doc.wSelection, kSelChar) << "back in the anchor's cell the selection is text";
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
}

// On the page the block Shift+arrows select is inverted, cell by cell, and nothing else: the cells
// of the first two columns of both rows, not those of the third.
TEST_F(ShiftSelectBlock, TheBlockIsInvertedOnThePage)
{
    for (const char* key : {"SelectCharNext", "SelectLineDown"})
        ASSERT_EQ(Command(key), 0);
    ASSERT_EQ(Block(), (std::array<int, 4>{0, 1, 0, 1}));
    const BYTE hMark = EngMarkHere();
    FormatDocument();
    EngMarkReturn(hMark);
    m_pic->Draw(kVwViewDraft);
    const LONG yPage = DspPageTop(*PageRecord(0));
    DAMLIST& cells = g_eng.doc.aLists[kDspListCells];
    ASSERT_GE(cells.cRecords, 6u);
    int iRow = 0;
    for (DWORD i = 0; i < 6; ++i) {
        DSPCELL cell{};
        ASSERT_TRUE(DAMcopy(&cells, i, &cell));
        if (i > 0 && cell.column == 0)
            ++iRow;
        SCOPED_TRACE("row " + std::to_string(iRow) + " column " + std::to_string(cell.column));
        // A band clear of the cell's text and edges, just below its top.
        const LONG x0 = cell.left + 1200, x1 = cell.left + 2400;
        const LONG y0 = yPage + cell.topNormal + 30, y1 = y0 + 60;
        const long nArea = ((x1 - x0) / kUnitsPerPixel) * ((y1 - y0) / kUnitsPerPixel);
        if (cell.column <= 1)
            EXPECT_GT(m_pic->Ink(x0, y0, x1, y1), nArea / 2) << "selected: inverted";
        else
            EXPECT_EQ(m_pic->Ink(x0, y0, x1, y1), 0) << "not selected: paper";
    }
    EXPECT_EQ(iRow, 1);
}

// The cell moves themselves, without a selection: the next and previous cell move along the
// row and over its end into the next row, the bottom of a cell is its last line's start, and the
// block's beginning is the anchor cell of a cell selection.
TEST_F(ShiftSelectBlock, CellMovesStepAlongTheRowsAndBackToTheAnchor)
{
    struct Step {
        const char* command;
        int iRow, iColumn;
    };
    const Step steps[] = {
        {"PosTableCellNext", 0, 1}, {"PosTableCellNext", 0, 2}, {"PosTableCellNext", 1, 0},
        {"PosTableCellPrevious", 0, 2}, {"PosTableCellBottom", 0, 2},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.command);
        ASSERT_EQ(Command(st.command), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), st.iRow);
        EXPECT_EQ(TblCurrentColumn(), st.iColumn);
        EXPECT_EQ(g_eng.doc.wSelection, 0);
    }
    // From b1: a cell selection grown to c2, then back to its beginning, b1.
    ASSERT_EQ(Command("PosTableCellPrevious"), 0);
    ASSERT_EQ(Command("TableSelectOn", {4}), 0);
    ASSERT_EQ(Command("SelectCharNext"), 0);
    ASSERT_EQ(Command("SelectLineDown"), 0);
    ASSERT_EQ(Block(), (std::array<int, 4>{1, 2, 0, 1}));
    ASSERT_EQ(Command("PosTableBlockBeg"), 0);
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 1);
}

}  // namespace shiftselect_e2e

namespace shiftselect_e2e {

// A table of two cells in one row, each holding a text that wraps to several lines.
class CellLines : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(Command("TableCreate", {2, 1}), 0);
        ASSERT_EQ(Typed(kLong), 0);
        ASSERT_EQ(Command("TabKey"), 0);
        ASSERT_EQ(Typed(kLong), 0);
    }
    // The top of the insertion point's line.
    static LONG LineTop()
    {
        LONG x = 0, y = 0;
        DWORD dwPlacement = 0;
        FmtCaretPosition(&x, &y, &dwPlacement);
        return y;
    }
    static constexpr const char* kLong = "one two three four five six seven eight nine ten eleven twelve thirteen fourteen";
};

// The bottom of a cell is its last line, below its first; the next and previous-cell moves keep
// the vertical position of the line they leave.
TEST_F(CellLines, TheCellMovesKeepTheLinesHeight)
{
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(Command("PosTableCellTop"), 0);
    const LONG yFirst = LineTop();
    ASSERT_EQ(Command("PosTableCellBottom"), 0);
    ASSERT_EQ(TblCurrentColumn(), 0);
    const LONG yLast = LineTop();
    EXPECT_GT(yLast, yFirst) << "the cell's text wraps: its last line lies below its first";
    ASSERT_EQ(Command("PosTableCellNext"), 0);
    EXPECT_EQ(TblCurrentColumn(), 1);
    EXPECT_EQ(LineTop(), yLast) << "the line of the next cell at the same height";
    ASSERT_EQ(Command("PosTableCellTop"), 0);
    EXPECT_EQ(LineTop(), yFirst);
    ASSERT_EQ(Command("PosTableCellPrevious"), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    EXPECT_EQ(LineTop(), yFirst);
}

}  // namespace shiftselect_e2e

namespace shiftselect_e2e {

// Six short lines, the lines "four" and "five" selected from the start of "four" by two
// Shift+Down, then centred: the selection's anchor and its cached end are taken again where the
// centred text now stands, so the highlight starts at "four"'s centred text, not at the margin.
TEST_F(ShiftSelect, AnAlignmentChangeMovesTheHighlightsEndsWithTheText)
{
    ASSERT_EQ(Typed("one|two|three|four|five|six|"), 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(Command("PosLineBegin"), 0);
    const LONG xMargin = FmtCursorX();
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(Command("SelectLineDown"), 0);
    ASSERT_EQ(g_eng.doc.wSelection, kSelChar);
    ASSERT_EQ(g_eng.doc.selAnchor.x, xMargin);
    ASSERT_EQ(Command("Justification", {2}), 0);
    ASSERT_EQ(g_eng.doc.wSelection, kSelChar) << "the selection stays";
    const LONG xEnd = FmtCursorX();
    const DWORD iEndLine = FmtLineIndex();
    EXPECT_EQ(g_eng.doc.xHighlight, xEnd);
    EXPECT_EQ(g_eng.doc.iHighlightLine, iEndLine);
    const BYTE hHere = EngMarkHere();
    EngMarkGoto(g_eng.doc.hSelAnchor);
    const LONG xAnchor = FmtCursorX();
    const DWORD iAnchorLine = FmtLineIndex();
    EngMarkReturn(hHere);
    EXPECT_GT(xAnchor, xMargin + 1000) << "the anchor's text is centred";
    EXPECT_EQ(g_eng.doc.selAnchor.x, xAnchor);
    EXPECT_EQ(g_eng.doc.selAnchor.iLine, iAnchorLine);
    EXPECT_EQ(iEndLine, iAnchorLine + 2);
}

}  // namespace shiftselect_e2e
