// lockseams.h: the window lock's deferred release and the wait cursor's end, as the message
// loop reads and calls them, until the editing work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the message loop reads of the window lock; tests set it.
struct CMDLOCKSTATE {
    WORD wPumpDepthAtLock;     // the nested-pump depth at which the window lock was taken
    WORD cDeferredUnlock;      // deferred window unlocks requested; 0 none
};
extern CMDLOCKSTATE g_cmdLock;

// Starts the wait cursor of a command that may take long.
void CmdBeginWaitCursor();
// Ends the wait cursor that a long command started.
void CmdEndWaitCursor();
