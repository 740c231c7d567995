// zoomseams.h: the frame's services that zoom by dragging and QuickFormat use, until the frame's
// work lands: the assistant panel's notice, the display-mode record, special documents and
// reading mode, and scrolling a window rectangle into view.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// What the stand-ins answer; tests set them.
struct FRMZOOMSEAMS {
    BOOL fDisplayModeRecord = TRUE;   // the view has a display-mode record
    WORD wDisplayMode = 0;            // its display mode
    BOOL fSpecialDocument = FALSE;    // the window's document is special
};
extern FRMZOOMSEAMS g_frmZoomSeams;

// Tells the assistant manager that zoom by dragging starts (0) or ends (1); nothing in the panel
// follows it, so the notice ends at the manager (assistant/vantelmgr.cpp).
void FrmAssistantZoomNotice(int nWhat);
// SEAM: the display mode of the window's view; FALSE when no display-mode record exists.
[[nodiscard]] BOOL FrmDisplayMode(const DOCWNDINFO* pInfo, WORD* pwMode);
// SEAM: whether the window's document is a special one (no zoom of its own).
[[nodiscard]] BOOL FrmIsSpecialDocument(const DOCWNDINFO* pInfo);
// SEAM: converts the window rectangle's corners to document positions and scrolls the view to
// show them (mode 3); records the mode.
void FrmScrollRectIntoView(HWND hWnd, const RECT& rc, int nMode);
