// cellcheck_test.cpp: the check states of the cell lock and the header row, read from the codes
// of the cell and row at the insertion point, which stays where it is.
#include "tables/tabletest.h"

#include "bars/checkstate.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "tables/fmtcmds.h"
#include "tables/tblpos.h"
#include "tables/tblrows.h"

namespace {

// Builds a 3 by 3 table, locks one cell and marks one header row through the table commands, then
// asks for both check states from cells in and around them. Lock and Header move the insertion
// point, so the test places it again before it asks. Set-up lends the engine an empty document
// only when it has none.
class CellLockCheck : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        m_pSavedDoc = g_eng.pDocCur;
        if (g_eng.pDocCur == nullptr)
            g_eng.pDocCur = &m_doc;
        BeginSmallTable(3, 3);
    }
    void TearDown() override
    {
        // Put back while the fixture still exists: m_doc is a member, and the engine would
        // otherwise keep a pointer to a dead object.
        g_eng.pDocCur = m_pSavedDoc;
        TableTextTest::TearDown();
    }
    // A failed ASSERT leaves only this helper; the calling test runs on with the failure recorded.
    static void Lock(WORD wRow, WORD wColumn)
    {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        CQMToken lock(kCmdTableCellLock);
        ASSERT_NE(lock.SetParamCount(1), 0);
        lock.SetParamInteger(0, 1);
        ASSERT_EQ(TableCellLock(&lock), 0);
        TblCloseEditGroup(0x200);
    }

    static void Header(WORD wRow)
    {
        ASSERT_EQ(TblGotoCell(wRow, 0), 0);
        CQMToken tok(kCmdTableHeader);
        ASSERT_NE(tok.SetParamCount(1), 0);
        tok.SetParamInteger(0, 1);
        ASSERT_EQ(TableHeader(&tok), 0);
        TblApplyPendingRowAttrs();
    }

private:
    DOCSTATE m_doc{};
    DOCSTATE* m_pSavedDoc = nullptr;
};

TEST_F(CellLockCheck, TheLockedCellAndTheHeaderRowAloneAreCheckedAndTheInsertionPointStays)
{
    Lock(1, 1);
    Header(0);
    struct ROW {
        const char* name;
        WORD wRow, wColumn;
        DWORD dwLock, dwHeader;
    } rows[] = {
        {"the locked cell", 1, 1, 0x10000000u, 0x01000000u},
        {"the cell before it", 1, 0, 0x01000000u, 0x01000000u},
        {"the header row's first cell", 0, 0, 0x01000000u, 0x10000000u},
        {"the header row's last cell, above the lock", 0, 2, 0x01000000u, 0x10000000u},
        {"the last row", 2, 2, 0x01000000u, 0x01000000u},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        // Taken after the move and before both questions, so either one shifting the insertion
        // point shows.
        const DWORD dwAt = EngTextCursorOffset();
        EXPECT_EQ(BarQueryCommandCheckNumber(kCmdTableCellLockToggle), r.dwLock);
        EXPECT_EQ(BarQueryCommandCheckNumber(kCmdTableHeaderRowToggle), r.dwHeader);
        EXPECT_EQ(EngTextCursorOffset(), dwAt) << "the questions move nothing";
        EXPECT_EQ(TblCurrentRow(), r.wRow);
        EXPECT_EQ(TblCurrentColumn(), r.wColumn);
    }
    // Over a cell selection the questions leave the selection and its end where they were.
    SelectCells(1, 1, 0, 2);
    // The selection runs from the locked cell (1, 1) to (0, 2). The answers are those of its end:
    // the header is checked, and the lock is not, although the anchor cell has it.
    const DWORD dwEnd = EngTextCursorOffset();
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdTableHeaderRowToggle), 0x10000000u);
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdTableCellLockToggle), 0x01000000u);
    EXPECT_EQ(EngTextCursorOffset(), dwEnd);
    EXPECT_EQ(g_eng.doc.wSelection, 0x0100);
    EXPECT_EQ(g_fmt.iAnchorRow, 1);
    EXPECT_EQ(g_fmt.iAnchorColumn, 1);
    g_eng.doc.wSelection = 0;
    // Outside the table the items show no mark.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    // The insertion point is in the header row, which was checked above, so only the cleared table
    // state can take the mark away.
    g_eng.doc.bTableState = 0;
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdTableCellLockToggle), 0x01000000u);
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdTableHeaderRowToggle), 0x01000000u);
}

}  // namespace
