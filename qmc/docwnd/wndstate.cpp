// wndstate.cpp: the document windows' shared state.
#include "docwnd/wndstate.h"

#include "display/viewstate.h"
#include "frame/paneseams.h"
#include "frame/seams.h"

VWWNDSTATE g_vwWnd{.fIdleEnabled = TRUE};

VIEWSTATE* VwActiveView()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->view : nullptr;
}

VIEWSTATE* VwWindowView(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    return pInfo != nullptr ? pInfo->view : nullptr;
}

void VwWndStateReset()
{
    g_vwWnd = VWWNDSTATE{.fIdleEnabled = TRUE};
}
