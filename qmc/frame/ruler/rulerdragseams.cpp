// rulerdragseams.cpp: stand-ins for the tab bar's drag.
#include "frame/ruler/rulerdragseams.h"

#include "engine/seamlog.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

FRMRULERDRAGSEAMS g_frmRulerDragSeams{};

namespace {
// The tab bar's drag timer.
constexpr UINT_PTR kRulerTabDragTimer = 9999;
}  // namespace

// SEAM: see rulerdragseams.h.
void FrmTakeTabSnapshot(HWND /*hTabBar*/) { EngSeamRecord("FrmTakeTabSnapshot"); }

// SEAM: see rulerdragseams.h.
BOOL FrmTabBarCancelDrag()
{
    const HWND hBar = g_frmRulerDragSeams.hTabBarDrag;
    if (hBar == nullptr)
        return FALSE;
    g_frmRulerDragSeams.hTabBarDrag = nullptr;
    if (GetCapture() == hBar)
        ReleaseCapture();
    KillTimer(hBar, kRulerTabDragTimer);
    if (const DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr && pInfo->paneWnd != nullptr)
        SetFocus(pInfo->paneWnd);
    EngSeamRecord("FrmTabBarCancelDrag");
    return TRUE;
}
