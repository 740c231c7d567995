// zoomseams.h: the frame's services that zoom by dragging and QuickFormat use: the assistant
// panel's notice, the view's display mode, special documents, scrolling a window rectangle into
// view.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// Tells the assistant manager that zoom by dragging starts (0) or ends (1); nothing in the panel
// follows it, so the notice ends at the manager (assistant/vantelmgr.cpp).
void FrmAssistantZoomNotice(int nWhat);
// The display mode that zoom by clicking reads: the mode the window's full-page toggle goes
// back to (DOCWNDINFO::toggleDisplayMode), 0 while the toggle is off, when a click doubles or
// halves the zoom itself; while the full page is shown a click sends ZoomIn or ZoomOut. FALSE
// (mode 0) without a record.
[[nodiscard]] BOOL FrmDisplayMode(const DOCWNDINFO* pInfo, WORD* pwMode);
// Whether the window of the record edits a part that a container document embeds (its zoom is
// the container's); FALSE for a null record. FrmDocWndIsSpecial asks it of the current window.
[[nodiscard]] BOOL FrmIsSpecialDocument(const DOCWNDINFO* pInfo);
// Converts the corners of rc (pixels of the current view's window) to document positions and
// scrolls the view of hWnd's record to show that rectangle, placed as nMode says (kVwScroll*:
// 3 centres it); nothing for a window without a record or view.
void FrmScrollRectIntoView(HWND hWnd, const RECT& rc, int nMode);
