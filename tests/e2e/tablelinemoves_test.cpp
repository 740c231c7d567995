// tablelinemoves_test.cpp: the line moves up and down (the arrow keys) in a table go from a cell
// to the cell above or below in the same column, and out of the table above and below it.
#include "e2etest.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/cursorx.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "tables/ui/xcmds.h"

#include <string>

namespace tablelinemoves_e2e {

// "Top", "Table:", a 3x2 table typed a1 b1 c1 / a2 b2 c2, then "After" below it.
class TableLineMoves : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(Typed("Top|Table:|After"), 0);
        ASSERT_EQ(Command("PosLineBegin"), 0);
        ASSERT_EQ(TypedTable3x2(), 0);
    }
};

// Down from b1: b2, then the line after the table; up again: b2, b1, then the line above it.
TEST_F(TableLineMoves, TheLineMovesGoCellByCellInTheirColumn)
{
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    struct Step {
        const char* command;
        bool fInTable;
        int iRow, iColumn;
    };
    const Step steps[] = {
        {"MoveDown", true, 1, 1}, {"MoveDown", false, 0, 0}, {"MoveUp", true, 1, 1},
        {"MoveUp", true, 0, 1},   {"MoveUp", false, 0, 0},
    };
    int i = 0;
    for (const Step& st : steps) {
        SCOPED_TRACE(std::to_string(i++) + " " + st.command);
        ASSERT_EQ(Command(st.command), 0);
        ASSERT_EQ(TblInTable(), st.fInTable);
        if (st.fInTable) {
            EXPECT_EQ(TblCurrentRow(), st.iRow);
            EXPECT_EQ(TblCurrentColumn(), st.iColumn);
        }
    }
}

// A relayout that runs on past the table and comes back into a cell finds the cell's row and
// column again, in every cell; so does Up from the line after the table, from either end of it.
TEST_F(TableLineMoves, ComingBackIntoACellKeepsItsColumn)
{
    for (int iRow = 0; iRow < 2; ++iRow) {
        for (int iColumn = 0; iColumn < 3; ++iColumn) {
            SCOPED_TRACE("cell " + std::to_string(iRow) + "," + std::to_string(iColumn));
            ASSERT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
            const BYTE hMark = EngMarkHere();
            FormatDocument();
            EngMarkReturn(hMark);
            ASSERT_TRUE(TblInTable());
            EXPECT_EQ(TblCurrentRow(), iRow);
            EXPECT_EQ(TblCurrentColumn(), iColumn);
        }
    }
    for (const char* end : {"PosLineBegin", "PosLineEnd"}) {
        SCOPED_TRACE(end);
        ASSERT_EQ(TblGotoCell(1, 2), 0);
        ASSERT_EQ(Command("MoveDown"), 0);
        ASSERT_FALSE(TblInTable());
        ASSERT_EQ(Command(end), 0);
        FormatDocument();
        ASSERT_EQ(Command("MoveUp"), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), 1);
        EXPECT_LT(TblCurrentColumn(), 3) << "a column of the table, not none";
    }
}

