// varseams.cpp: stand-ins for the document state the application variables read.
// SEAM: every answer comes from g_engVarSeams.
#include "engine/varseams.h"

ENGVARSEAMS g_engVarSeams{};

std::string EngDocTemplateName() { return g_engVarSeams.strTemplateName; }
BYTE EngDocGenerateState() { return g_engVarSeams.bGenerateState; }

void EngSubdivisionCounts(WORD* pcAcross, WORD* pcDown)
{
    *pcAcross = g_engVarSeams.cAcross;
    *pcDown = g_engVarSeams.cDown;
}

WORD EngPairedStyleCount() { return g_engVarSeams.cPairedStyles; }
BYTE EngOutlineOption(int i) { return i == 0 || i == 1 ? g_engVarSeams.abOutlineOptions[i] : 0; }
BYTE EngCursorLineFlags() { return g_engVarSeams.bLineFlags; }
int EngFindPrevFlaggedEntry() { return g_engVarSeams.nPrevFlagged; }
