// frmseams.cpp: stand-ins of frame services. Each records its call.
#include "frame/frmseams.h"

#include "engine/seamlog.h"
#include "core/token.h"
#include "core/tokdispatch.h"

TOKEXTHANDLER g_pfnTokExternalHandler = nullptr;
HWND g_hFrmSeamDocWnd = nullptr;

// SEAM: calls the hook directly; the frame will pack the token for the automation layer.
int TokForwardToHandler(CQMToken* pToken)
{
    if (g_pfnTokExternalHandler == nullptr)
        return kTokNotHandledHere;
    return g_pfnTokExternalHandler(pToken);
}

// SEAM: answers the test's window; the frame will answer its active document window.
HWND FrmCurrentDocWnd()
{
    return g_hFrmSeamDocWnd;
}

// SEAM: records the call; the bar controls will be refreshed.
void FrmUpdateBarControls(int nWhich)
{
    EngSeamRecord("FrmUpdateBarControls", nWhich);
}

// SEAM: records the call; the cell selection will end.
void FrmEndSelection()
{
    EngSeamRecord("FrmEndSelection");
}

// SEAM: records the call; the deferred frame update will run.
void FrmEndDeferredUpdate()
{
    EngSeamRecord("FrmEndDeferredUpdate");
}

// SEAM: records the kind; the application bar's box will be redrawn.
void DspRefreshStatusBox(int nKind)
{
    EngSeamRecord("DspRefreshStatusBox", nKind);
}

// SEAM: records the call; the view and ruler will be redrawn.
void FrmRefreshViewAndRuler()
{
    EngSeamRecord("FrmRefreshViewAndRuler");
}

// SEAM: records the call; the off-screen buffer will be freed.
void FrmReleaseOffscreenBuffer()
{
    EngSeamRecord("FrmReleaseOffscreenBuffer");
}