// Up from the line below the table and down from the line above it land in the cell under the
// insertion point, in each column, whichever column an earlier move in the table kept; typed text
// then goes into that cell. For a table put in at the start of a line of text, and for one on a
// line of its own.
class TableFromOutside : public EndToEnd {
protected:
    static void ComingInGoesToTheCellUnderTheInsertionPoint()
    {
        // To a cell from wherever the insertion point stands: into the table character by character
        // from the top of the text, then to the cell.
        const auto gotoCell = [](WORD wRow, WORD wColumn) {
            int r = Command("PosDocTop");
            for (int n = 0; r == 0 && n < 400 && !TblInTable(); ++n)
                r = Command("PosCharNext");
            return r == 0 && TblInTable() ? TblGotoCell(wRow, wColumn) : 1;
        };
        // Where the cells of each column start on their lines.
        LONG axLeft[3] = {};
        for (int c = 0; c < 3; ++c) {
            ASSERT_EQ(gotoCell(0, WORD(c)), 0);
            axLeft[c] = FmtCursorX();
        }
        ASSERT_LT(axLeft[0], axLeft[1]);
        ASSERT_LT(axLeft[1], axLeft[2]);
        // The lines above and below the table run under every column.
        const char* pszMore = " and words enough to run on under the last column of the table, a few more and then some more words";
        ASSERT_EQ(gotoCell(0, 0), 0);
        ASSERT_EQ(Command("MoveUp"), 0);
        ASSERT_FALSE(TblInTable());
        ASSERT_EQ(Command("PosLineEnd"), 0);
        ASSERT_EQ(Typed(pszMore), 0);
        ASSERT_EQ(gotoCell(1, 0), 0);
        ASSERT_EQ(Command("MoveDown"), 0);
        ASSERT_FALSE(TblInTable());
        ASSERT_EQ(Command("PosLineEnd"), 0);
        ASSERT_EQ(Typed(pszMore), 0);

        struct Way {
            const char* command;   // the move into the table
            WORD wRow;             // the row it lands in, from the line outside it
        };
        for (const Way& way : {Way{"MoveUp", 1}, Way{"MoveDown", 0}}) {
            // Each column, then the end of the line outside (which lies under the last one).
            for (int iStep = 0; iStep < 4; ++iStep) {
                const bool bLineEnd = iStep == 3;
                const int iTarget = bLineEnd ? 2 : iStep;
                // An earlier move keeps another column: down or up through it, out of the table.
                const int iEarlier = (iTarget + 1) % 3;
                SCOPED_TRACE(std::string(way.command) + (bLineEnd ? " from the line end" : "") + " into column " +
                             std::to_string(iTarget) + " after a move in " + std::to_string(iEarlier));
                ASSERT_EQ(gotoCell(WORD(1 - way.wRow), WORD(iEarlier)), 0);
                const char* pszOut = way.wRow == 1 ? "MoveDown" : "MoveUp";
                ASSERT_EQ(Command(pszOut), 0);
                ASSERT_EQ(TblCurrentColumn(), iEarlier);
                ASSERT_EQ(Command(pszOut), 0);
                ASSERT_FALSE(TblInTable());
                // Along the line outside to a place under the target column.
                const LONG xTarget = axLeft[iTarget] + 100;
                if (bLineEnd) {
                    ASSERT_EQ(Command("PosLineEnd"), 0);
                } else {
                    ASSERT_EQ(Command("PosLineBegin"), 0);
                    for (int n = 0; n < 200 && FmtCursorX() < xTarget; ++n)
                        ASSERT_EQ(Command("MoveRight"), 0);
                }
                ASSERT_FALSE(TblInTable());
                ASSERT_GE(FmtCursorX(), xTarget);
                ASSERT_EQ(Command(way.command), 0);
                ASSERT_TRUE(TblInTable());
                EXPECT_EQ(TblCurrentRow(), way.wRow);
                EXPECT_EQ(TblCurrentColumn(), iTarget);
                // What is typed now goes into that cell.
                const std::u16string before = TblCellTextAt(way.wRow, WORD(iTarget), 64);
                ASSERT_EQ(Typed("z"), 0);
                EXPECT_EQ(TblCellTextAt(way.wRow, WORD(iTarget), 64).size(), before.size() + 1);
            }
        }
    }
};

TEST_F(TableFromOutside, AtTheStartOfALine)
{
    ASSERT_EQ(Typed("Top|Table:|After"), 0);
    ASSERT_EQ(Command("PosLineBegin"), 0);
    ASSERT_EQ(TypedTable3x2(), 0);
    ComingInGoesToTheCellUnderTheInsertionPoint();
}

TEST_F(TableFromOutside, OnALineOfItsOwn)
{
    ASSERT_EQ(Typed("Top|Table:||After"), 0);
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_EQ(TypedTable3x2(), 0);
    ComingInGoesToTheCellUnderTheInsertionPoint();
}

TEST_F(TableFromOutside, MadeBySize)
{
    ASSERT_EQ(Typed("Top|Table:|After"), 0);
    ASSERT_EQ(Command("PosLineBegin"), 0);
    TblCreateTableOfSize(2, 3);
    const char* cells[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            ASSERT_EQ(Command("TabKey"), 0);
        }
        ASSERT_EQ(Typed(cells[i]), 0);
    }
    ComingInGoesToTheCellUnderTheInsertionPoint();
}

// Down from the end of a line above that ends under the first column: the insertion point goes
// on over the table's definition codes into the first cell, and typed text goes there (it went
// in between the table's codes, into no cell, where it was never shown).
TEST_F(TableFromOutside, DownFromTheEndOfAShortLineAboveGoesIntoTheFirstCell)
{
    ASSERT_EQ(Typed("Top|A short line|After"), 0);
    ASSERT_EQ(Command("PosLineBegin"), 0);
    TblCreateTableOfSize(2, 3);
    ASSERT_EQ(Typed("a1"), 0);
    ASSERT_EQ(Command("PosLineUp"), 0);
    ASSERT_FALSE(TblInTable());
    ASSERT_EQ(Command("PosLineEnd"), 0);
    ASSERT_EQ(Command("PosLineDown"), 0);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Typed("z"), 0);
    EXPECT_EQ(TblCellTextAt(0, 0, 64).size(), 3U) << "the typed text went into the first cell";
}

