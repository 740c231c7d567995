// cellcheck_test.cpp: the cell lock's check state read from the codes of the cell at the
// insertion point, which stays where it is.
#include "tables/tabletest.h"

#include "bars/checkstate.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "tables/fmtcmds.h"
#include "tables/tblpos.h"

namespace {

class CellLockCheck : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        m_pSavedDoc = g_eng.pDocCur;
        if (g_eng.pDocCur == nullptr)
            g_eng.pDocCur = &m_doc;
        BeginSmallTable(2, 3);
    }
    void TearDown() override
    {
        g_eng.pDocCur = m_pSavedDoc;
        TableTextTest::TearDown();
    }
    static void Lock(WORD wRow, WORD wColumn)
    {
        ASSERT_EQ(TblGotoCell(wRow, wColumn), 0);
        CQMToken lock(kCmdTableCellLock);
        ASSERT_NE(lock.SetParamCount(1), 0);
        lock.SetParamInteger(0, 1);
        ASSERT_EQ(TableCellLock(&lock), 0);
        TblCloseEditGroup(0x200);
    }

private:
    DOCSTATE m_doc{};
    DOCSTATE* m_pSavedDoc = nullptr;
};

TEST_F(CellLockCheck, TheLockedCellAloneIsCheckedAndTheInsertionPointStays)
{
    Lock(1, 1);
    struct ROW {
        const char* name;
        WORD wRow, wColumn;
        DWORD dwExpected;
    } rows[] = {
        {"the locked cell", 1, 1, 0x10000000u},
        {"the cell before it", 1, 0, 0x01000000u},
        {"the cell above it", 0, 1, 0x01000000u},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        const DWORD dwAt = EngTextCursorOffset();
        EXPECT_EQ(BarQueryCommandCheckNumber(kCmdTableCellLockToggle), r.dwExpected);
        EXPECT_EQ(EngTextCursorOffset(), dwAt) << "the question moves nothing";
        EXPECT_EQ(TblCurrentRow(), r.wRow);
        EXPECT_EQ(TblCurrentColumn(), r.wColumn);
    }
    // Outside the table the item shows no mark.
    g_eng.doc.bTableState = 0;
    EXPECT_EQ(BarQueryCommandCheckNumber(kCmdTableCellLockToggle), 0x01000000u);
}

}  // namespace
