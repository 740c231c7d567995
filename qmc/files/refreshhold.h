// refreshhold.h: the deferred-refresh hold of the file layer, suspended around a message box.
#pragma once

// Runs a held refresh now and answers the hold count it found (FilSuspendRefreshHold with
// restore 0), so the screen is current under the box.
int EngRefreshHoldSuspend();
// Puts a non-zero count back (FilSuspendRefreshHold with restore 1).
void EngRefreshHoldResume(int nCount);
