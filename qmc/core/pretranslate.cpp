// pretranslate.cpp: CQMApp::PreTranslateMessage and AppPreTranslateKeys, the first look at each
// message the loop takes.
#include "core/pretranslate.h"

#include "bars/featprev/featprev.h"
#include "bars/controls/popoutwnd.h"
#include "bars/barrefresh.h"
#include "bars/docbuttons.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/mainloop.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/21/loopseams.h"
#include "engine/windowglue.h"
#include "frame/accel.h"
#include "frame/seams.h"
#include "objects/loopseams.h"
#include "objects/vbaseams.h"
#include "platform/afx/wnd.h"
#include "platform/maker/dbm/dbmfilter.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/vba/vbakit.h"
#include "platform/win/dialog.h"

// Gives a series of takers the first look at each message; a TRUE answer means the message is
// dealt with and nobody later sees it. CQMApp::PreTranslateMessage asks the macro host's
// component, the document window, the host window's filter, then either the dialog editor's filter
// or AppPreTranslateKeys, and the framework last. AppPreTranslateKeys runs its own chain of
// filters before the accelerators, so a key that a dialog or palette wants does not become a
// command.
UINT (*g_pfnAppMapVirtualKey)(UINT uCode, UINT uMapType) = MapVirtualKeyA;

namespace {

constexpr char kPropOriginalWndProc[] = "OriginalWindowProc";

// Delivers the message here and answers TRUE, which keeps the loop from dispatching it a second
// time.
BOOL AppDispatchNow(MSG* pMsg)
{
    TranslateMessage(pMsg);
    DispatchMessageA(pMsg);
    return TRUE;
}

bool AppKeyDown(int nVirtKey)
{
    return (GetKeyState(nVirtKey) & 0x8000) != 0;
}

// The filters that may take a message whole, in the order they get it.
BOOL AppOfferToFilters(MSG* pMsg)
{
    if (g_pFeaturePreview != nullptr && (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing) != 0 &&
        BarPreviewFilter(pMsg))
        return TRUE;
    if (QmidBarDropListKey(pMsg))
        return TRUE;
    if (DBMIsDialogMessage(pMsg))
        return TRUE;
    if (const HWND hPop = BarPopOutPalette();
        hPop != nullptr && pMsg->hwnd != nullptr && (pMsg->hwnd == hPop || IsChild(hPop, pMsg->hwnd)))
        return AppDispatchNow(pMsg);
    // A control another component subclassed keeps its keys from the accelerators.
    if (pMsg->message == WM_KEYDOWN) {
        if (const HWND hFocus = GetFocus(); hFocus != nullptr && GetPropA(hFocus, kPropOriginalWndProc) != nullptr)
            return AppDispatchNow(pMsg);
    }
    if (g_hDlgFindReplace != nullptr && IsWindow(g_hDlgFindReplace) && IsDialogMessageA(g_hDlgFindReplace, pMsg))
        return TRUE;
    // The list ends at the first null entry; a dialog without a window is passed over and does not
    // end the search.
    for (size_t i = 0; CWnd* pDlg = DlgModelessAt(i); ++i) {
        if (pDlg->GetSafeHwnd() != nullptr && pDlg->IsDialogMessage(pMsg))
            return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL AppPreTranslateKeys(MSG* pMsg)
{
    if (g_fAppStartupUnfinished || DBMIsBusy())
        return FALSE;
    // Set before the filters run, so messages they take count too. A key press leaves the flag
    // alone; only the release clears it.
    if (pMsg->message == WM_KEYUP)
        g_appLoop.fMouseInput = FALSE;
    else if (pMsg->message >= WM_MOUSEFIRST && pMsg->message <= kAppMouseInputLast)
        g_appLoop.fMouseInput = TRUE;
    if (AppOfferToFilters(pMsg))
        return TRUE;
    // Tested after the filters: modeless dialogs still get their messages while a modal dialog is
    // open, and only the accelerators are withheld.
    if (BarInDragDropList(pMsg->hwnd) || g_nDlgModalDepth > 0)
        return FALSE;
    // On layouts where the minus key makes another character, the plain key types it; only
    // with a modifier is it the accelerator's.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_OEM_MINUS &&
        g_pfnAppMapVirtualKey(VK_OEM_MINUS, MAPVK_VK_TO_CHAR) != '-') {
        // Caps Lock counts by its toggle bit 0x0001, the other keys by being held down.
        const bool bModified = AppKeyDown(VK_SHIFT) || AppKeyDown(VK_CONTROL) || AppKeyDown(VK_MENU) ||
                               (GetKeyState(VK_CAPITAL) & 0x0001) != 0;
        if (!bModified)
            return FALSE;
    }
    return FrmTranslateAccelerator(pMsg);
}

BOOL CQMApp::PreTranslateMessage(MSG* pMsg)
{
    if (IVbaLoopComponent* pLoop = m_vbaHost.pLoop; pLoop != nullptr && pLoop->PreTranslate(pMsg))
        return TRUE;
    // Arrow keys during list navigation go straight to their window, as does everything while
    // fPreTranslate is off; only the host's component sees them first.
    const bool bArrowThrough = m_vbaLoop.fListNavigation && pMsg->message == WM_KEYDOWN &&
                               (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN);
    if (bArrowThrough || !m_vbaLoop.fPreTranslate)
        return AppDispatchNow(pMsg);
    if (const HWND hDoc = FrmCurDocWnd(); hDoc != nullptr && EngDftPreTranslate(hDoc, pMsg))
        return TRUE;
    if (const HWND hHost = m_vbaLoop.hWndHost; hHost != nullptr && GetActiveWindow() == hHost && ObjVbaHostFilter(pMsg))
        return TRUE;
    // While the dialog editor runs, AppPreTranslateKeys is not called, so neither the accelerators
    // nor the mouse-input tracking run.
    if (g_objLoopSeams.fDlgEditorRuns) {
        if (MacDlgEditorFilter(pMsg))
            return TRUE;
    } else if (AppPreTranslateKeys(pMsg)) {
        return TRUE;
    }
    return CWinApp::PreTranslateMessage(pMsg);
}
