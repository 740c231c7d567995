// seams.cpp: stand-ins for the frame windows' records and routines whose own work is not built
// yet. SEAM: every answer comes from g_frmSeams. The full frame layer reads the current
// document frame's DOCWNDINFO, tests a window's class against the document frame's run-time
// class, and asks the assistant panel and the tool registry.
#include "frame/seams.h"

FRMSEAMS g_frmSeams{};

HWND FrmCurDocWnd() { return g_frmSeams.hCurDocWnd; }
DWORD FrmDocWndDesignMode() { return g_frmSeams.hCurDocWnd != nullptr ? g_frmSeams.dwDesignMode : 0; }
WORD FrmDocWndInPlace() { return g_frmSeams.wInPlace; }
WORD FrmDocWndPaneKind() { return g_frmSeams.wPaneKind; }
BOOL FrmDocWndIsSpecial() { return g_frmSeams.fSpecial; }
BOOL FrmDocWndHasPanes() { return g_frmSeams.fHasPanes; }
BOOL FrmFeatureBarActive() { return g_frmSeams.fFeatureBar; }

BOOL FrmAssistantPanel(WORD* pwReady)
{
    if (!g_frmSeams.fAssistantExists)
        return FALSE;
    *pwReady = g_frmSeams.wAssistantReady;
    return TRUE;
}

BOOL FrmResourceHookLoaded() { return g_frmSeams.fResourceHook; }
BOOL FrmClosePending() { return g_frmSeams.fClosePending; }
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
