// cellattrseams.cpp: stand-ins of the table cell attribute services.
#include "tables/cellattrseams.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "commands/moves.h"
#include "commands/selection.h"
#include "core/token.h"
#include "commands/selextend.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/codestep.h"

TBLCELLATTRSEAMS g_tblCellAttrSeams;

// SEAM: answers the test's record.
BOOL TblCursorCellAttrs(WORD* pwMask, WORD* pwFlags)
{
    *pwMask = g_tblCellAttrSeams.wAttrMask;
    *pwFlags = g_tblCellAttrSeams.wFlags;
    return g_tblCellAttrSeams.fInCell;
}

// SEAM: keeps the mask and flags in the test's record.
void TblWriteCursorCellAttrs(WORD wMask, WORD wFlags)
{
    EngSeamRecord("TblWriteCursorCellAttrs", wMask);
    g_tblCellAttrSeams.wAttrMask = wMask;
    g_tblCellAttrSeams.wFlags = wFlags;
    ++g_tblCellAttrSeams.cWrites;
}

// SEAM: answers the test's record.
BOOL TblSelectionIsCellText()
{
    return g_tblCellAttrSeams.fSelectionIsCellText;
}

// The hard return that ends a cell of the stand-in's text.
constexpr BYTE kTblStandInCellEnd = 0xCC;

// SEAM: see cellattrseams.h.
BOOL TblSelectCellText(int iColumn, int iRow)
{
    EngSeamRecord("TblSelectCellText", iColumn * 256 + iRow);
    const int iCell = iRow * g_tblCellAttrSeams.cColumns + iColumn;
    while (FmtCodeRetreat() != 0) {
    }
    for (int i = 0; i < iCell; ++i) {
        while (EngCodePeek() != 0 && EngCodePeek() != kTblStandInCellEnd)
            (void)FmtCodeAdvance();
        if (FmtCodeAdvance() == 0)
            return FALSE;
    }
    CQMToken off(kCmdSelectOff);
    CmdEndCommand(&off);
    EdtRefreshCursor();
    (void)EdtSelectOn(0, 1, 0, 0);
    while (EngCodePeek() != 0 && EngCodePeek() != kTblStandInCellEnd)
        (void)FmtCodeAdvance();
    EdtExtendSelection();
    EdtRefreshCursor();
    return TRUE;
}
