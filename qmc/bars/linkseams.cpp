// linkseams.cpp: the bars' customisation refresh.
#include "bars/linkseams.h"

#include "engine/seamlog.h"
#include "frame/appbar/appbar.h"

// SEAM: records the call; the bars will reload their customisation from the settings.
void BarRefreshCustomization(int nWhen)
{
    EngSeamRecord("BarRefreshCustomization", nWhen);
}

BARLINKSEAMS g_barLinkSeams{};

HWND BarAppBarWindow()
{
    return g_frmAppBar.hWnd;
}

// SEAM: the bars will answer from the shown feature bar; the stand-in answers what the test set.
HWND BarFeatureBarControl(int nIndex)
{
    if (nIndex < 0 || nIndex >= kBarSeamFeatureControls)
        return nullptr;
    return g_barLinkSeams.ahFeatureControls[nIndex];
}
