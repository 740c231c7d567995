// dbmfilter.h: the dialog manager's look at each message and its busy flag.
#pragma once

#include "platform/win/winuser.h"

// Tests set them: the manager is busy; it takes the messages offered.
extern BOOL g_fDbmBusy;
extern BOOL g_fDbmTakes;

// Whether the dialog manager is busy (its dialogs are being built or torn down).
[[nodiscard]] BOOL DBMIsBusy();
// Offers the message to the dialog manager's modeless dialogs; TRUE when one took it.
BOOL DBMIsDialogMessage(MSG* pMsg);
