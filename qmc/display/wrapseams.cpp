// wrapseams.cpp: the stand-in of the wrap-area list (see wrapseams.h).
#include "display/wrapseams.h"

#include "engine/seamlog.h"

DSPWRAPSEAMS g_dspWrapSeams{};

// SEAM: see wrapseams.h.
int DspAppendWrapEntries(WORD, const WORD*, const RECT16&, SHORT, const RECT16&, BYTE, BYTE bKind, BYTE, WORD)
{
    EngSeamRecord("DspAppendWrapEntries", bKind);
    return g_dspWrapSeams.iAnswer;
}
