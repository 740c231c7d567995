// insseams.cpp: what the style and outline layer hears of code insertion (stand-ins).
#include "codes/insseams.h"

#include "engine/seamlog.h"

// SEAM: see insseams.h.
void StyNotifyCodeInserted(WORD wCode)
{
    EngSeamRecord("StyNotifyCodeInserted", wCode);
}

// SEAM: see insseams.h.
BOOL RvcCodeMayBeCollected(WORD wCode)
{
    EngSeamRecord("RvcCodeMayBeCollected", wCode);
    return TRUE;
}
