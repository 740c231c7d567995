// wndstate.cpp: the document windows' shared state.
#include "docwnd/wndstate.h"

#include "display/viewstate.h"
#include "display/wndservices.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "frame/docwndinfo.h"

// Holds the document windows' one shared state record and small queries on it. The view lookups
// ask the window hooks instead and pass a missing record on as null.
VWWNDSTATE g_vwWnd{.fIdleEnabled = TRUE};

VIEWSTATE* VwActiveView()
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    return pInfo != nullptr ? pInfo->view : nullptr;
}

VIEWSTATE* VwWindowView(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd) : nullptr;
    return pInfo != nullptr ? pInfo->view : nullptr;
}

HDC VwCurrentDrawDC()
{
    return g_vwWnd.hdcCurrent;
}

BOOL VwDrawCaretShown()
{
    return g_vwWnd.fCaretExists && (g_vwWnd.bDrawCaret & kVwDrawCaretHidden) == 0;
}

void VwWndStateReset()
{
    // Fields not named become zero; keep this initialiser equal to the definition's.
    g_vwWnd = VWWNDSTATE{.fIdleEnabled = TRUE};
}
