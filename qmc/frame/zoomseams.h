// zoomseams.h: the frame's services that zoom by dragging and QuickFormat use: the assistant
// panel's notice, special documents, scrolling a window rectangle into view; and, until the
// display-mode record is built, the view's display mode.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// What the stand-ins answer; tests set them.
struct FRMZOOMSEAMS {
    BOOL fDisplayModeRecord = TRUE;   // the view has a display-mode record
    WORD wDisplayMode = 0;            // its display mode
};
extern FRMZOOMSEAMS g_frmZoomSeams;

// Tells the assistant manager that zoom by dragging starts (0) or ends (1); nothing in the panel
// follows it, so the notice ends at the manager (assistant/vantelmgr.cpp).
void FrmAssistantZoomNotice(int nWhat);
// SEAM: the display mode of the window's view; FALSE when no display-mode record exists.
[[nodiscard]] BOOL FrmDisplayMode(const DOCWNDINFO* pInfo, WORD* pwMode);
// Whether the window of the record edits a part that a container document embeds (its zoom is
// the container's); FALSE for a null record. FrmDocWndIsSpecial asks it of the current window.
[[nodiscard]] BOOL FrmIsSpecialDocument(const DOCWNDINFO* pInfo);
// Converts the corners of rc (pixels of the current view's window) to document positions and
// scrolls the view of hWnd's record to show that rectangle, placed as nMode says (kVwScroll*:
// 3 centres it); nothing for a window without a record or view.
void FrmScrollRectIntoView(HWND hWnd, const RECT& rc, int nMode);
