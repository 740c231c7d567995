// featurebarseams.cpp: the stand-in of the command-owned feature bars.
#include "frame/featurebarseams.h"

#include "engine/seamlog.h"

FRMBARSEAMS g_frmBarSeams{};

// SEAM: see featurebarseams.h.
BOOL FrmShowFeatureBar(int nBarId, FRMFEATUREBARPROC pfnCallback, UINT uTemplate)
{
    EngSeamRecord("FrmShowFeatureBar", nBarId);
    if (g_frmBarSeams.fShowFails)
        return FALSE;
    g_frmBarSeams.nShownBar = nBarId;
    g_frmBarSeams.uTemplate = uTemplate;
    g_frmBarSeams.pfnCallback = pfnCallback;
    return TRUE;
}

// SEAM: see featurebarseams.h.
void FrmCloseFeatureBar(int nBarId)
{
    EngSeamRecord("FrmCloseFeatureBar", nBarId);
    if (g_frmBarSeams.nShownBar != nBarId)
        return;
    const FRMFEATUREBARPROC pfn = g_frmBarSeams.pfnCallback;
    g_frmBarSeams.nShownBar = 0;
    g_frmBarSeams.pfnCallback = nullptr;
    if (pfn != nullptr)
        pfn(kFrmBarNotifyClose, 0);
}
