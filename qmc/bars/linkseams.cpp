// linkseams.cpp: the bars' customisation refresh.
#include "bars/linkseams.h"

#include "engine/seamlog.h"
#include "frame/appbar/appbar.h"
#include "frame/featbar/bararea.h"
#include "platform/win/winuser.h"

// SEAM: records the call; the bars will reload their customisation from the settings.
void BarRefreshCustomization(int nWhen)
{
    EngSeamRecord("BarRefreshCustomization", nWhen);
}


HWND BarAppBarWindow()
{
    return g_frmAppBar.hWnd;
}

HWND BarFeatureBarControl(int nIndex)
{
    const HWND hArea = FrmCurrentBarArea();
    if (hArea == nullptr || nIndex < 0)
        return nullptr;
    HWND h = GetWindow(hArea, GW_CHILD);
    for (int i = 0; h != nullptr && i < nIndex; ++i)
        h = GetWindow(h, GW_HWNDNEXT);
    return h;
}
