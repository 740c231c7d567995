// docwndseams.h: what the document window asks of the frame's bars and rulers: the ruler's
// in-document tab bar and sideways scrolling; until they are built, the vertical bar's shown
// state, the lock-key indicators, the docked bars' focus notice and
// the feature preview's state and redraw.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct FRMDOCWNDSEAMS {
    HWND hInPlaceItem;         // the window of an OLE item active in place in the frame
};
extern FRMDOCWNDSEAMS g_frmDocWndSeams;

// The ruler's tab bar inside the document window (frame/ruler/doctabbar.cpp and tabrow.cpp):
// The in-document tab bar while it exists, else null.
[[nodiscard]] HWND FrmFloatingTabRow();
// Removes an in-document tab bar and, with a current document and view, opens it again above the
// insertion point's line; on success the caret's next showing closes the tab-set balloon.
void FrmShowDocTabBar();
// Opens the in-document tab bar 10 pixels above a line (lLine in document units from the view's
// top); with fReset a running selection ends first. Answers whether the bar exists.
BOOL FrmCreateDocTabBar(LONG lLine, BOOL fReset);
// The document window of hWnd scrolled sideways: the ruler follows the new origin (document
// units; -1 the view's own origin).
void FrmRulerScrollTo(HWND hWnd, LONG lOrigin);
// Whether the current document window's vertical bar shows: its shown flag is set and the
// vertical scroll bar setting is on.
[[nodiscard]] BOOL FrmVBarShown();
// The document pane took the focus: the current window's docking list hears it (first that the
// view took it back from a tool, when a tool had it); nothing without a list.
void FrmDockedBarsFocus();
// Whether a feature preview is open (the preview object's bit 0x02).
[[nodiscard]] BOOL FrmPreviewActive();
// Redraws the previewed range through the preview object: reformats at the saved position and
// updates the display; nothing without an open preview or a current document.
void FrmPreviewRedraw();
struct DOCWNDINFO;
// SEAM: the window of the OLE item active in place in the frame of the record, or null.
[[nodiscard]] HWND FrmInPlaceItemWindow(const DOCWNDINFO* pInfo);
// The document pane got (TRUE) or lost the focus: a window active in place tells the in-place
// object model's window interface.
void FrmDocFocusNotice(BOOL fFocus);
