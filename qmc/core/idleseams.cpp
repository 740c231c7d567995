// idleseams.cpp: the requests that the idle jobs consume.
#include "core/idleseams.h"

#include "bars/barrefresh.h"

// Requests are flags, not counts: raising one twice before its job runs leaves a single request.
APPIDLEREQUESTS g_appIdleRequests{};

void AppRequestIdleAppBarBoxes()
{
    g_appIdleRequests.fAppBarBoxes = TRUE;
}

void AppRequestIdleUiUpdate(int /*nIgnored*/)
{
    g_appIdleRequests.fCommandStates = TRUE;
    g_appIdleRequests.fUiRefreshSuppressed = FALSE;
}

void AppRequestIdleBars()
{
    g_appIdleRequests.fBars = TRUE;
}

void AppNoteCursorMoved()
{
    AppRequestIdleAppBarBoxes();
    g_barPropUpdate.fChanged = TRUE;
    // Stays raised while the element list is closed, since job 7 takes it only with the list open.
    g_appIdleRequests.fCursorMoved = TRUE;
    g_appIdleRequests.fTablePosition = TRUE;
}
