// idleseams.h: the refresh requests that commands raise and the idle jobs consume, until the
// idle loop's own work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the idle jobs will read; each request stays raised until its job has run.
struct APPIDLEREQUESTS {
    BOOL fAppBarBoxes;          // redraw the boxes of the application bar
    BOOL fCommandStates;        // refresh the command states of menus and toolbars
    BOOL fBars;                 // refresh every command bar
    BOOL fUiRefreshSuppressed;  // the command-interface refresh was suppressed
};
extern APPIDLEREQUESTS g_appIdleRequests;

// Asks for the application bar's boxes to be redrawn at idle time.
void AppRequestIdleAppBarBoxes();
// Marks the command-interface refresh as pending and lifts its suppression.
void AppRequestIdleUiUpdate();
// Asks for every command bar to be refreshed at idle time.
void AppRequestIdleBars();
