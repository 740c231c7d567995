// dispatchstate.h: the window-lock state a product command runs under, with its save and
// restore, beside the dispatcher's state (core/tokdispatchstate.h) that the commands read and
// raise around the commands they send.
#pragma once

#include "core/tokdispatchstate.h"
#include "platform/win/wintypes.h"

// The window-lock state a product command runs under.
struct APPCMDSTATE {
    WORD wLockCount;
    WORD wLockWord;
};
void AppSaveCommandState(APPCMDSTATE* pState);
// Releases a window lock that the command left behind: the count becomes saved + 1, the
// companion word is put back, and CmdEndWindowLock lowers the count to the saved value.
void AppRestoreCommandState(const APPCMDSTATE* pState);
