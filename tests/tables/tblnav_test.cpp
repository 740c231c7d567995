// tblnav_test.cpp: moving by cells over a formatted table: by row and column (clamped columns,
// rows past the last, from the definition codes), to a column of a joined cell, one cell on and
// back; the row and column words; the break-property tests over the engine's break tables.
#include "tabletest.h"

#include "tables/breaktests.h"

#include <array>

namespace {

class TableNav : public TableTextTest {
protected:
    // "ab", a hard return, a table of three columns and two rows whose cells hold "c0" to "c5",
    // then "zz" after the table.
    void Table3x2()
    {
        Begin({Ch("ab"), B(0xCC), Head(3), B(0xC5), Ch("c0"), B(0xC6), Ch("c1"), B(0xC6), Ch("c2"), B(0xC5),
               Ch("c3"), B(0xC6), Ch("c4"), B(0xC6), Ch("c5"), B(0xBF), Ch("zz")});
        m_dwHead = 3;
        FormatTo(m_dwHead + 1);   // on the definition codes
    }
    // The codes of a table of cColumns x cRows whose cells hold "a".."z" in order, up to its end.
    static BYTES TableCodes(int cColumns, int cRows)
    {
        BYTES b = Head(cColumns);
        char c = 'a';
        for (int iRow = 0; iRow < cRows; ++iRow) {
            for (int iColumn = 0; iColumn < cColumns; ++iColumn) {
                b.push_back(iColumn == 0 ? 0xC5 : 0xC6);
                b.push_back(BYTE(c++));
            }
        }
        b.push_back(0xBF);
        return b;
    }
    DWORD m_dwHead = 0;
};

TEST_F(TableNav, OnTheDefinitionTheRowAndColumnReadNoCellThenTheFirstCellReadsZero)
{
    Table3x2();
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), kTblNoCell);
    EXPECT_EQ(TblCurrentColumn(), kTblNoCell);
    ASSERT_EQ(TblNextCell(), 0);
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    EXPECT_EQ(Next2(), "c0");
}

// The selection's view of the insertion point's cell: its table's number with its column and
// row, none on the definition codes or outside the table; and the anchor of a cell selection,
// taken from the current cell while no cell selection is active and kept while one is.
TEST_F(TableNav, TheCursorsCellAndTheCellSelectionsAnchor)
{
    Table3x2();
    g_fmtTbl.packetIds[0] = 9;
    const auto cursorCell = [] {
        WORD wId = 0xEEEE;
        SHORT nColumn = 99, nRow = 99;
        TblCursorCell(&wId, &nColumn, &nRow);
        return std::array<int, 3>{wId, nColumn, nRow};
    };
    EXPECT_EQ(cursorCell(), (std::array<int, 3>{9, -1, -1})) << "on the definition codes";
    g_fmt.iAnchorRow = g_fmt.iAnchorColumn = -1;
    EXPECT_EQ(TblAnchorCurrentCell(), 0) << "no cell to anchor at";
    EXPECT_EQ(g_fmt.iAnchorRow, -1);

    ASSERT_EQ(TblGotoCell(1, 2), 0);
    EXPECT_EQ(cursorCell(), (std::array<int, 3>{9, 2, 1}));
    EXPECT_EQ(TblAnchorCurrentCell(), 1);
    EXPECT_EQ(g_fmt.iAnchorRow, 1);
    EXPECT_EQ(g_fmt.iAnchorColumn, 2);
    EXPECT_EQ(g_fmtTbl.anchorRowSpan, 1);
    EXPECT_EQ(g_fmtTbl.anchorColumnSpan, 1);

    // A cell selection is active: the anchor stays where it began.
    g_eng.doc.wSelection = kEngSelCellKind & 0x0100;
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(TblAnchorCurrentCell(), 0);
    EXPECT_EQ(g_fmt.iAnchorRow, 1);
    EXPECT_EQ(g_fmt.iAnchorColumn, 2);
    TBLCELLRANGE range{};
    EXPECT_TRUE(TblGetSelectedCellRange(&range));
    EXPECT_EQ((std::array<int, 4>{range.iFirstCol, range.iLastCol, range.iFirstRow, range.iLastRow}),
              (std::array<int, 4>{0, 2, 0, 1}));
    g_eng.doc.wSelection = 0;

    // After the table: no cell.
    ASSERT_EQ(TblGotoCell(2, 0), 0);
    ASSERT_FALSE(TblInTable());
    EXPECT_EQ(cursorCell(), (std::array<int, 3>{0, -1, -1}));
    EXPECT_EQ(TblAnchorCurrentCell(), 0);
    g_fmt.iAnchorRow = g_fmt.iAnchorColumn = -1;
}

