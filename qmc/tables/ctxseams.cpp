// ctxseams.cpp: stand-ins for the table tools' feature bar and the table position.
#include "tables/ctxseams.h"

#include "engine/seamlog.h"

TBLPOSITIONSEAMS g_tblPositionSeams{};

// SEAM: see ctxseams.h.
void TblToolsBarRelease(WORD wTools, BOOL) { EngSeamRecord("TblToolsBarRelease", wTools); }

// SEAM: see ctxseams.h.
BOOL TblPositionQuery(DWORD* pdwPosition)
{
    *pdwPosition = g_tblPositionSeams.fInTable ? g_tblPositionSeams.dwPosition : 0;
    return g_tblPositionSeams.fInTable;
}

// SEAM: see ctxseams.h.
void TblPositionRestore(DWORD dwPosition) { EngSeamRecord("TblPositionRestore", LONG(dwPosition)); }
