// tabseams.cpp: stand-ins for the neighbours of the tab and indent commands (see tabseams.h).
#include "commands/tabseams.h"

#include "engine/seamlog.h"

EDTTABSEAMS g_edtTabSeams;

BOOL VuvuvIvovevoQuickIndentSet(BOOL fOn)
{
    EngSeamRecord("VuvuvIvovevoQuickIndentSet", fOn);
    const BOOL fWas = g_edtTabSeams.fQuickIndent;
    g_edtTabSeams.fQuickIndent = fOn;
    return fWas;
}

int EdtTypeoverTabMove(int nDirection)
{
    EngSeamRecord("EdtTypeoverTabMove", nDirection);
    return g_edtTabSeams.iTypeoverMove;
}
