// featurebarseams.cpp: stand-ins for the frame's feature bars.
// SEAM: the frame will make each bar's window from its template and route its buttons; the
// stand-in keeps the open bars and their callbacks.
#include "frame/featurebarseams.h"

#include "engine/seamlog.h"

#include <algorithm>
#include <vector>

BOOL g_fFrmSeamBarFails = FALSE;

namespace {

struct FRMOPENBAR {
    int nBarId;
    FRMBARCALLBACK pfnCallback;
};

std::vector<FRMOPENBAR>& FrmOpenBars()
{
    static std::vector<FRMOPENBAR> s_bars;
    return s_bars;
}

FRMOPENBAR* FrmFindOpenBar(int nBarId)
{
    auto& bars = FrmOpenBars();
    auto it = std::find_if(bars.begin(), bars.end(), [nBarId](const FRMOPENBAR& b) { return b.nBarId == nBarId; });
    return it != bars.end() ? &*it : nullptr;
}

}  // namespace

BOOL FrmShowFeatureBar(HINSTANCE /*hResources*/, int nBarId, FRMBARCALLBACK pfnCallback, UINT /*uTemplate*/)
{
    EngSeamRecord("FrmShowFeatureBar", nBarId);
    if (g_fFrmSeamBarFails)
        return FALSE;
    if (FRMOPENBAR* pBar = FrmFindOpenBar(nBarId)) {
        pBar->pfnCallback = pfnCallback;
        return TRUE;
    }
    FrmOpenBars().push_back(FRMOPENBAR{nBarId, pfnCallback});
    return TRUE;
}

void FrmCloseFeatureBar(int nBarId)
{
    EngSeamRecord("FrmCloseFeatureBar", nBarId);
    FRMOPENBAR* pBar = FrmFindOpenBar(nBarId);
    if (pBar == nullptr)
        return;
    const FRMBARCALLBACK pfn = pBar->pfnCallback;
    auto& bars = FrmOpenBars();
    bars.erase(bars.begin() + (pBar - bars.data()));
    if (pfn != nullptr)
        (void)pfn(nBarId, kFrmBarNotifyClose, 0);
}

BOOL FrmFeatureBarOpen(int nBarId)
{
    return FrmFindOpenBar(nBarId) != nullptr;
}

int FrmSeamPressBarButton(int nBarId, UINT uButton)
{
    FRMOPENBAR* pBar = FrmFindOpenBar(nBarId);
    if (pBar == nullptr || pBar->pfnCallback == nullptr)
        return -1;
    return pBar->pfnCallback(nBarId, kFrmBarNotifyButton, uButton);
}
