// doctablestate_test.cpp: the decoded table at a document's insertion point kept while another
// document is current: it comes back once, for its own document only, and a released document's
// is gone.
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/fmtstaterec.h"
#include "format/breaks/tblstate.h"
#include "tables/doctablestate.h"
#include "tables/tablerecord.h"

#include <gtest/gtest.h>

namespace {

// A table state told apart by n: the cell (n, n + 1) of a table at 100 n with n + 2 columns.
void DtsPlant(int n)
{
    g_fmt.lTablePos = 100 * n;
    g_fmt.iCellRow = n;
    g_fmt.iCellColumn = n + 1;
    g_fmt.cTableColumns = n + 2;
    g_fmtTbl.packetIds[0] = WORD(n + 7);
    g_fmtTbl.columnDefs[1].width = WORD(1000 + n);
    g_tblLayout.skewAngles[0] = WORD(n + 3);
}

// Which planted state is in force (-1: none of them).
int DtsPlanted()
{
    const int n = g_fmt.iCellRow;
    const bool fWhole = g_fmt.lTablePos == 100 * n && g_fmt.iCellColumn == n + 1 && g_fmt.cTableColumns == n + 2 &&
                        g_fmtTbl.packetIds[0] == WORD(n + 7) && g_fmtTbl.columnDefs[1].width == WORD(1000 + n) &&
                        g_tblLayout.skewAngles[0] == WORD(n + 3);
    return fWhole ? n : -1;
}

TEST(DocTableState, EachDocumentHasItsOwnTableBackOnceAndAReleasedOnesIsGone)
{
    const FMTTABLESTATE savedTable = g_fmtTbl;
    const TBLLAYOUT savedLayout = g_tblLayout;
    DOCSTATE first{}, second{};
    const DOCSTATE* hFirst = &first;
    const DOCSTATE* hSecond = &second;

    DtsPlant(1);
    TblDocumentTableState(hFirst, kEngTableStateKeep);
    DtsPlant(2);
    TblDocumentTableState(hSecond, kEngTableStateKeep);
    DtsPlant(5);   // what a third document left
    TblDocumentTableState(hFirst, kEngTableStateTake);
    EXPECT_EQ(DtsPlanted(), 1) << "the first document's table, not the last one kept";
    DtsPlant(5);
    TblDocumentTableState(hFirst, kEngTableStateTake);
    EXPECT_EQ(DtsPlanted(), 5) << "taken once: a second take changes nothing";
    TblDocumentTableState(hSecond, kEngTableStateForget);
    TblDocumentTableState(hSecond, kEngTableStateTake);
    EXPECT_EQ(DtsPlanted(), 5) << "a released document's table is gone";
    TblDocumentTableState(nullptr, kEngTableStateTake);
    EXPECT_EQ(DtsPlanted(), 5);

    g_fmtTbl = savedTable;
    g_tblLayout = savedLayout;
    g_fmt.lTablePos = kFmtTablePosUnset;
    g_fmt.iCellRow = g_fmt.iCellColumn = -1;
    g_fmt.cTableColumns = 0;
}

}  // namespace
