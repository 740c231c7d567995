// barseams.cpp: stand-ins of the bars' notifications, the application's menu and the active document.
#include "bars/barseams.h"

#include "engine/seamlog.h"
#include "platform/maker/qmid/menugroups.h"

QMIDMENU* BarAppMenu() { return g_hQmidAppMenu; }


// SEAM: the bars place the window beside their area; the stand-in records the call.
void BarPlaceLinkedWindow(HWND /*hWnd*/)
{
    EngSeamRecord("BarPlaceLinkedWindow");
}
