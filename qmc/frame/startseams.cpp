// startseams.cpp: recording stand-ins for the frame pieces that the end of start-up calls.
#include "frame/startseams.h"

#include "docwnd/seams.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

FRMSTARTSEAMS g_frmStartSeams;

// SEAM: the frame work will finish each document window (its bars and panes); the stand-in
// records the call. Start-up made its own engine document current after the first window's,
// so the current window's document is made current again: what the user types goes to the
// document on the screen.
void FrmFinishDocWindows()
{
    EngSeamRecord("FrmFinishDocWindows");
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->view == nullptr || pInfo->view->hDoc == nullptr)
        return;
    if (pInfo->view->hDoc != g_eng.hDocCurrent)
        VwSelectWindowDocument(pInfo->frameWnd, pInfo->view->hDoc);
}

// SEAM: answers whether the stand-in made the window's extras.
BOOL FrmHasFrameExtras(HWND hWnd)
{
    return hWnd != nullptr && g_frmStartSeams.hExtrasFor == hWnd;
}

// SEAM: the frame work will make the window's rulers and scroll extras; the stand-in records the
// window.
void FrmCreateFrameExtras(HWND hWnd)
{
    EngSeamRecord("FrmCreateFrameExtras");
    g_frmStartSeams.hExtrasFor = hWnd;
}

// SEAM: the frame work will look the bar up in the window's feature-bar stack; without that
// stack no feature bar is open.
BOOL FrmFindFeatureBar(HWND /*hWnd*/, int /*nBarId*/)
{
    return FALSE;
}
