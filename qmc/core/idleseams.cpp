// idleseams.cpp: the requests that the idle jobs consume.
#include "core/idleseams.h"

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