TEST_F(TableNav, GoingToACellByRowAndColumn)
{
    struct ROW {
        const char* name;
        WORD wRow, wColumn;
        const char* pszWant;
        WORD wWantRow, wWantColumn;
    } rows[] = {
        {"the first cell from the definition codes", 0, 0, "c0", 0, 0},
        {"a later row", 1, 1, "c4", 1, 1},
        {"the last column", 1, 2, "c5", 1, 2},
        {"a column one past the last lands in the last", 0, 3, "c2", 0, 2},
        {"a column far past the last lands in the last", 1, 40, "c5", 1, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Table3x2();
        EXPECT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        EXPECT_EQ(Next2(), r.pszWant);
        EXPECT_EQ(TblCurrentRow(), r.wWantRow);
        EXPECT_EQ(TblCurrentColumn(), r.wWantColumn);
    }
}

TEST_F(TableNav, MovesBackAndForthBetweenCells)
{
    Table3x2();
    ASSERT_EQ(TblGotoCell(1, 2), 0);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_EQ(Next2(), "c1");
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(Next2(), "c3");
    // Back one cell from the second row's first cell is the first row's last.
    ASSERT_EQ(TblPrevCell(), 0);
    EXPECT_EQ(Next2(), "c2");
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 2);
    // From the middle of a cell, the column of the current row goes to the cell's start.
    ASSERT_EQ(TblGotoColumnInRow(0), 0);
    EXPECT_EQ(Next2(), "c0");
}

TEST_F(TableNav, ARowPastTheLastLeavesTheInsertionPointAfterTheTable)
{
    Table3x2();
    EXPECT_EQ(TblGotoCell(2, 0), 0);
    EXPECT_FALSE(TblInTable());
    EXPECT_EQ(Next2(), "zz");
}

