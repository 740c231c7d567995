// viewhooks.cpp: the update deferral's close, the caret a drawing hid, and the application bar's
// idle refresh.
#include "frame/viewhooks.h"

#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "frame/appbar/appbar.h"
#include "frame/appbar/statusarea.h"
#include "platform/win/caret.h"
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

void FrmShowPendingCaret()
{
    const BYTE b = g_vwWnd.bDrawCaret;
    g_vwWnd.bDrawCaret = 0;
    if ((b & (kVwDrawCaretHidden | kVwDrawCaretOverlap)) == 0 || (b & kVwDrawCaretBlinkOn) != 0)
        return;
    const VIEWSTATE* pView = g_vw.pDrawView;
    if (pView != nullptr && pView->hWnd != nullptr)
        ShowCaret(pView->hWnd);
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
