// viewhooks.cpp: the update deferral's close, the pane document's synchronisation and the
// application bar's idle refresh.
#include "frame/viewhooks.h"

#include "core/lineedit.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/appbar/appbar.h"
#include "frame/appbar/statusarea.h"
#include "platform/win/winuser.h"

// These hooks share no state with each other, only engine and bar globals. Closing a deferral
// counts one level down, and the outermost close runs the held formatting work. The pane
// synchronisation borrows the engine's current document and hands it back. The idle refresh
// reaches the status area only after its guards pass.
int FrmEndDeferredUpdate(BOOL fRun)
{
    // The count before the decrement decides: 2 drops to 1 and answers 0, 1 drops to 0 and goes on
    // to the steps if fRun is set, and 0 is left alone.
    const WORD wWas = g_eng.cUpdateDefer;
    if (wWas != 0)
        --g_eng.cUpdateDefer;
    // Nested levels only count down: the deferred steps run once, when the outermost closes.
    if (wWas != 1 || !fRun)
        return 0;
    FmtGotoSavedMark();
    return FmtRefreshAtCursor(0);
}

void FrmSyncPaneDocument(BOOL fFirstPass)
{
    const VIEWSTATE* view = g_vw.pDrawView;
    if (view == nullptr || view->hWnd == nullptr || view->hWnd == kVwReducedWindow || !IsWindow(view->hWnd))
        return;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(view->hWnd);
    if (pInfo == nullptr || pInfo->paneTracking == 0)
        return;
    DOCSTATE* hPane = g_eng.hPaneDoc;
    if ((g_eng.wPaneDisplayFlags & kEngPaneDocShown) == 0 || hPane == nullptr)
        return;
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    const bool fSubDocEdited = hPrevious != nullptr && hPrevious != g_eng.hDocActive;
    if (fFirstPass && fSubDocEdited && hPane == hPrevious)
        return;
    if (hPane != hPrevious && EngSelectDocument(hPane) == nullptr)
        return;
    (void)FrmUpdatePaneState();
    g_eng.wPaneDisplayFlags |= kEngPaneDocSynced;
    g_eng.fPaneUpdated = 1;
    // Selecting the pane document displaced the caller's current one, so that is put back; with no
    // previous document the pane document stays current.
    if (hPane != hPrevious && hPrevious != nullptr)
        (void)EngSelectDocument(hPrevious);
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
