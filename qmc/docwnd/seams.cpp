// seams.cpp: stand-ins for the current view record's words whose own work is not built yet.
// SEAM: the answers come from g_vwSeams; the full routines read the reveal-codes byte and the
// view mode word of the current VIEWSTATE.
#include "docwnd/seams.h"

VWSEAMS g_vwSeams{};

BYTE VwRevealCodesShown() { return g_vwSeams.bRevealCodes; }
WORD VwViewMode() { return g_vwSeams.wViewMode; }
WORD VwViewFlags() { return g_vwSeams.wViewFlags; }