// A setting given in a cell is written at the cell's start and the lines after it are laid out
// again at once, their break codes rewritten: the insertion point stays in its cell, after the
// code, and the text typed next goes into that cell. For a table between lines of text, for one
// that ends the text, and for empty cells, where the insertion point stands right in front of the
// cell's end.
class CellSettings : public EndToEnd {
protected:
    static void EveryCellKeepsTheInsertionPoint()
    {
        struct Setting {
            const char* command;
            LONG lValue;
        };
        const Setting settings[] = {{"Justification", 2}, {"Justification", 3}};
        for (int iRow = 0; iRow < 2; ++iRow) {
            for (int iColumn = 0; iColumn < 3; ++iColumn) {
                for (const Setting& st : settings) {
                    SCOPED_TRACE(std::string(st.command) + " " + std::to_string(st.lValue) + " in cell " +
                                 std::to_string(iRow) + "," + std::to_string(iColumn));
                    ASSERT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
                    ASSERT_EQ(Command(st.command, {st.lValue}), 0);
                    ASSERT_TRUE(TblInTable());
                    EXPECT_EQ(TblCurrentRow(), iRow);
                    EXPECT_EQ(TblCurrentColumn(), iColumn);
                    ASSERT_EQ(Typed("x"), 0);
                    ASSERT_TRUE(TblInTable());
                    EXPECT_EQ(TblCurrentColumn(), iColumn) << "the typed text went into the cell";
                    const BYTE hMark = EngMarkHere();
                    FormatDocument();
                    EngMarkReturn(hMark);
                    EXPECT_EQ(TblCurrentRow(), iRow);
                    EXPECT_EQ(TblCurrentColumn(), iColumn);
                }
            }
        }
    }
};

TEST_F(CellSettings, InATableBetweenLines)
{
    ASSERT_EQ(Typed("Top|Table:|After"), 0);
    ASSERT_EQ(Command("PosLineBegin"), 0);
    ASSERT_EQ(TypedTable3x2(), 0);
    EveryCellKeepsTheInsertionPoint();
}

TEST_F(CellSettings, InATableThatEndsTheText)
{
    ASSERT_EQ(TypedTable3x2(), 0);
    EveryCellKeepsTheInsertionPoint();
}

TEST_F(CellSettings, InEmptyCells)
{
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    EveryCellKeepsTheInsertionPoint();
}

TEST_F(CellSettings, InEmptyCellsBetweenLines)
{
    ASSERT_EQ(Typed("Top|Table:|After"), 0);
    ASSERT_EQ(Command("PosLineBegin"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    EveryCellKeepsTheInsertionPoint();
}

// A table at the top of the text: up from its first row there is no line above, and the insertion
// point stays in the row (it does not run on past the table), for a table of the create command
// and for one made by size (the dialog's and the size picker's way, which puts the table in a
// paired region at the text's start).
class TableAtTheTop : public EndToEnd {
protected:
    // From c2: up into the first row, then up again with no line above.
    static void UpStaysInTheFirstRow()
    {
        for (const char* key : {"PosLineUp", "PosLineUp", "MoveUp"}) {
            SCOPED_TRACE(key);
            ASSERT_EQ(Command(key), 0);
            ASSERT_TRUE(TblInTable());
            EXPECT_EQ(TblCurrentRow(), 0);
            EXPECT_EQ(TblCurrentColumn(), 2);
        }
    }
};

TEST_F(TableAtTheTop, UpFromTheFirstRowStaysInIt)
{
    ASSERT_EQ(TypedTable3x2(), 0);
    UpStaysInTheFirstRow();
}

TEST_F(TableAtTheTop, UpFromTheFirstRowOfATableMadeBySizeStaysInIt)
{
    TblCreateTableOfSize(2, 3);
    const char* cells[] = {"a1", "b1", "c1", "a2", "b2", "c2"};
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            ASSERT_EQ(Command("TabKey"), 0);
        }
        ASSERT_EQ(Typed(cells[i]), 0);
    }
    UpStaysInTheFirstRow();
}

}  // namespace tablelinemoves_e2e
