// linkseams.cpp: the bar windows the help assistant asks for.
#include "bars/linkseams.h"

#include "frame/appbar/appbar.h"
#include "frame/featbar/bararea.h"
#include "platform/win/winuser.h"

HWND BarAppBarWindow()
{
    return g_frmAppBar.hWnd;
}

HWND BarFeatureBarControl(int nIndex)
{
    const HWND hArea = FrmCurrentBarArea();
    // Without the sign test, a negative index would skip the loop and return the first child.
    if (hArea == nullptr || nIndex < 0)
        return nullptr;
    HWND h = GetWindow(hArea, GW_CHILD);
    // Index 2 steps twice, to the third child; an index past the last child ends with h null.
    for (int i = 0; h != nullptr && i < nIndex; ++i)
        h = GetWindow(h, GW_HWNDNEXT);
    return h;
}
