// breakseams.cpp: the stand-in for the border values.
#include "format/breakseams.h"

#include "engine/seamlog.h"

FMTBREAKSEAMS g_fmtBreakSeams{};

// SEAM: see breakseams.h.
void FmtBorderInsetValues(FMTBORDERINSETS* pOut)
{
    EngSeamRecord("FmtBorderInsetValues");
    *pOut = g_fmtBreakSeams.insets;
}
