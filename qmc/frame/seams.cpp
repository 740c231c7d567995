// seams.cpp: stand-ins for the frame windows' records and routines whose own work is not built
// yet. SEAM: every answer but the exit lock comes from g_frmSeams; the words of the current window come from
// the DOCWNDINFO it points at. The full frame layer keeps the current document window's record, tests a window's class against the document frame's run-time
// class, and asks the assistant panel and the tool registry.
#include "frame/seams.h"

#include "engine/seamlog.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/docwndrecord.h"
#include "objects/shellseams.h"

FRMSEAMS g_frmSeams{};

DOCWNDINFO* FrmCurDocWndInfo() { return g_frmSeams.pCurInfo; }
void FrmSetCurDocWndInfo(DOCWNDINFO* pInfo) { g_frmSeams.pCurInfo = pInfo; }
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
WORD FrmDocWndPaneKind() { return g_frmSeams.wPaneKind; }
BOOL FrmDocWndIsSpecial() { return g_frmSeams.fSpecial; }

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
    if (hWnd == nullptr)
        return FALSE;
    for (HWND h : g_frmSeams.ahDocFrames) {
        if (h == hWnd)
            return TRUE;
    }
    return FALSE;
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
