// seams.cpp: stand-ins for the bars' records and state whose own work is not built yet.
// SEAM: every answer comes from g_barSeams. The full bars keep the focus word in each BARINFO
// record as their controls gain and lose the focus, and load their lists on first use.
#include "bars/seams.h"

#include "platform/win/winuser.h"

BARSEAMS g_barSeams{};

WORD BarFocusWord(int i) { return i >= 0 && i < kBarFocusBars ? g_barSeams.awFocus[i] : 0; }

BOOL BarAnyHasFocus()
{
    for (int i = 0; i < kBarFocusBars; ++i) {
        if (BarFocusWord(i) != 0)
            return TRUE;
    }
    return FALSE;
}

BOOL BarButtonBarExists() { return g_barSeams.fButtonBar; }
BOOL BarPowerBarCustomising() { return g_barSeams.fPowerBarCustomising; }
BOOL BarOutlineListLoaded() { return g_barSeams.fOutlineListLoaded; }
BOOL BarLineToolsLoaded() { return g_barSeams.fLineToolsLoaded; }
BOOL BarPopupOpen() { return g_barSeams.fPopupOpen; }

// SEAM: the progress bar will draw its share of a long operation; until then it is a plain
// window.
LRESULT CALLBACK BarProgressWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

bool g_fBarMenuLibraryFails = false;

// SEAM: see seams.h.
BOOL BarMenuLibraryInit()
{
    return g_fBarMenuLibraryFails ? FALSE : TRUE;
}
