// rulermouse.h: the margin scale's mouse and keys (press, release, Esc, the double-click and
// preview timers, the double-click dialogs), the ruler's dialogs, sideways scrolling of the tab
// bar and the tab bar shown inside the document window.
#pragma once

#include "frame/keyseams.h"
#include "platform/win/wintypes.h"

struct EDTUNDOSTEP;

// The margin scale's double-click timer; it runs for the system's double-click time after a press.
inline constexpr UINT_PTR kRulerClickTimer = 8888;
// The feature preview's pause timer, which fires on the preview's owner window.
inline constexpr UINT_PTR kRulerPreviewTimer = 10;

// The margin scale's mouse state, one set for the program.
struct FRMSCALEMOUSE {
    HWND hScale;            // the margin scale pressed last
    BOOL fButtonDown;       // from a press until the release or a cancel
    BOOL fClickTimer;       // timer 8888 runs: the press may still become a click
    POINT ptPress;          // where the press was, for the click test
    BOOL fPressedEmpty;     // the press hit neither a marker nor a column gap
    BOOL fPointerAbove;     // the pointer left the ruler upwards (kept by the moves, the release, the preview)
    EDTUNDOSTEP* pPreviewMark;   // the live-preview step the press opened, or null
    POINT ptPreview;        // the preview's reference point
};
extern FRMSCALEMOUSE g_frmScaleMouse;

// Whether the ruler may change the document now: a document is current and its window is not in
// a design or reading mode. hWnd is the ruler window asking.
[[nodiscard]] BOOL FrmRulerAcceptsEdit(HWND hWnd, int nReserved);
// Whether a document is current and the insertion point is in a table.
[[nodiscard]] BOOL FrmRulerInTable();
// Whether the margin scale's button is down (a press not yet released or cancelled).
[[nodiscard]] BOOL FrmScaleButtonIsDown();

// The left button went down on the margin scale (fDouble: the second press of a double click).
void FrmScaleOnLButtonDown(HWND hWnd, BOOL fDouble, int x, int y, UINT uKeys);
// The left button went up on the margin scale.
void FrmScaleOnLButtonUp(HWND hWnd, int x, int y, UINT uKeys);
// A character reached the margin scale: Esc while the button is down cancels the drag.
void FrmScaleOnChar(HWND hWnd, UINT uChar, LPARAM lRepeat);
// A timer of the margin scale fired: 8888 the double-click time passed, 10 the preview's pause.
void FrmScaleOnTimer(HWND hWnd, UINT_PTR uId);
// A double click on the margin scale: the dialog of the marker under the pointer.
void FrmScaleOnDoubleClick(HWND hWnd, int x, int y, UINT uKeys);
// Cancels the margin scale's drag: button up, capture released, focus back to the document, drag
// feedback erased, a tentative preview change taken back, timer 8888 and the drag tip gone.
void FrmScaleCancelDrag(HWND hWnd, HWND hRuler);

// FrmEndRulerDrag (declared in frame/keyseams.h, which the document window's keys include) ends
// the margin scale's drag through FrmScaleCancelDrag, else a tab bar's drag.

// The dialogs the ruler opens.
enum : int {
    kRulerDlgDisplaySettings = 0,
    kRulerDlgColumns = 1,
    kRulerDlgMargins = 2,      // table format in a table, columns with columns, else margins
    kRulerDlgTabSet = 3,
    kRulerDlgTable = 4,        // table format in a table, else table create
    kRulerDlgParagraph = 5,
};
// The tab a tab-set dialog opens on: its position (1/1200 inch) and type (0 to 7).
struct RULERDLGTAB {
    LONG lPos;
    int nType;
};
// What the tab-set dialog reads while it opens from the ruler: the double-clicked tab's
// position and type; -1 and 8 when the ruler opened none.
extern LONG g_lFrmTabDlgPos;
extern int g_nFrmTabDlgType;
// Opens a ruler dialog as a command; nothing without a current document. nParam is the marker
// kind for kRulerDlgParagraph (3 left indent, 4 right indent, else 0); pTab the tab for
// kRulerDlgTabSet (null: none).
void FrmRulerOpenDialog(HWND hOwner, int nKind, int nParam, const RULERDLGTAB* pTab);
