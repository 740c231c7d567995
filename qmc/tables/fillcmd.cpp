// fillcmd.cpp: the table fill commands (see fillcmd.h).
#include "tables/fillcmd.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "display/wndservices.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/fill.h"
#include "tables/editedcell.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"

int TableAutoFill(CQMToken* pToken)
{
    if (!TblInTable())
        return 0;
    TblCommitEditedCell();
    TBLCELLRANGE r{};
    (void)TblGetSelectedCellRange(&r);
    // The selection ends; the insertion point stays in its cell (the window is redrawn whole).
    (void)pToken;
    g_eng.doc.wSelection = 0;
    if (CalcFillSelection(WORD(r.iFirstRow), WORD(r.iFirstCol), WORD(r.iLastRow), WORD(r.iLastCol)) == kCalcFillNothing)
        return 0;
    const TBLNOTEHOLD hold;
    TblRecalculateTable();
    // The filled texts and numbers are written into their cells.
    const WORD wTable = TblCurrentTableNumber();
    const WORD awLow[4] = {g_eng.doc.bDocNumber, wTable, 0, 0};
    const WORD awHigh[4] = {g_eng.doc.bDocNumber, wTable, kCalcLast, kCalcLast};
    TblWriteBackResults(awLow, awHigh, kCalcTextChanged);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

int TableDataFill(CQMToken* /*pToken*/)
{
    CmdBeginWaitCursor();
    CQMToken t(kCmdTableAutoFill);
    const int n = t.Send();
    CmdEndWaitCursor();
    return n;
}
