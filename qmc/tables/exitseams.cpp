// exitseams.cpp: stand-in for the table layer's exit check.
#include "tables/exitseams.h"

#include "engine/seamlog.h"

TBLEXITSEAMS g_tblExitSeams;

// SEAM: see exitseams.h.
int TblSubstructureExitCheck()
{
    EngSeamRecord("TblSubstructureExitCheck");
    return g_tblExitSeams.iExitCheck;
}

// SEAM: see exitseams.h.
int TblSubDocExit(WORD wKind)
{
    EngSeamRecord("TblSubDocExit", wKind);
    return g_tblExitSeams.iSubDocExit;
}
