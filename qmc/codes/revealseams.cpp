// revealseams.cpp: stand-in for the reveal-codes pane's refresh.
#include "codes/revealseams.h"

#include "engine/seamlog.h"
#include "frame/paneseams.h"
#include "platform/win/win32.h"

// SEAM: records the call; the reveal-codes pane will redraw the codes around the cursor.
void StyRevealCodesRefresh()
{
    EngSeamRecord("StyRevealCodesRefresh");
}

// SEAM: the reveal-codes work hides its pane and lays the document pane out over its room; the
// stand-in records the call.
void RvcHideRevealCodes(HWND /*hWnd*/)
{
    EngSeamRecord("RvcHideRevealCodes");
}

// SEAM: the reveal-codes work makes the panes' shared DC, fonts, brushes and pens from the
// "Font Face", "Font Size" and colour settings; the stand-in records the call, with 1 when it
// was asked for the desktop window.
void RvcCreateDisplayResources(HWND hWnd)
{
    EngSeamRecord("RvcCreateDisplayResources", hWnd == GetDesktopWindow() ? 1 : 0);
}

HWND g_hRvcLastUpdated = nullptr;

// SEAM: see revealseams.h.
RCWSTATE* RvcPaneRecord(HWND hFrame)
{
    if (hFrame == nullptr)
        return nullptr;
    const FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame);
    if (pExtra == nullptr || pExtra->hRevealPane == nullptr)
        return nullptr;
    return reinterpret_cast<RCWSTATE*>(GetWindowLongPtrA(pExtra->hRevealPane, GWLP_USERDATA));
}

// SEAM: see revealseams.h.
void RvcUpdateWindow(HWND hFrame)
{
    EngSeamRecord("RvcUpdateWindow");
    g_hRvcLastUpdated = hFrame;
}

RVCFONTSEAMS g_rvcFontSeams{};

// SEAM: see revealseams.h.
BOOL RvcWindowSizeRecord(HWND /*hWnd*/, SIZE* pSize)
{
    if (!g_rvcFontSeams.fHasSize || pSize == nullptr)
        return FALSE;
    *pSize = g_rvcFontSeams.size;
    return TRUE;
}

// SEAM: see revealseams.h.
void RvcRefreshCodeDescriptions(HWND /*hWnd*/)
{
    EngSeamRecord("RvcRefreshCodeDescriptions");
}
