// docwndseams.h: what the document window asks of the frame's bars and rulers, until they are
// built: the ruler's tab window, the vertical bar's shown state, the lock-key indicators, the
// docked bars' focus notice, the bar controls' refresh and the feature preview.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct FRMDOCWNDSEAMS {
    HWND hTabWindow;           // the ruler's tab window while it is open
    BOOL fVBarShown;           // the current frame's vertical bar is shown
    BOOL fPreviewActive;       // the feature preview runs
    HWND hInPlaceItem;         // the window of an OLE item active in place in the frame
};
extern FRMDOCWNDSEAMS g_frmDocWndSeams;

// SEAM: the ruler's tab window while it is open over the document window, else null.
[[nodiscard]] HWND FrmTabWindow();
// SEAM: opens the ruler's tab window again at the insertion point's line; records the call.
void FrmReopenTabWindow();
// SEAM: opens the ruler's tab window over the document window at a line (y in document units
// from the pane's top): 10 pixels above it, not above the window's top; with fRefresh a running
// selection then ends and the formatting at the cursor is refreshed. Records y.
void FrmOpenTabWindow(LONG y, BOOL fRefresh);
// SEAM: whether the current frame's vertical bar is shown.
[[nodiscard]] BOOL FrmVBarShown();
// SEAM: tells the docked bars that the document has the focus; records the call.
void FrmDockedBarsFocus();
// SEAM: refreshes the bar controls of the active frame; records the call.
void FrmUpdateBarControls();
// SEAM: whether the feature preview runs.
[[nodiscard]] BOOL FrmPreviewActive();
// SEAM: redraws the previewed range through the preview object; records the call.
void FrmPreviewRedraw();
// SEAM: tells the ruler the new horizontal scroll position; records it.
void FrmRulerScrolled(LONG lLeftPos);
struct DOCWNDINFO;
// SEAM: the window of the OLE item active in place in the frame of the record, or null.
[[nodiscard]] HWND FrmInPlaceItemWindow(const DOCWNDINFO* pInfo);
// SEAM: tells the frame's document that its window got (TRUE) or lost the focus; records it.
void FrmDocFocusNotice(BOOL fFocus);
