// cellattrseams.cpp: stand-ins of the table cell attribute services.
#include "tables/cellattrseams.h"

#include "engine/seamlog.h"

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
