// rulerhelp.cpp: the ruler's help balloon, and the table indicators' class procedure.
#include "commands/rulerhelp.h"

#include "display/dspstate.h"
#include "display/viewstate.h"
#include "docwnd/balloons.h"
#include "docwnd/contextmenu.h"
#include "platform/win/winuser.h"

namespace {

// The window that owns the balloon: the current document window (its key and press handlers
// already take its prompts away), else the ruler window itself.
HWND RulerHelpOwner(HWND hWnd)
{
    const VIEWSTATE* pView = g_dsp.pView;
    return pView != nullptr && pView->hWnd != nullptr && IsWindow(pView->hWnd) ? pView->hWnd : hWnd;
}

}  // namespace

void FrmShowRulerHelp(HWND hWnd, int nPart)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return;
    if (nPart != kRulerHelpFrame && nPart != kRulerHelpDocTabBar)
        nPart = kRulerHelpScale;
    HWND hOwner = RulerHelpOwner(hWnd);
    RECT rc{};
    GetClientRect(hWnd, &rc);
    MapWindowPoints(hWnd, hOwner, reinterpret_cast<POINT*>(&rc), 2);
    VWPROMPT prompt{};
    prompt.nString = kRulerHelpFirstString + nPart;
    prompt.rcItem = rc;   // the balloon stands below the window's bottom-left corner
    (void)VwShowPrompt(hOwner, &prompt, 0, 0);
}

void FrmHideRulerHelp()
{
    if (HWND hOwner = RulerHelpOwner(nullptr); hOwner != nullptr)
        (void)VwShowPrompt(hOwner, nullptr, kVwPromptRemove, 0);
}

LRESULT CALLBACK FrmRowColClassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The indicators stand for the current window's table: their menu is that table's, owned by
    // the current view, whose commands then run as they do from the view's own menu.
    if (uMsg == WM_RBUTTONUP && (wParam & MK_LBUTTON) == 0) {
        const VIEWSTATE* pView = g_dsp.pView;
        if (pView != nullptr && pView->hWnd != nullptr) {
            POINT pt{static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam))};
            ClientToScreen(hWnd, &pt);
            (void)VwTableContextMenu(pView->hWnd, pt);
            return 0;
        }
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
