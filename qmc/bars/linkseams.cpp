// linkseams.cpp: the bars' customisation refresh.
#include "bars/linkseams.h"

#include "engine/seamlog.h"

// SEAM: records the call; the bars will reload their customisation from the settings.
void BarRefreshCustomization(int nWhen)
{
    EngSeamRecord("BarRefreshCustomization", nWhen);
}

BARLINKSEAMS g_barLinkSeams{};

// SEAM: the bars will answer from their bar table and the shown feature bar; the stand-ins
// answer what the test set.
HWND BarAppBarWindow()
{
    return g_barLinkSeams.hAppBar;
}

HWND BarFeatureBarControl(int nIndex)
{
    if (nIndex < 0 || nIndex >= kBarSeamFeatureControls)
        return nullptr;
    return g_barLinkSeams.ahFeatureControls[nIndex];
}
