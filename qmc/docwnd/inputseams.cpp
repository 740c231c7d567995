// inputseams.cpp: stand-ins for the document window's input handlers and the pieces of later
// work: each records its call and does what the window needs meanwhile (the default handling).
#include "docwnd/docclientwnd.h"
#include "docwnd/inputseams.h"

#include "engine/seamlog.h"
#include "platform/win/winuser.h"

VWINPUTSEAMS g_vwInputSeams{};

// SEAM: records the message; the window's input work will handle it.
LRESULT CDocClientWnd::OnDropFiles(WPARAM wParam, LPARAM)
{
    EngSeamRecord("OnDropFiles", LONG(wParam));
    return Default();
}
