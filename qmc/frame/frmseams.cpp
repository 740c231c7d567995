// frmseams.cpp: stand-ins of frame services. Each records its call.
#include "frame/frmseams.h"

#include "display/screen/dib.h"
#include "display/screen/pagepicture.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "core/token.h"
#include "core/tokdispatch.h"

HWND g_hFrmSeamDocWnd = nullptr;
HWND g_hFrmModelessDlg = nullptr;

// SEAM: answers the test's window; the frame will answer its active document window.
HWND FrmCurrentDocWnd()
{
    return g_hFrmSeamDocWnd;
}

// SEAM: records the call and releases the off-screen line DC with its bitmap (the DC null,
// offscreenBand 0 until DspCreateOffscreenDC makes them again) and the page picture; the
// frame's release will also drop the bars' own cached drawings.
void FrmReleaseOffscreenBuffer()
{
    EngSeamRecord("FrmReleaseOffscreenBuffer");
    DspReleaseOffscreenDC();
    if (g_eng.hdcOffscreen != nullptr) {
        if (g_eng.hOffscreenPrev != nullptr)
            SelectObject(g_eng.hdcOffscreen, g_eng.hOffscreenPrev);
        DeleteDC(g_eng.hdcOffscreen);
    }
    delete g_eng.pOffscreenDib;
    g_eng.pOffscreenDib = nullptr;
    g_eng.hOffscreenPrev = nullptr;
    g_eng.hdcOffscreen = nullptr;
    g_eng.offscreenBand = 0;
}
