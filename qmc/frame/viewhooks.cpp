// viewhooks.cpp: the update deferral's close and the application bar's idle refresh.
#include "frame/viewhooks.h"

#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "frame/appbar/appbar.h"
#include "frame/appbar/statusarea.h"
#include "platform/win/winuser.h"

int FrmEndDeferredUpdate(BOOL fRun)
{
    const WORD wWas = g_eng.cUpdateDefer;
    if (wWas != 0)
        --g_eng.cUpdateDefer;
    // Nested levels only count down: the deferred steps run once, when the outermost closes.
    if (wWas != 1 || !fRun)
        return 0;
    FmtGotoSavedMark();
    return FmtRefreshAtCursor(0);
}

BOOL FrmAppBarIdleRefresh()
{
    const FRMAPPBAR& bar = g_frmAppBar;
    if (bar.pfnPaintCallback != nullptr)
        return FALSE;
    if (bar.hWnd == nullptr || !IsWindowVisible(bar.hWnd))
        return FALSE;
    if (bar.pStatusArea == nullptr)
        return FALSE;
    bar.pStatusArea->RefreshAll(TRUE);
    return TRUE;
}
