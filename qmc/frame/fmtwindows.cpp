// fmtwindows.cpp: the shared window routines of the frame and its bars.
#include "frame/fmtwindows.h"

#include "engine/enghooks.h"
#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "display/viewstate.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/doclayout.h"
#include "frame/seams.h"
#include "platform/afx/frame.h"
#include "platform/afx/winthread.h"
#include "frame/paneseams.h"
#include "frame/frmseams.h"
#include "platform/win/winuser.h"

// Window plumbing shared by the frame and its bars: subclassing, focus, painting, layout and
// notifications. The subclassing routines work on this one list, whose kept procedure
// FmtSharedWndProc calls for each window it serves. The other routines stand apart from it and act
// on the window records, the engine's current document or the application object, and those that
// change such state for a call put it back before they return.
FMTSUBCLASSLIST g_fmtSubclass;

int FmtSubclassWindow(const char* pszName, HWND hWnd)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return 0;
    std::string strName = pszName != nullptr ? pszName : "";
    if (strName.size() > kFmtSubclassNameMax)
        strName.resize(kFmtSubclassNameMax);
    g_fmtSubclass.windows.push_back({hWnd, kFmtSubclassKind, std::move(strName), 1});
    // A window subclassed twice can hand back FmtSharedWndProc itself. Keeping that as the
    // original would make the procedure call itself without end, so the test below refuses it.
    const LONG_PTR pfnOld = SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FmtSharedWndProc));
    // Windows of several classes share one kept procedure: the first one replaced.
    if (g_fmtSubclass.pfnOriginal == 0 && pfnOld != reinterpret_cast<LONG_PTR>(&FmtSharedWndProc))
        g_fmtSubclass.pfnOriginal = pfnOld;
    return 1;
}

LRESULT CALLBACK FmtSharedWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Nothing is kept until the first replacement has returned, nor after a reset; messages get
    // default handling then.
    if (g_fmtSubclass.pfnOriginal == 0)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return CallWindowProcA(reinterpret_cast<WNDPROC>(g_fmtSubclass.pfnOriginal), hWnd, uMsg, wParam, lParam);
}

void FmtSubclassReset()
{
    // Clears the records only; window procedures already replaced stay as they are.
    g_fmtSubclass = FMTSUBCLASSLIST{};
}

HWND FmtOnFrameSetFocus(HWND hFrame)
{
    HWND hTarget = nullptr;
    // Focus goes to the first live candidate: the modeless dialog's focus item, the dialog itself,
    // the window's pane, then the frame. With a dialog open the pane is not considered.
    if (g_hFrmModelessDlg != nullptr && IsWindow(g_hFrmModelessDlg)) {
        hTarget = GetDlgItem(g_hFrmModelessDlg, kFmtModelessFocusItem);
        if (hTarget == nullptr)
            hTarget = g_hFrmModelessDlg;
    } else {
        const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
        if (pInfo != nullptr && pInfo->paneWnd != nullptr && IsWindow(pInfo->paneWnd))
            hTarget = pInfo->paneWnd;
    }
    if (hTarget == nullptr)
        hTarget = hFrame;
    SetFocus(hTarget);
    return hTarget;
}

void FmtPaintAndUpdate(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    if (pView->hWnd != nullptr && IsWindow(pView->hWnd)) {
        // This pair draws nothing; it validates the update region so that Windows stops sending
        // WM_PAINT. The drawing comes from DspUpdateDisplay below.
        PAINTSTRUCT ps{};
        BeginPaint(pView->hWnd, &ps);
        EndPaint(pView->hWnd, &ps);
    }
    if (pView == EngCurrentView() && pView->hDoc == nullptr)
        return;
    DOCSTATE* hPrev = g_eng.hDocCurrent;
    const bool fSwitch = pView->hDoc != nullptr && pView->hDoc != hPrev;
    // The display update works on the engine's current document, so the view's own is selected for
    // the call and the previous one put back afterwards.
    if (fSwitch)
        EngSelectDocument(pView->hDoc);
    // Of the pending flags only kRedrawReposition survives, joined by kRedrawWhole.
    g_eng.redraw.flags = static_cast<DSPREDRAWFLAGS>((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
    DspUpdateDisplay();
    if (fSwitch)
        EngSelectDocument(hPrev);
}

int FmtPostResizeOrLayout(HWND hWnd, BOOL fNotify)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return 0;
    CFrameWnd* pFrame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd));
    const HWND hCur = FrmCurDocWnd();
    // A maximised window's size follows the main frame's menu bar and caption changes, which are
    // still under way; a running or pending layout of the frame would be run over by a second one.
    const bool fDefer = pFrame != nullptr &&
                        ((hCur != nullptr && IsWindow(hCur) && IsZoomed(hCur)) || g_nFrmLayoutDepth > 0 ||
                         pFrame->IsLayoutPending());
    // A window that is not a permanently mapped CFrameWnd is laid out at once, so pFrame is never
    // null past this branch.
    if (!fDefer) {
        (void)FrmLayoutDocWindow(hWnd);
        return 0;
    }
    pFrame->DelayRecalcLayout(fNotify);
    // MFC frames carry out a delayed layout when they handle this message; posting it lets the
    // current work finish first.
    PostMessageA(hWnd, WM_IDLEUPDATECMDUI, static_cast<WPARAM>(fNotify), 0);
    return 1;
}

void* FmtSetContainer(HWND hWnd, void* pContainer)
{
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo == nullptr || pInfo->binding == nullptr)
        return nullptr;
    // Null comes back both when there is no record or binding and when no container was set.
    // Neither container is released here.
    void* pOld = pInfo->binding->inPlaceContainer;
    pInfo->binding->inPlaceContainer = pContainer;
    return pOld;
}

BARTABLE* g_pBarTable = nullptr;

void FmtSetBarPointers(BARTABLE* pBarBlock)
{
    g_pBarTable = pBarBlock;
}

IFmtAppObject* g_pFmtAppObject = nullptr;

BOOL FmtNotifyAppObject(HWND hFrame, BOOL fSlot7)
{
    IFmtAppObject* pObj = g_pFmtAppObject;
    if (pObj == nullptr)
        return TRUE;
    // A callback that leads back here gets FALSE instead of starting a nested notification; the
    // flag stays set until the last callback has returned.
    if (pObj->m_fInNotification)
        return FALSE;
    pObj->m_fInNotification = TRUE;
    RECT rcBorder{};
    const BOOL fBorder = pObj->BorderInUse() && hFrame != nullptr && GetClientRect(hFrame, &rcBorder);
    pObj->NotifyBorder(fBorder ? &rcBorder : nullptr);
    if (fSlot7 && pObj->OwnFlag()) {
        // Redrawing is off while Slot7 runs, so the frame does not paint intermediate states.
        SendMessageA(hFrame, WM_SETREDRAW, FALSE, 0);
        pObj->Slot7();
        SendMessageA(hFrame, WM_SETREDRAW, TRUE, 0);
    }
    pObj->m_fInNotification = FALSE;
    return TRUE;
}
