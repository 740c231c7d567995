// breakseams.cpp: stand-ins for the transitions and structure limits of a line start.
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
void FmtColumnTransition() { EngSeamRecord("FmtColumnTransition"); }
// SEAM: see breakseams.h.
void FmtPageTransition() { EngSeamRecord("FmtPageTransition"); }
// SEAM: see breakseams.h.
void FmtNoteHoldStep() { EngSeamRecord("FmtNoteHoldStep"); }
// SEAM: see breakseams.h.
void FmtPageAlign(int iMode) { EngSeamRecord("FmtPageAlign", iMode); }

// SEAM: see breakseams.h.
void FmtColumnLimits(WORD* pwLeft, WORD* pwRight)
{
    EngSeamRecord("FmtColumnLimits");
    *pwLeft = g_fmtBreakSeams.wColumnLeft;
    *pwRight = g_fmtBreakSeams.wColumnRight;
}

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
