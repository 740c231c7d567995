// notifyseams.h: the application bar's paint callback and device context as the bars and the
// timed backup use them, and the callback the timed backup installs while it runs.
#pragma once

#include "platform/win/wintypes.h"

// A paint callback of the application bar: it paints the bar in place of its boxes.
using BARPAINTPROC = void (*)(HWND hWnd, HDC hdc, const RECT* prcPaint, const RECT* prcClient);

// Installs pfn (null: none) as the application bar's paint callback and answers the previous
// one; with fRepaint the bar is painted again at once.
BARPAINTPROC BarSetNotifyCallback(BARPAINTPROC pfn, BOOL fRepaint);
// The callback installed now; null when none.
[[nodiscard]] BARPAINTPROC BarNotifyCallback();

// A device context of the application bar prepared for drawing (null without a bar), and its
// release: the same shared context the status area paints with.
HDC BarGetDC();
void BarReleaseDC(HDC hdc);

// The timed backup's callback: string 4668 centred on one line in the client rectangle.
void BarDrawBackupMessage(HWND hWnd, HDC hdc, const RECT* prcPaint, const RECT* prcClient);
