// seams.cpp: the frame windows' records and routines that other code asks for: the current
// document window and the words of its record, whether a window is a document frame; and
// stand-ins for what is not built yet. SEAM: the linked document's busy word, the
// resource hook, the tools, the pending operations and the floating tool window answer from
// g_frmSeams; the full frame layer asks the assistant panel and the tool registry.
#include "frame/seams.h"

#include "engine/seamlog.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/docchildren.h"
#include "frame/docframe.h"
#include "frame/docwndrecord.h"
#include "frame/zoomseams.h"
#include "objects/shellseams.h"
#include "platform/win/winuser.h"

FRMSEAMS g_frmSeams{};

namespace {
// The record of the current document window; null while there is none.
DOCWNDINFO* s_pCurDocWndInfo = nullptr;
}  // namespace

DOCWNDINFO* FrmCurDocWndInfo() { return s_pCurDocWndInfo; }
void FrmSetCurDocWndInfo(DOCWNDINFO* pInfo) { s_pCurDocWndInfo = pInfo; }
FRMPENDINGOP FrmPendingOperation(HWND /*hWnd*/) { return g_frmSeams.pendingOp; }
// The MDI client names the frame it destroys (FrmDestroyingDocWnd).
BOOL FrmDocWndDestroying() { return FrmDestroyingDocWnd() != nullptr ? TRUE : FALSE; }

HWND FrmCurDocWnd()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->frameWnd : nullptr;
}

DWORD FrmDocWndDesignMode()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->switchLock : 0;
}

WORD FrmDocWndInPlace()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->inPlace : 0;
}
BOOL FrmExitLocked() { return MacServerFlagWord() != 0 ? TRUE : FALSE; }
WORD FrmDocWndPaneKind()
{
    const HWND hFrame = FrmCurDocWnd();
    const HWND hFocus = GetFocus();
    if (hFocus == nullptr || !FrmIsDocFrame(hFrame))
        return 0;
    const HWND hReveal = FrmWndExtra(hFrame)->hRevealPane;
    if (hReveal != nullptr && IsWindow(hReveal) && (hFocus == hReveal || IsChild(hReveal, hFocus)))
        return kFrmPaneRevealCodes;
    return 0;
}
BOOL FrmDocWndIsSpecial() { return FrmIsSpecialDocument(FrmCurDocWndInfo()); }

void FrmTableCornerState(BOOL fOn)
{
    EngSeamRecord("FrmTableCornerState", fOn);
    g_frmSeams.fTableCorner = fOn;
}
BOOL FrmDocWndHasPanes()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr && pInfo->facingPages != nullptr;
}


BOOL FrmResourceHookLoaded() { return g_frmSeams.fResourceHook; }
WORD FrmLinkedDocBusy() { return g_frmSeams.wLinkedDocBusy; }

BOOL FrmIsDocFrame(HWND hWnd)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return FALSE;
    return DYNAMIC_DOWNCAST(CDocFrame, CWnd::FromHandlePermanent(hWnd)) != nullptr ? TRUE : FALSE;
}

BOOL FrmToolAvailable(WORD wNumber)
{
    for (WORD w : g_frmSeams.awTools) {
        if (w != 0 && w == wNumber)
            return TRUE;
    }
    return FALSE;
}


void FrmNotifyAppSink(HWND /*hWnd*/, LONG lValue)
{
    EngSeamRecord("FrmNotifyAppSink", lValue);
}

// SEAM: see seams.h.

// SEAM: see seams.h.
HWND FrmFloatingToolWnd(RECT* prc)
{
    if (prc != nullptr)
        *prc = g_frmSeams.hFloatingTool != nullptr ? g_frmSeams.rcFloatingTool : RECT{};
    return g_frmSeams.hFloatingTool;
}

BOOL FrmEditedBoxInCurrentDoc() { return g_frmSeams.fEditedBoxInCurrentDoc; }

BOOL FrmIsAppToolWnd(HWND hWnd)
{
    return hWnd != nullptr && (hWnd == g_frmSeams.ahAppToolWnds[0] || hWnd == g_frmSeams.ahAppToolWnds[1]);
}

// SEAM: see seams.h.
void FrmUpdateFloatingTool() { EngSeamRecord("FrmUpdateFloatingTool"); }

void FrmRefreshLanguageBox()
{
    (void)DspRefreshStatusBox(kStatusBoxLanguage);
}
