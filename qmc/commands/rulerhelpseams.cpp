// rulerhelpseams.cpp: the stand-in of the ruler's help balloon, and the table indicators' class
// procedure.
#include "commands/rulerhelpseams.h"

#include "display/viewstate.h"
#include "docwnd/contextmenu.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

// SEAM: see rulerhelpseams.h.
void FrmShowRulerHelp()
{
    EngSeamRecord("FrmShowRulerHelp");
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
