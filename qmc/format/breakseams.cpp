// breakseams.cpp: stand-ins for the table transitions, cell limits and border values.
#include "format/breakseams.h"

#include "engine/seamlog.h"

FMTBREAKSEAMS g_fmtBreakSeams{};

// SEAM: see breakseams.h.
void FmtCellTransition() { EngSeamRecord("FmtCellTransition"); }
// SEAM: see breakseams.h.
void FmtRowTransition() { EngSeamRecord("FmtRowTransition"); }
// SEAM: see breakseams.h.
void FmtTableEndTransition() { EngSeamRecord("FmtTableEndTransition"); }

// SEAM: see breakseams.h.
void FmtCellLimits(WORD* pwLeft, WORD* pwRight)
{
    EngSeamRecord("FmtCellLimits");
    *pwLeft = g_fmtBreakSeams.wCellLeft;
    *pwRight = g_fmtBreakSeams.wCellRight;
}

// SEAM: see breakseams.h.
int FmtCellSkewFactor(double* pdFactor)
{
    EngSeamRecord("FmtCellSkewFactor");
    *pdFactor = g_fmtBreakSeams.dSkewFactor;
    return g_fmtBreakSeams.fCellSkewed;
}

// SEAM: see breakseams.h.
void FmtBorderInsetValues(FMTBORDERINSETS* pOut)
{
    EngSeamRecord("FmtBorderInsetValues");
    *pOut = g_fmtBreakSeams.insets;
}
