// barservices.h: two small services of the bars: the scanner entries taken out of a menu when no
// scanner source exists, and the window class of the pop-out palettes.
#pragma once

#include "platform/win/wintypes.h"

// The scanner state word: 0 once the scanner entries were taken out (no scanner source).
extern WORD g_wBarScannerState;

// When no scanner source manager is present (GfxScannerReady answers FALSE), deletes the
// entries TwainAcquire and TwainSelectSourceDlg and the pop-up TwainMenu (with its sub-menu)
// wherever they stand in hMenu and its pop-ups, and clears the scanner state word. With a
// scanner nothing changes.
void BarRemoveScannerItems(HMENU hMenu);

// The pop-out palettes' window class.
inline constexpr char kBarPopoutClass[] = "QMpopoutwindow.7.32";
// Registers kBarPopoutClass once for the program (a global class; save bits, parent DC, redrawn
// on either size change; 4 extra window bytes for the palette's record; arrow cursor; the button
// face as background). TRUE once registered, now or earlier; FALSE when it cannot be.
BOOL BarRegisterPopoutClass(HINSTANCE hInstance);
