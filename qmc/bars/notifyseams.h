// notifyseams.h: the application bar's paint callback, until the application bar is built, and
// the callback the timed backup installs while it runs.
#pragma once

#include "platform/win/wintypes.h"

// A paint callback of the application bar: it paints the bar in place of its boxes.
using BARPAINTPROC = void (*)(HWND hWnd, HDC hdc, const RECT* prcPaint, const RECT* prcClient);

// Installs pfn (null: none) as the application bar's paint callback and answers the previous
// one; with fRepaint the bar is painted again at once.
BARPAINTPROC BarSetNotifyCallback(BARPAINTPROC pfn, BOOL fRepaint);
// The callback installed now; null when none.
[[nodiscard]] BARPAINTPROC BarNotifyCallback();

// The timed backup's callback: string 4668 centred on one line in the client rectangle.
void BarDrawBackupMessage(HWND hWnd, HDC hdc, const RECT* prcPaint, const RECT* prcClient);
