// rulerhelpseams.cpp: stand-ins of the ruler's help balloon and the indicators' class procedure.
#include "commands/rulerhelpseams.h"

#include "engine/seamlog.h"
#include "platform/win/winuser.h"

// SEAM: see rulerhelpseams.h.
void FrmShowRulerHelp()
{
    EngSeamRecord("FrmShowRulerHelp");
}

// SEAM: see rulerhelpseams.h.
LRESULT CALLBACK FrmRowColClassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_RBUTTONUP && (wParam & MK_LBUTTON) == 0)
        EngSeamRecord("FrmRowColClassProc.menu");
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}
