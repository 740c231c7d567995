// symbolseams.cpp: the stand-in of the SGML layer's symbol dialog.
#include "sgml/symbolseams.h"

#include "engine/seamlog.h"

SGCSYMBOLSEAMS g_sgcSymbolSeams;

// SEAM: records the call; see symbolseams.h.
int SgcSymbolDialog(HWND /*hDocWnd*/)
{
    EngSeamRecord("SgcSymbolDialog");
    return g_sgcSymbolSeams.nAnswer;
}
