// idleseams.cpp: stand-ins for the idle loop's refresh requests.
#include "core/idleseams.h"

#include "engine/seamlog.h"

APPIDLEREQUESTS g_appIdleRequests{};

// SEAM: records the request; the idle job will redraw the application bar's boxes.
void AppRequestIdleAppBarBoxes()
{
    EngSeamRecord("AppRequestIdleAppBarBoxes");
    g_appIdleRequests.fAppBarBoxes = TRUE;
}

// SEAM: records the request; the idle job will refresh the menus' and toolbars' states.
void AppRequestIdleUiUpdate()
{
    EngSeamRecord("AppRequestIdleUiUpdate");
    g_appIdleRequests.fCommandStates = TRUE;
    g_appIdleRequests.fUiRefreshSuppressed = FALSE;
}

// SEAM: records the request; the idle job will refresh every command bar.
void AppRequestIdleBars()
{
    EngSeamRecord("AppRequestIdleBars");
    g_appIdleRequests.fBars = TRUE;
}
