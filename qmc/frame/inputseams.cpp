// inputseams.cpp: the stand-ins for the frame's input switch and modal loop (see inputseams.h).
#include "frame/inputseams.h"

#include "engine/seamlog.h"

FRMMODALSEAMS g_frmModalSeams{};

namespace {

bool g_fModalEnded = false;
int g_nModalResult = 0;

}  // namespace

// SEAM: see inputseams.h.
void FrmEnableInput(BOOL fEnable)
{
    EngSeamRecord("FrmEnableInput", fEnable);
}

// SEAM: see inputseams.h.
int FrmRunModalLoop()
{
    EngSeamRecord("FrmRunModalLoop");
    g_fModalEnded = false;
    while (!g_fModalEnded) {
        if (g_frmModalSeams.pfnRound == nullptr || !g_frmModalSeams.pfnRound())
            return -1;
    }
    g_fModalEnded = false;
    return g_nModalResult;
}

// SEAM: see inputseams.h.
void FrmEndModalLoop(int nResult)
{
    EngSeamRecord("FrmEndModalLoop", nResult);
    g_fModalEnded = true;
    g_nModalResult = nResult;
}