// The formatter knows the row count of the table it is in from the table's definition on, before
// it reaches the rows: a whole-column selection reaches from the first row to the last.
TEST_F(TableNav, TheRowCountOfTheTableAtTheCursorAndAWholeColumnsRange)
{
    Begin({Ch("ab"), B(0xCC), TableCodes(3, 4), Ch("zz")});
    FormatTo(3 + 1);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(g_fmt.cTableRows, 4) << "on the definition codes";
    SelectCells(1, 1, 2, 1);
    EXPECT_EQ(Next2().substr(0, 1), "h") << "the cell of row 2, column 1";
    EXPECT_EQ(g_fmt.cTableRows, 4);
    struct ROW {
        const char* name;
        WORD wSelection;
        std::array<int, 6> want;   // first col, last col, first row, last row, columns, rows
    } rows[] = {
        {"cells: anchor to cursor", 0x0100, {1, 1, 1, 2, 3, 4}},
        {"whole columns: every row of the table", 0x0300, {1, 1, 0, 3, 3, 4}},
        {"whole rows: every column of the table", 0x0500, {0, 2, 1, 2, 3, 4}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wSelection = r.wSelection;
        TBLCELLRANGE got{};
        EXPECT_EQ(TblGetSelectedCellRange(&got), TRUE);
        EXPECT_EQ((std::array<int, 6>{got.iFirstCol, got.iLastCol, got.iFirstRow, got.iLastRow, got.cCols, got.cRows}),
                  r.want);
    }
    g_eng.doc.wSelection = 0;
}

TEST_F(TableNav, TheNextCellAtTheEndOfTheDocumentAnswersOne)
{
    Begin({Ch("ab"), B(0xCC), Head(2), B(0xC5), Ch("c0"), B(0xC6), Ch("c1")});
    FormatTo(3 + 1);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_EQ(Next2(), "c1");
    EXPECT_EQ(TblNextCell(), 1);
}

TEST_F(TableNav, BreakPropertyTests)
{
    struct ROW {
        WORD wCode;
        int iNotCell, iNotRow, iNotEnd, iRowTest;
    } rows[] = {
        {0xC5, 0, 0, 1, 1},   // row start
        {0xC0, 0, 0, 1, 1},   // row start at a hard page break
        {0xC6, 0, 1, 1, 0},   // cell start
        {0xBF, 0, 0, 0, 0},   // table end
        {0xC7, 1, 1, 1, 0},   // hard page
        {0xCC, 1, 1, 1, 0},   // hard return
        {0x0AD0, 0, 1, 1, 0}, // cell start in its long form
        {0x28D0, 1, 1, 1, 0}, // a long break code with subgroup 40: no entry
        {'a', 1, 1, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wCode);
        EXPECT_EQ(TblIsNotCellBreak(r.wCode), r.iNotCell);
        EXPECT_EQ(TblIsNotRowBreak(r.wCode), r.iNotRow);
        EXPECT_EQ(TblIsNotTableEnd(r.wCode), r.iNotEnd);
        EXPECT_EQ(TblRowTest(r.wCode), r.iRowTest);
    }
}

TEST_F(TableNav, BreakKindsDisjoint)
{
    struct ROW {
        WORD wCode;
        BYTE bClass, bProp;
        int iWant;
    } rows[] = {
        {'a', 0xFF, 0xFF, 1},       // no break code
        {0xC5, 0, 0x10, 0},         // a row start is a cell start too
        {0xC5, 0, 0x0A, 1},         // no column or hard page bit
        {0xC0, 0, 0x0A, 0},         // row start at a hard page break
        {0xC2, 0, 0x0A, 0},         // row start at a column break
        {0xCC, 0x01, 0, 0},         // class 0x01 shared
        {0xCC, 0x02, 0, 1},
        {0xB0, 0x08, 0, 0},         // class 0x0B
        {0xBF, 0x40, 0x40, 0},      // a table end
        {0x28D0, 0xFF, 0xFF, 1},    // index past the tables
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.wCode);
        EXPECT_EQ(EngBreakKindsDisjoint(r.wCode, r.bClass, r.bProp), r.iWant);
    }
}

}  // namespace

namespace {

TEST(TableRange, TheSelectedCellsOrTheCurrentCellTwice)
{
    struct ROW {
        const char* name;
        WORD wSelection;
        BOOL fWant;
        TBLCELLRANGE want;   // first col, last col, first row, last row, columns, rows
    } rows[] = {
        {"no cell selection: the current cell twice", 0, FALSE, {2, 2, 3, 3, 4, 6}},
        {"cells: anchor to cursor", 0x0100, TRUE, {1, 2, 1, 3, 4, 6}},
        {"whole rows: every column", 0x0500, TRUE, {0, 3, 1, 3, 4, 6}},
        {"whole columns: every row", 0x0300, TRUE, {1, 2, 0, 5, 4, 6}},
    };
    const DOCSTATE docSaved = g_eng.doc;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wSelection = r.wSelection;
        g_fmt.iAnchorRow = 1;
        g_fmt.iAnchorColumn = 1;
        g_fmt.iCellRow = 3;
        g_fmt.iCellColumn = 2;
        g_fmt.cTableColumns = 4;
        g_fmt.cTableRows = 6;
        TBLCELLRANGE got{};
        EXPECT_EQ(TblGetSelectedCellRange(&got), r.fWant);
        EXPECT_EQ((std::array<int, 6>{got.iFirstCol, got.iLastCol, got.iFirstRow, got.iLastRow, got.cCols, got.cRows}),
                  (std::array<int, 6>{r.want.iFirstCol, r.want.iLastCol, r.want.iFirstRow, r.want.iLastRow,
                                      r.want.cCols, r.want.cRows}));
    }
    g_eng.doc.wSelection = docSaved.wSelection;
    g_fmt.iCellRow = g_fmt.iCellColumn = g_fmt.iAnchorRow = g_fmt.iAnchorColumn = -1;
    g_fmt.cTableColumns = g_fmt.cTableRows = 0;
}

}  // namespace
