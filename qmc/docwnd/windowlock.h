// windowlock.h: the window lock, the cancel flag and the wait cursor. While a macro or a long
// command runs, the document frames, their group views and document windows (and the main
// frame) are locked: their paints are only noted, their commands and typing held, and the
// outermost end repaints them and delivers what they held, in order (the frozen-window
// procedure of core/freeze.h does the per-message work). Commands poll the cancel flag that
// SetCancel raises.
#pragma once

#include "display/wndservices.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The most document frames a lock gathers (the limit of open documents).
inline constexpr int kVwLockFramesMax = 9;

// Locks the windows on the first call (nValue is kept as the lock's value); later calls only
// count. Nothing while an unlock runs. 0.
int CmdBeginWindowLock(int nValue);
// Lowers the count; the call that brings it to 0 gives the windows their procedures back,
// repaints those painted meanwhile, delivers the held messages, enables the MDI client and
// gives the focus back. With the count at 0 while suspended it lowers the saved count. 0.
int CmdEndWindowLock();
// Puts the lock back to a saved level {count, value}: when the count differs it becomes the
// saved one + 1 and one lock ends.
void VwRestoreLockLevel(int nCount, int nValue);
// Takes the lock off for a while (a dialog during a macro) and puts it back.
void VwSuspendWindowLock();
void VwResumeWindowLock();
// Whether the windows are locked.
[[nodiscard]] BOOL EdtWindowLocked();

// Answers the cancel flag and clears it; messages are pumped first unless an unlock runs.
[[nodiscard]] BOOL CmdPollCancel();
// SetCancel (0x8146): raises the cancel flag; 0.
int VwSetCancelCommand(CQMToken* pToken);
// 0x8147: clears the cancel flag; 0.
int VwClearCancelCommand(CQMToken* pToken);

// CmdBeginWaitCursor and CmdEndWaitCursor: display/wndservices.h.
