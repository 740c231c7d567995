// seams.cpp: stand-ins for the proofing and find tools' state whose own work is not built yet.
// SEAM: the answers come from g_prfSeams; the full tools ask the proofing component's tool
// manager and keep the find text, code and flag.
#include "tools/seams.h"

#include "engine/seamlog.h"

PRFSEAMS g_prfSeams{};

BOOL PrfComponentPresent() { return g_prfSeams.fComponent; }

BOOL PrfToolState(int nState)
{
    const int nBit = nState == 255 ? 31 : nState;
    if (nBit < 0 || nBit > 31)
        return FALSE;
    return (g_prfSeams.dwToolStates >> nBit) & 1;
}

BOOL PrfFindIsSet() { return g_prfSeams.fFindText || g_prfSeams.fFindCode || g_prfSeams.fFindCodes; }

// SEAM: see seams.h.
BOOL PrfHasPendingWork() { return g_prfSeams.dwPendingWork != 0; }

// SEAM: see seams.h.
void PrfSetAsYouGoNeeded(int nNeeded)
{
    EngSeamRecord("PrfSetAsYouGoNeeded", nNeeded);
}

// SEAM: see seams.h.
void PrfClearAdapterMade()
{
    EngSeamRecord("PrfClearAdapterMade");
}

// SEAM: see seams.h.
void PrfClearWordSkipped()
{
    EngSeamRecord("PrfClearWordSkipped");
}
