// idleseams.h: the requests that commands and windows raise and the idle jobs read and clear.
#pragma once

#include "platform/win/wintypes.h"

// Each request stays raised until its idle job has run.
struct APPIDLEREQUESTS {
    BOOL fAppBarBoxes;          // job 3: redraw the boxes of the application bar
    BOOL fCommandStates;        // job 14: refresh the command states of menus and toolbars
    BOOL fBars;                 // job 14: the menu state changed; refresh every command bar
    BOOL fUiRefreshSuppressed;  // the command-interface refresh was suppressed
    BOOL fCursorMoved;          // job 7: the cursor moved since the element list was filled
    BOOL fEmbeddedPart;         // job 8: the current window's embedded part needs a refresh
    BOOL fTablePosition;        // job 12: the table position display is due
    BOOL fContextChanged;       // job 13: the editing context changed
    BOOL fAfterCommandCaret;    // job 15: the caret is to be put back after a command
    BOOL fDisplayDefaults;      // job 17: a new document waits for its display defaults
    BOOL fPageView;             // job 20: the document window's page view needs a refresh
    BOOL fUserFunctions;        // job 22: the user functions need a refresh
    BOOL fVbaViewReset;         // job 23: the script host's view is to be reset
};
extern APPIDLEREQUESTS g_appIdleRequests;

// Asks for the application bar's boxes to be redrawn at idle time.
void AppRequestIdleAppBarBoxes();
// Marks the command-interface refresh as pending and lifts its suppression. The argument is
// ignored; callers of other subsystems pass one.
void AppRequestIdleUiUpdate(int nIgnored = 0);
// Asks for every command bar to be refreshed at idle time.
void AppRequestIdleBars();
// After the insertion point moved: what shows its place is due at idle time, the application
// bar's boxes (the position), the property bar, the SGML element list (job 7) and the table
// position display (job 12).
void AppNoteCursorMoved();
