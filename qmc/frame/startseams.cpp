// startseams.cpp: recording stand-ins for the frame pieces that the end of start-up calls.
#include "frame/startseams.h"

#include "engine/seamlog.h"

FRMSTARTSEAMS g_frmStartSeams;

// SEAM: the frame work will finish each document window (its bars and panes); the stand-in
// records the call.
void FrmFinishDocWindows()
{
    EngSeamRecord("FrmFinishDocWindows");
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
