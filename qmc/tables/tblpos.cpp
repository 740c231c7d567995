// tblpos.cpp: the table moves of the Tab key, built on the cell steps of the table state.
#include "tables/tblpos.h"

#include "cmdnumbers.h"
#include "commands/history.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/cmdseams.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"

namespace {

constexpr int kTpHistoryCursor = 64;       // EdtRecordCursorHistory: the insertion point
constexpr BYTE kTpNoAutoRow = 0x04;        // table options: no automatic row insertion
constexpr LONG kTpOneRow = 1;              // TableInsertRow: NumberOfRows 1,
constexpr LONG kTpAfter = 1;               // InsertPosition 1 (after the current row)

// TableInsertRow with one row after the current one.
void TpInsertRowBelow()
{
    CQMToken t(kCmdTableInsertRow);
    if (t.SetParamCount(2)) {
        t.SetParamInteger(0, kTpOneRow);
        t.SetParamInteger(1, kTpAfter);
    }
    (void)t.Send();
}

}  // namespace

void TblFinishMove()
{
    FmtRepeatUpdateFromHere();
    (void)FmtRefreshAtCursor(0);
}

int PosTableTopCellNext(CQMToken* /*pToken*/)
{
    EdtRecordCursorHistory(kTpHistoryCursor);
    const BYTE hLast = EngMarkSave();
    if (TblNextCell() == 0 && TblInTable()) {
        EngMarkFree(hLast);
        TblFinishMove();
        return 0;
    }
    // Past the last cell: a table without automatic rows is left; otherwise a row goes below the
    // last one and the move goes on into its first cell (the table's end when none was added).
    if ((g_fmtTbl.tableFlags & kTpNoAutoRow) != 0) {
        EngMarkFree(hLast);
        TblFinishMove();
        return 0;
    }
    EngMarkReturn(hLast);
    if (g_eng.doc.wSelection == 0) {
        TpInsertRowBelow();
        const BYTE hBack = EngMarkSave();
        if (TblNextCell() == 0 && TblInTable())
            EngMarkFree(hBack);
        else
            EngMarkReturn(hBack);
    }
    TblFinishMove();
    return 0;
}

int PosTableTopCellPrevious(CQMToken* /*pToken*/)
{
    EdtRecordCursorHistory(kTpHistoryCursor);
    // The first cell has none before it (the table's definition codes are no cell).
    if (TblCurrentRow() == 0 && TblCurrentColumn() == 0) {
        TblFinishMove();
        return 0;
    }
    const BYTE hHere = EngMarkSave();
    if (TblPrevCell() == 0 && TblInTable() && TblCurrentColumn() != kTblNoCell)
        EngMarkFree(hHere);
    else
        EngMarkReturn(hHere);
    TblFinishMove();
    return 0;
}
