// tblpos_test.cpp: the table moves sent as commands: Tab and Shift+Tab past covered and locked
// cells, the automatic row, the ends of a row, a column and the table, the cells above and below,
// and the way back to the previous position.
#include "tabletest.h"

#include "cmdnumbers.h"
#include "commands/moves.h"
#include "commands/proofrange.h"
#include "commands/screenmoves.h"
#include "core/token.h"
#include "engine/notices.h"
#include "format/cursorx.h"
#include "format/handlers/codeattrs.h"
#include "tables/tbledit.h"
#include "tables/tblpos.h"
#include "tools/checkjob.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace tblpos_test {

BYTES Cat(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

// A long cell (row) start with no break data and the items given.
BYTES Long(BYTE bSubgroup, const BYTES& items)
{
    BYTES d{0, 0};
    d.insert(d.end(), items.begin(), items.end());
    return V(0xD0, bSubgroup, 0, d);
}
BYTES LongCell(const BYTES& items)
{
    return Long(0x0A, items);
}
BYTES LongRow(const BYTES& items)
{
    return Long(0x0B, items);
}
const BYTES kLocked{0x84, 0x80, 0, 0, 0, 0, 0, 0, 0x84};   // format item: flag 0x80 locked
const BYTES kCovered{0x85, 0x81, 1, 0x85};                  // a position covered from above
BYTES Owner(BYTE bRows)
{
    return {0x85, 1, bRows, 0x85};
}

using CELL = std::pair<int, int>;   // row, column

class TablePos : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.doc.wSelection = 0;
        g_tblPos = TBLPOSSTATE{};
    }
    // "ab", a hard return, a table of cColumns columns with the table flags given and the rows
    // given (each a row start and its cells), then "z".
    void Table(int cColumns, const BYTES& rows, BYTE bTableFlags = 0)
    {
        if (m_fMade) {
            TablePos::TearDown();
            TablePos::SetUp();
        }
        m_fMade = true;
        BYTES d(8 + 2 + 13, 0);
        d[0] = bTableFlags;
        d[7] = 100;
        BYTES head = W(0x2AD4, 3, d);
        for (int i = 0; i < cColumns; ++i) {
            const BYTES c = W(0x2CD4, 0, ColumnDef(2000));
            head.insert(head.end(), c.begin(), c.end());
        }
        const BYTES e = W(0x2BD4, 3);
        head.insert(head.end(), e.begin(), e.end());
        Begin({Ch("ab"), B(0xCC), head, rows, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    // A plain grid whose cells hold "a0", "b0", ... (column letter, row).
    void Grid(int cRows, int cColumns, BYTE bTableFlags = 0)
    {
        Table(cColumns, GridCells(cRows, cColumns), bTableFlags);
    }
    static int Send(WORD wCommand, std::initializer_list<LONG> params = {})
    {
        CQMToken t(wCommand);
        if (params.size() != 0) {
            (void)t.SetParamCount(UINT(params.size()));
            UINT i = 0;
            for (const LONG l : params)
                t.SetParamInteger(i++, l);
        }
        return t.Send();
    }
    // Two tables of two rows and two columns, cells "a0".."b1" and "p0".."q1", with "ab" before,
    // "mid" between and "z" after.
    void TwoTables()
    {
        if (m_fMade) {
            TablePos::TearDown();
            TablePos::SetUp();
        }
        m_fMade = true;
        Begin({Ch("ab"), B(0xCC), Head(2), GridCells(2, 2, 'a'), B(0xBF), Ch("mid"), B(0xCC), Head(2), GridCells(2, 2, 'p'),
               B(0xBF), Ch("z")});
        FormatTo(1);
    }
    static CELL Here()
    {
        return {TblCurrentRow(), TblCurrentColumn()};
    }
    void GoTo(CELL c)
    {
        ASSERT_EQ(TblGotoCell(WORD(c.first), WORD(c.second)), 0);
        ASSERT_EQ(Here(), c);
    }
    // The table's rows as text ("/" a row, "," a cell), read from the codes.
    std::string Cells() const
    {
        const BYTES t = Text();
        std::string s;
        for (size_t i = 3; i < t.size();) {
            const BYTE b = t[i];
            if (b >= 0xD0 && b <= 0xEF) {
                VARCODEVIEW v{};
                if (!EngVarCodeParse(t.data() + i, t.size() - i, &v))
                    break;
                if (v.bGroup == 0xD0 && v.bSubgroup == 0x11)
                    break;   // the table's end
                if (v.bGroup == 0xD0 && v.bSubgroup == 0x0B)
                    s += "/";
                else if (v.bGroup == 0xD0 && v.bSubgroup == 0x0A)
                    s += ",";
                i += v.cbTotal;
                continue;
            }
            if (b == 0xC5)
                s += "/";
            else if (b == 0xC6)
                s += ",";
            else if (b == 0xBF)
                break;
            else if (b >= 0x20 && b < 0x7F && !s.empty())
                s += char(b);
            ++i;
        }
        return s;
    }
    // The row flags of row iRow's start (item 0x80), 0 without the item; the insertion point
    // comes back to its cell.
    static int RowFlags(int iRow)
    {
        const CELL back = Here();
        EXPECT_EQ(TblGotoCell(WORD(iRow), 0), 0);
        FMTCODEATTRS a{};
        EXPECT_TRUE(FmtReadCodeAttrs(&a));
        const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x80);
        const int iFlags = p != nullptr && p->bytes.size() > 1 ? p->bytes[1] : 0;
        (void)TblGotoCell(WORD(back.first), WORD(back.second));
        return iFlags;
    }
    bool m_fMade = false;
};

// ---- Tab and Shift+Tab ------------------------------------------------------------------------

TEST_F(TablePos, TabGoesToTheNextEditableCell)
{
    // Cell b0 is locked.
    const BYTES lockedB0 = Cat({B(0xC5), Ch("a0"), LongCell(kLocked), Ch("b0"), B(0xC5), Ch("a1"), B(0xC6), Ch("b1")});
    const struct {
        const char* what;
        BYTE bTableFlags;
        WORD wSelection;
        CELL from, want;
    } cases[] = {
        {"a locked cell is passed", 0, 0, {0, 0}, {1, 0}},
        {"locks disabled: it is not", kTblOptLocksOff, 0, {0, 0}, {0, 1}},
        {"a selection stops on it", 0, 1, {0, 0}, {0, 1}},
        {"from a row's last cell to the next row", 0, 0, {1, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table(2, lockedB0, c.bTableFlags);
        GoTo(c.from);
        g_eng.doc.wSelection = c.wSelection;
        EXPECT_EQ(Send(kCmdPosTableTopCellNext), 0);
        EXPECT_EQ(Here(), c.want);
        EXPECT_EQ(Cells(), "/a0,b0/a1,b1") << "no row is added";
        g_eng.doc.wSelection = 0;
    }
}

TEST_F(TablePos, TabInTheLastCellAddsARowOrLeavesTheTable)
{
    Grid(2, 2);
    GoTo({1, 1});
    EXPECT_EQ(Send(kCmdPosTableTopCellNext), 0);
    EXPECT_EQ(Cells(), "/a0,b0/a1,b1/,");
    EXPECT_EQ(Here(), (CELL{2, 0})) << "the first cell of the new row";

    // Without automatic rows the insertion point goes to the text after the table.
    Grid(2, 2, kTblOptNoAutoRow);
    GoTo({1, 1});
    EXPECT_EQ(Send(kCmdPosTableTopCellNext), 0);
    EXPECT_EQ(Cells(), "/a0,b0/a1,b1");
    EXPECT_FALSE(TblInTable());
    EXPECT_EQ(Next2(), "z");

    // A locked last cell counts as none after the one before it.
    Table(2, Cat({B(0xC5), Ch("a0"), LongCell(kLocked), Ch("b0")}));
    EXPECT_EQ(Send(kCmdPosTableTopCellNext), 0);
    EXPECT_EQ(Cells(), "/a0,b0/,");
    EXPECT_EQ(Here(), (CELL{1, 0}));
}

TEST_F(TablePos, ARowAddedByTabIsNeverAHeaderRow)
{
    const struct {
        const char* what;
        BYTE bLastRowFlags;
        int iWantNewFlags;
    } cases[] = {
        {"header only: the item goes", 0x04, 0},
        {"header and single line: the other flag stays", 0x05, 0x01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table(1, Cat({B(0xC5), Ch("a0"), LongRow({0x80, c.bLastRowFlags, 0, 0, 0x80}), Ch("a1")}));
        GoTo({1, 0});
        EXPECT_EQ(Send(kCmdPosTableTopCellNext), 0);
        EXPECT_EQ(Cells(), "/a0/a1/");
        EXPECT_EQ(Here(), (CELL{2, 0}));
        EXPECT_EQ(RowFlags(2), c.iWantNewFlags);
        EXPECT_EQ(RowFlags(1), c.bLastRowFlags) << "the header row keeps its flags";
    }
}

TEST_F(TablePos, ShiftTabGoesToThePreviousEditableCell)
{
    const BYTES lockedB0 = Cat({B(0xC5), Ch("a0"), LongCell(kLocked), Ch("b0"), B(0xC5), Ch("a1"), B(0xC6), Ch("b1")});
    const struct {
        const char* what;
        BYTE bTableFlags;
        CELL from, want;
    } cases[] = {
        {"a locked cell is passed", 0, {1, 0}, {0, 0}},
        {"locks disabled: it is not", kTblOptLocksOff, {1, 0}, {0, 1}},
        {"within a row", 0, {1, 1}, {1, 0}},
        {"the first cell stays", 0, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table(2, lockedB0, c.bTableFlags);
        GoTo(c.from);
        EXPECT_EQ(Send(kCmdPosTableTopCellPrevious), 0);
        EXPECT_EQ(Here(), c.want);
        EXPECT_TRUE(TblInTable());
    }
    // The locked first cell is no cell to go back to.
    Table(2, Cat({LongRow(kLocked), Ch("a0"), B(0xC6), Ch("b0")}));
    GoTo({0, 1});
    EXPECT_EQ(Send(kCmdPosTableTopCellPrevious), 0);
    EXPECT_EQ(Here(), (CELL{0, 1}));
}

// ---- Ends of rows, columns and the table ------------------------------------------------------

// Three rows of two columns; column 1 of rows 1 and 2 is one cell (its owner at row 1).
BYTES JoinedBottomRight()
{
    return Cat({B(0xC5), Ch("a0"), B(0xC6), Ch("b0"), B(0xC5), Ch("a1"), LongCell(Owner(2)), Ch("b1"), B(0xC5),
                Ch("a2"), LongCell(kCovered)});
}

TEST_F(TablePos, EndsOfRowsColumnsAndTheTablePassCoveredCells)
{
    const struct {
        const char* what;
        WORD wCommand;
        CELL from, want;
    } cases[] = {
        {"column bottom under a join: its owner", kCmdPosTableColBottom, {0, 1}, {1, 1}},
        {"column bottom", kCmdPosTableColBottom, {0, 0}, {2, 0}},
        {"column top", kCmdPosTableColTop, {2, 0}, {0, 0}},
        {"column top from a joined cell", kCmdPosTableColTop, {1, 1}, {0, 1}},
        {"row end", kCmdPosTableRowEnd, {0, 0}, {0, 1}},
        {"row end onto a covered position: its owner", kCmdPosTableRowEnd, {2, 0}, {1, 1}},
        {"row start", kCmdPosTableRowBeg, {1, 1}, {1, 0}},
        {"table start", kCmdPosTableBeg, {2, 0}, {0, 0}},
        {"table end covered: its owner", kCmdPosTableEnd, {0, 0}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table(2, JoinedBottomRight());
        GoTo(c.from);
        EXPECT_EQ(Send(c.wCommand), 0);
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(Here(), c.want);
    }
    // The table's last cell when nothing covers it.
    Grid(3, 2);
    EXPECT_EQ(Send(kCmdPosTableEnd), 0);
    EXPECT_EQ(Here(), (CELL{2, 1}));
}

TEST_F(TablePos, GoPreviousReturnsToWhereTheLastMoveStarted)
{
    Grid(3, 3);
    GoTo({1, 2});
    EXPECT_EQ(Send(kCmdPosTableBeg), 0);
    ASSERT_EQ(Here(), (CELL{0, 0}));
    EXPECT_EQ(Send(kCmdPosTableGoPrevious), 0);
    EXPECT_EQ(Here(), (CELL{1, 2}));
    EXPECT_EQ(Send(kCmdPosTableGoPrevious), 0);
    EXPECT_EQ(Here(), (CELL{0, 0})) << "a second use comes back";
}

TEST_F(TablePos, CellTopGoesToTheCellsStart)
{
    Grid(2, 2);
    GoTo({1, 1});
    const DWORD dwStart = EngTextCursorOffset();
    FormatTo(dwStart + 1);
    ASSERT_EQ(Next2().substr(0, 1), "1");
    EXPECT_EQ(Send(kCmdPosTableCellTop), 0);
    EXPECT_EQ(Next2(), "b1");
    EXPECT_EQ(Here(), (CELL{1, 1}));
}

TEST_F(TablePos, CellByAddressOrRowAndColumn)
{
    const struct {
        const char* what;
        const char* pszCell;     // null: the row and column below
        LONG lRow, lColumn;
        CELL want;
        bool fNotice;            // 20556, and the insertion point stays
    } cases[] = {
        {"an address", "B3", 0, 0, {2, 1}, false},
        {"the first cell", "A1", 0, 0, {0, 0}, false},
        {"a column the table lacks", "D1", 0, 0, {1, 1}, true},
        {"a row the table lacks", "A9", 0, 0, {1, 1}, true},
        {"no address and no name", "nowhere", 0, 0, {1, 1}, true},
        {"row and column from 1", nullptr, 3, 2, {2, 1}, false},
        {"row 0", nullptr, 0, 1, {1, 1}, true},
        {"a row below the table", nullptr, 4, 1, {1, 1}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(3, 2);
        GoTo({1, 1});
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
        CQMToken t(kCmdPosTableCell);
        if (c.pszCell != nullptr) {
            std::vector<WCHAR16> text(c.pszCell, c.pszCell + std::strlen(c.pszCell) + 1);
            ASSERT_TRUE(t.SetParamCount(1));
            t.SetParamString(0, text.data());
        } else {
            ASSERT_TRUE(t.SetParamCount(2));
            t.SetParamInteger(0, c.lRow);
            t.SetParamInteger(1, c.lColumn);
        }
        // The executor reports a queued notice itself: the refused cases run the handler, so
        // that the notice is still there to be read.
        EXPECT_EQ(c.fNotice ? PosTableCell(&t) : t.Send(), 0);
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(Here(), c.want);
        std::vector<WORD> notices;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            notices.push_back(w);
        EXPECT_EQ(notices, c.fNotice ? std::vector<WORD>{20556} : std::vector<WORD>{});
    }
}

// ---- Up and down a column ---------------------------------------------------------------------

TEST_F(TablePos, CellsAboveAndBelowInTheGoalColumn)
{
    // Four rows of two columns: b1 locked; column 1 of rows 2 and 3 joined.
    const BYTES rows = Cat({B(0xC5), Ch("a0"), B(0xC6), Ch("b0"), B(0xC5), Ch("a1"), LongCell(kLocked), Ch("b1"),
                            B(0xC5), Ch("a2"), LongCell(Owner(2)), Ch("b2"), B(0xC5), Ch("a3"), LongCell(kCovered)});
    const struct {
        const char* what;
        WORD wCommand;
        CELL from, want;
    } cases[] = {
        {"down past a locked cell", kCmdPosTableCellDown, {0, 1}, {2, 1}},
        {"down from a joined cell at the bottom stays", kCmdPosTableCellDown, {2, 1}, {2, 1}},
        {"down in a plain column", kCmdPosTableCellDown, {1, 0}, {2, 0}},
        {"down from the last row stays", kCmdPosTableCellDown, {3, 0}, {3, 0}},
        {"up past a locked cell", kCmdPosTableCellUp, {2, 1}, {0, 1}},
        {"up from the first row stays", kCmdPosTableCellUp, {0, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table(2, rows);
        GoTo(c.from);
        EXPECT_EQ(Send(c.wCommand), 0);
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(Here(), c.want);
    }
}

TEST_F(TablePos, TheGoalColumnHoldsAcrossVerticalMovesOnly)
{
    Grid(3, 2);
    GoTo({0, 1});
    EXPECT_EQ(Send(kCmdPosTableCellDown), 0);
    EXPECT_EQ(Here(), (CELL{1, 1}));
    // A horizontal move frees the goal: the next vertical move takes the new column.
    EXPECT_EQ(Send(kCmdPosTableRowBeg), 0);
    EXPECT_EQ(Send(kCmdPosTableCellDown), 0);
    EXPECT_EQ(Here(), (CELL{2, 0}));
    EXPECT_EQ(Send(kCmdPosTableCellUp), 0);
    EXPECT_EQ(Here(), (CELL{1, 0}));
}

// ---- Jumps between tables and the options ------------------------------------------------------

TEST_F(TablePos, NextAndPreviousTable)
{
    // Where the insertion point starts: in a table's cell (row, column), a number of characters
    // into its text.
    const struct {
        const char* what;
        WORD wCommand;
        int iTable;              // the table (1 or 2) the insertion point starts in
        CELL from;
        DWORD dwInto;            // characters into the cell's text
        const char* want;        // the two characters after the insertion point afterwards
        CELL wantCell;
    } cases[] = {
        {"next from the first table", kCmdTablePosNextTable, 1, {1, 1}, 1, "p0", {0, 0}},
        {"next from the last table stays", kCmdTablePosNextTable, 2, {0, 1}, 0, "q0", {0, 1}},
        {"previous from a cell's start", kCmdTablePosPreviousTable, 2, {1, 0}, 0, "a0", {0, 0}},
        {"previous from another cell's start", kCmdTablePosPreviousTable, 2, {0, 1}, 0, "a0", {0, 0}},
        {"previous from inside a cell's text", kCmdTablePosPreviousTable, 2, {1, 1}, 1, "p0", {0, 0}},
        {"previous from the first table's start stays", kCmdTablePosPreviousTable, 1, {1, 0}, 0, "a1", {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TwoTables();
        for (int i = 0; i < c.iTable; ++i)
            EXPECT_EQ(Send(kCmdTablePosNextTable), 0);
        ASSERT_EQ(Next2(), c.iTable == 1 ? "a0" : "p0");
        GoTo(c.from);
        FormatTo(EngTextCursorOffset() + c.dwInto);
        EXPECT_EQ(Send(c.wCommand), 0);
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(Next2(), c.want);
        EXPECT_EQ(Here(), c.wantCell);
    }
    // From the text between the tables either way.
    for (const auto& [wCommand, want] : {std::pair{kCmdTablePosNextTable, "p0"}, std::pair{kCmdTablePosPreviousTable, "a0"}}) {
        SCOPED_TRACE(want);
        TwoTables();
        // Formatting writes the first table's break data, so the text is stepped through.
        for (int i = 0; i < 400 && Next2() != "mi"; ++i)
            (void)FmtCodeAdvance();
        ASSERT_EQ(Next2(), "mi");
        ASSERT_FALSE(TblInTable());
        EXPECT_EQ(Send(wCommand), 0);
        EXPECT_EQ(Next2(), want);
    }
}

TEST_F(TablePos, TheRowAndLockOptionsSteerTab)
{
    const BYTES lockedB1 = Cat({B(0xC5), Ch("a0"), B(0xC6), Ch("b0"), B(0xC5), Ch("a1"), LongCell(kLocked), Ch("b1")});
    const struct {
        const char* what;
        WORD wOption;
        LONG lState;
        CELL want;               // after Tab from a1; (-1, -1) outside the table
        const char* wantCells;
    } cases[] = {
        {"no automatic row: Tab leaves", kCmdTableInsertAutoRow, 0, {-1, -1}, "/a0,b0/a1,b1"},
        {"automatic rows: Tab adds one", kCmdTableInsertAutoRow, 1, {2, 0}, "/a0,b0/a1,b1/,"},
        {"locks disabled: Tab stops on b1", kCmdTableDisableCellLocks, 1, {1, 1}, "/a0,b0/a1,b1"},
        {"locks enabled", kCmdTableDisableCellLocks, 0, {2, 0}, "/a0,b0/a1,b1/,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The table starts with the opposite setting.
        const BYTE bStart = c.wOption == kCmdTableInsertAutoRow ? (c.lState == 0 ? 0 : kTblOptNoAutoRow)
                                                                 : (c.lState == 1 ? 0 : kTblOptLocksOff);
        Table(2, lockedB1, bStart);
        GoTo({1, 0});
        EXPECT_EQ(Send(c.wOption, {c.lState}), 0);
        EXPECT_EQ(Send(kCmdPosTableTopCellNext), 0);
        EXPECT_EQ(Cells(), c.wantCells);
        if (c.want.first < 0) {
            EXPECT_FALSE(TblInTable());
            EXPECT_EQ(Next2(), "z");
        } else {
            EXPECT_EQ(Here(), c.want);
        }
    }
}

}  // namespace tblpos_test

namespace tblpos_test {

TEST_F(TablePos, SkipToNextCellStandsAtTheNextCellsStart)
{
    const struct {
        const char* what;
        CELL from;
        DWORD dwInto;
        int iWant;
        const char* want;        // the two characters after the insertion point
    } cases[] = {
        {"from a cell's start", {0, 0}, 0, 0, "b0"},
        {"from inside its text", {0, 0}, 1, 0, "b0"},
        {"from a row's last cell", {0, 1}, 1, 0, "a1"},
        {"from the table's last cell: out of the table", {1, 1}, 2, 0, "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(2, 2);
        GoTo(c.from);
        FormatTo(EngTextCursorOffset() + c.dwInto);
        EXPECT_EQ(TblSkipToNextCell(), c.iWant);
        EXPECT_EQ(Next2(), c.want);
    }
    // Outside a table nothing moves.
    Grid(1, 1);
    (void)TblForwardOutOfTable();
    const DWORD dwAfter = EngTextCursorOffset();
    EXPECT_EQ(TblSkipToNextCell(), 1);
    EXPECT_EQ(EngTextCursorOffset(), dwAfter);
}

TEST_F(TablePos, TheCharacterMovesPassCoveredAndLockedCellsWhole)
{
    const struct {
        const char* what;
        BYTES rows;
        CELL from;               // the insertion point starts at this cell's start
        BYTE bTableFlags;
        CELL want;               // the cell Left lands in
    } cases[] = {
        {"a plain cell: the end of the cell before", Cat({B(0xC5), Ch("a0"), B(0xC6), Ch("b0"), B(0xC6), Ch("c0")}), {0, 2}, 0, {0, 1}},
        {"a locked cell is passed", Cat({B(0xC5), Ch("a0"), LongCell(kLocked), Ch("b0"), B(0xC6), Ch("c0")}), {0, 2}, 0, {0, 0}},
        {"a locked cell with locks disabled is not", Cat({B(0xC5), Ch("a0"), LongCell(kLocked), Ch("b0"), B(0xC6), Ch("c0")}), {0, 2},
         kTblOptLocksOff, {0, 1}},
        {"a position covered by a join is passed",
         Cat({B(0xC5), Ch("a0"), LongCell(Owner(2)), Ch("b0"), B(0xC6), Ch("c0"), B(0xC5), Ch("a1"), LongCell(kCovered), B(0xC6), Ch("c1")}),
         {1, 2}, 0, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table(3, c.rows, c.bTableFlags);
        GoTo(c.from);
        EXPECT_EQ(MoveLeft(nullptr), 0);
        EXPECT_EQ(Here(), c.want);
    }
}

}  // namespace tblpos_test

namespace tblpos_test {

// A proofing check of a cell selection runs from its first cell to the start of the cell after its
// last (TblSkipToNextCell): the range-end code stands there.
TEST_F(TablePos, AProofingRangeOfSelectedCellsEndsAtTheCellAfterTheLast)
{
    const BYTES kRangeEnd = V(0xE2, 0x03, 0, {1, 0x78, 0x56, 0x34, 0x12});
    const struct {
        const char* what;
        CELL last;               // the selection runs from a0 to this cell
        const char* after;       // the cell text that follows the range-end code
    } cases[] = {
        {"a row: the next row's first cell", {0, 1}, "a1"},
        {"one cell: the next cell", {0, 0}, "b0"},
        {"the table's last cell: after the table", {1, 1}, "z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(2, 2);
        GoTo(c.last);
        g_eng.doc.wSelection = 0x0100;
        g_fmt.iAnchorRow = 0;
        g_fmt.iAnchorColumn = 0;
        PRFCHECKJOB job{};
        job.dwKey = 0x12345678;
        job.fKeepSelection = 1;
        EXPECT_EQ(PrfSetCheckRange(&job, kPrfScopeSelection), 0);
        const BYTES t = Text();
        const auto at = std::search(t.begin(), t.end(), kRangeEnd.begin(), kRangeEnd.end());
        ASSERT_NE(at, t.end()) << "the range-end code is placed";
        std::string after;
        for (auto it = at + std::ptrdiff_t(kRangeEnd.size()); it != t.end() && after.size() < 2; ++it) {
            if ((*it >= 'a' && *it <= 'z') || (*it >= '0' && *it <= '9'))
                after += char(*it);
            else if (*it != 0xC5 && *it != 0xC6 && *it != 0xBF)
                break;
        }
        EXPECT_EQ(after, c.after);
        EXPECT_EQ(Here(), CELL(0, 0)) << "the check starts in the first selected cell";
        g_eng.doc.wSelection = 0;
    }
}

}  // namespace tblpos_test

namespace tblpos_test {

// The screen moves find the cell of the kept column at a height through the current row's cells
// and their extents.
TEST_F(TablePos, TheCurrentRowsCellsAndTheirExtents)
{
    Grid(2, 3);
    GoTo({0, 0});
    const std::vector<TBLROWCELL> first = TblCurrentRowCells();
    GoTo({1, 1});
    const DWORD dwHere = EngTextCursorOffset();
    const std::vector<TBLROWCELL> row = TblCurrentRowCells();
    EXPECT_EQ(EngTextCursorOffset(), dwHere) << "the insertion point does not move";
    ASSERT_EQ(row.size(), 3u);
    ASSERT_EQ(first.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(row[size_t(i)].iColumn, i);
        EXPECT_EQ(row[size_t(i)].cSpan, 1);
        EXPECT_LT(row[size_t(i)].yTop, row[size_t(i)].yBottom);
        EXPECT_EQ(row[size_t(i)].yTop, row[0].yTop) << "a row's cells start together";
        EXPECT_GE(row[size_t(i)].yTop, first[size_t(i)].yBottom) << "below the row above";
    }
    // In the kept column, the cell at a height within the row is that column's; above the row,
    // none of this row reaches up there.
    (void)TblRememberColumn();
    EXPECT_EQ(EdtTableColumnAtHeight(row[1].yTop), 1);
    EXPECT_EQ(EdtTableColumnAtHeight(row[1].yTop - 1), -1);
    EXPECT_EQ(Here(), CELL(1, 1));
    (void)TblForwardOutOfTable();
    EXPECT_TRUE(TblCurrentRowCells().empty()) << "none outside a table";
}

}  // namespace tblpos_test

namespace tblpos_test {

// The screen moves in a table come back into it: down from the first row past the table's end
// ends in its last row, up from the text after it in the table again.
TEST_F(TablePos, TheScreenMovesStayInTheTable)
{
    VIEWSTATE view{};
    view.lVisibleWidth = 12000;
    view.lVisibleHeight = 20000;   // the screen reaches past the table
    g_dsp.pView = &view;
    Grid(3, 2);
    GoTo({0, 1});
    EXPECT_EQ(Send(kCmdPosTableScreenDown), 0);
    EXPECT_TRUE(TblInTable());
    // The general move alone goes past the table's end from here (the screen reaches past it).
    EXPECT_EQ(TblCurrentRow(), 2) << "the last row: back into the table";
    const CELL down = Here();
    EXPECT_EQ(Send(kCmdPosTableScreenUp), 0);
    EXPECT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), 0) << "the first row: up past the table's top and back";
    EXPECT_NE(Here(), down);
    // Outside a table nothing moves.
    (void)TblForwardOutOfTable();
    const DWORD dwAfter = EngTextCursorOffset();
    EXPECT_EQ(Send(kCmdPosTableScreenDown), 0);
    EXPECT_EQ(EngTextCursorOffset(), dwAfter);
    g_dsp.pView = nullptr;
}

}  // namespace tblpos_test

namespace tblpos_test {

// Screen right and left go along the row to the last cell whose start the window still shows.
TEST_F(TablePos, ScreenRightAndLeftStopAtTheWindowsEdges)
{
    VIEWSTATE view{};
    view.lVisibleHeight = 20000;
    g_dsp.pView = &view;
    Grid(2, 4);
    // Where each cell of row 1 starts.
    std::vector<LONG> x;
    for (WORD c = 0; c < 4; ++c) {
        GoTo({1, c});
        x.push_back(FmtCursorX());
    }
    ASSERT_LT(x[0], x[1]);
    ASSERT_LT(x[2], x[3]);
    // The right edge between the third and the fourth cell's start.
    view.lLeftPos = 0;
    view.lVisibleWidth = (x[2] + x[3]) / 2;
    GoTo({1, 0});
    EXPECT_EQ(Send(kCmdPosTableScreenRight), 0);
    EXPECT_EQ(Here(), CELL(1, 2));
    EXPECT_EQ(Send(kCmdPosTableScreenRight), 0);
    EXPECT_EQ(Here(), CELL(1, 2)) << "the fourth cell starts beyond the window";
    // The left edge between the first and the second cell's start.
    view.lLeftPos = (x[0] + x[1]) / 2;
    view.lVisibleWidth = 100000;
    GoTo({1, 3});
    EXPECT_EQ(Send(kCmdPosTableScreenLeft), 0);
    EXPECT_EQ(Here(), CELL(1, 1));
    view.lLeftPos = 0;
    EXPECT_EQ(Send(kCmdPosTableScreenLeft), 0);
    EXPECT_EQ(Here(), CELL(1, 0));
    EXPECT_EQ(Send(kCmdPosTableScreenRight), 0);
    EXPECT_EQ(Here(), CELL(1, 3)) << "a wide window: the row's last cell";
    g_dsp.pView = nullptr;
}

}  // namespace tblpos_test
