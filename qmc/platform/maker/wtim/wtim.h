// wtim.h: the shared library's window timers, over the window layer's timers. A timer belongs
// to a window and an id; setting the same id again restarts it with the new period.
#pragma once

#include "platform/win/wintypes.h"

// Starts (or restarts) timer uId of hWnd with a period of uMilliseconds; WM_TIMER reaches the
// window each time it expires. Answers the timer's handle, or 0 for a missing window.
[[nodiscard]] UINT_PTR WtimSetTimer(HWND hWnd, UINT_PTR uId, UINT uMilliseconds);
// Stops timer uId of hWnd; FALSE when no such timer runs.
BOOL WtimKillTimer(HWND hWnd, UINT_PTR uId);
