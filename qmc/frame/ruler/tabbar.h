// tabbar.h: editing on a tab bar (the ruler's tab row, 8194, or the tab bar inside the document
// window, 8202): a click adds a tab, a drag moves, copies or removes one, a Shift rubber band
// selects several that then move, copy or go as a group; every change is committed as one TabSet
// carrying the whole tab set, and the snapshot of the tab set in force is kept so the ruler's
// update test sees no change of its own making.
#pragma once

#include "platform/win/wintypes.h"

struct FRMTAB;

// The tab bar's double-click timer: it runs for the double-click time after a press on a tab.
inline constexpr UINT_PTR kTabBarClickTimer = 9999;
// The most tabs one TabSet carries (the document's tab set holds forty).
inline constexpr int kTabBarMaxCommit = 40;
// The drag tip appears once the pointer moved this many pixels.
inline constexpr int kTabBarTipThreshold = 10;

// A single tab being dragged (or a new tab being placed), one for the program. Pixels are the
// tab bar's client coordinates; positions are 1/1200 inch.
struct FRMTABDRAG {
    HWND hBar;             // the bar the drag runs on
    BOOL fActive;          // the single-drag flag
    POINT ptGrab;          // the press less the picture's hot spot (x), the press y
    int xMin, xMax;        // the picture's hot spot stays inside these (the bar's limits)
    int yMin, yMax;        // the picture's top stays inside these
    BOOL fImage;           // the moving picture is drawn at ptImage
    POINT ptImage;         // the hot spot x and the top y of the drawn picture
    BOOL fCopy;            // the dragged tab stays where it was
    FRMTAB* pTab;          // the dragged tab; null for a new tab or a copy
    int nType;             // the type of the picture
    LONG lStart;           // the dragged tab's position at the start, 0 when none
    BOOL fClickTimer;      // timer 9999 runs: the press may still become a double click
    POINT ptPress;
};
extern FRMTABDRAG g_frmTabDrag;

// The rubber band, the range it selected and the range's drag, one for the program.
struct FRMTABGROUP {
    int xStart, xEnd;      // the band's ends, pixels
    BOOL fBand;            // the band is drawn
    BOOL fRange;           // the band's tabs are the selected range
    BOOL fGroupDrag;       // the range is being dragged
    BOOL fRubberBand;      // a band is being drawn
    HBITMAP hbm;           // the group's picture while it is dragged
    int cx, cy;
    POINT ptGrab;
    int xMin, xMax, yMin, yMax;
    BOOL fImage;
    POINT ptImage;         // the group picture's left and top
    BOOL fCopy;            // Ctrl at the start (or at the release)
    BOOL fShiftStart;      // Shift at the start: tabs the group covers go when it is dropped
};
extern FRMTABGROUP g_frmTabGroup;

// The current document's window the ruler's windows give the focus back to: its view's window,
// else its pane; null without a current document window.
[[nodiscard]] HWND FrmRulerDocWindow();

// Handlers of the tab bar's window procedure.
void FrmTabBarOnLButtonDown(HWND hBar, BOOL fDouble, int x, int y, UINT uKeys);
void FrmTabBarOnLButtonUp(HWND hBar, int x, int y, UINT uKeys);
void FrmTabBarOnDoubleClick(HWND hBar, int x, int y, UINT uKeys);
// Esc while a drag, group drag or rubber band runs cancels it.
void FrmTabBarOnChar(HWND hBar, UINT uChar, LPARAM lRepeat);
void FrmTabBarOnTimer(HWND hBar, UINT_PTR uId);
// A move with the button down: the running drag or band follows; the bar scrolls sideways at
// its ends. Answers whether a drag took the move.
// The drag's pointer is set as well: the tab pointer where the release keeps the tabs on the bar,
// the drop-off pointer where it takes them off, the arrow while a band is drawn.
BOOL FrmTabBarOnMouseMove(HWND hBar, int x, int y, UINT uKeys);
// The pointer of a move no drag took: the tab pointer over a visible tab, the arrow elsewhere;
// while a selected range waits for its press, the bar's class cursor inside the range's band
// (a press there carries the range) and the refused pointer outside it (a press there clears it).
void FrmTabBarHoverCursor(HWND hBar, int x, int y);
// Ends whatever drag feedback of the bar is on the screen: the moving tab's or group's picture
// taken off and the guide line erased; the drag itself goes on (the next move draws them again).
void FrmEndRulerDragFeedback(HWND hTabRow);

// Starts placing a new tab of the type at the point (a click on empty bar, or a type chosen from
// the ruler's menu); the release at the point ends it like any single drag.
void FrmTabBarClickPlace(HWND hBar, int nType, int x, int y, UINT uKeys);
// Starts dragging the tab under the point; FALSE when the bar has no tabs or none is hit.
BOOL FrmTabDragBegin(HWND hBar, int x, int y, UINT uKeys);
void FrmTabDragMove(HWND hBar, int x, int y, UINT uKeys);
// Ends the single drag at the point: moves, adds or removes the tab and commits a change.
void FrmTabDragEnd(HWND hBar, int x, int y, UINT uKeys);
// The rubber band at a press (WM_LBUTTONDOWN), move or release; at a press FALSE when no band
// starts (no tabs, or the point is not inside the bar).
BOOL FrmRubberBand(HWND hBar, int x, int y, UINT uMsg);
BOOL FrmGroupDragBegin(HWND hBar, int x, int y, UINT uKeys);
void FrmGroupDragMove(HWND hBar, int x, int y);
void FrmGroupDragEnd(HWND hBar, int x, int y, UINT uKeys);
// Ends whatever runs without a change: focus back to the document, capture released, feedback
// erased, the dragged tab visible again, the range cleared, timer 9999 killed.
void FrmTabBarCancel(HWND hBar);
void FrmTabBarCleanup(HWND hBar);
void FrmClearRange(HWND hBar);
// Commits the bar's tabs as one TabSet (at most forty) and stores the snapshot.
void FrmSendTabSet(HWND hBar);
// Clamps a picture's point: the grab offset taken off, x into the x limits, y at most yMax (and
// at least yMin on the in-document bar).
void FrmTabDropPoint(HWND hBar, int* px, int* py, const POINT& ptGrab, int xMin, int xMax, int yMin, int yMax);
// Scrolls the document window sideways while a tab is dragged past the ruler's ends; answers
// whether it scrolled. Never on the in-document bar.
BOOL FrmTabAutoScroll(HWND hBar, int x);
// The bar's limits for tabs in client pixels: the lowest allowed tab and the page's right edge.
[[nodiscard]] int FrmTabLeftLimitPixels(HWND hBar);
[[nodiscard]] int FrmTabRightLimitPixels(HWND hBar);
// Whether a single tab is being dragged (the guide line is clipped to the paragraph then).
[[nodiscard]] BOOL FrmTabDragActive();
// Whether any drag, group drag or rubber band of a tab bar runs.
[[nodiscard]] BOOL FrmTabBarBusy();
// The tab bar's end of FrmEndRulerDrag: cancels what runs; FALSE when nothing ran.
BOOL FrmTabBarCancelDrag();

// The snapshot of the tab set in force (the stops, their kinds, the relative flag and base).
// Whether the formatter's tab set differs from the snapshot (TRUE without a snapshot).
[[nodiscard]] BOOL FrmTabSetChanged();
// Rebuilds the tab row when its change test asks for it, then stores the snapshot (made when
// there is none).
void FrmRulerRefreshSnapshot(HWND hFrame);
// Copies the formatter's tab set into the snapshot when a document is current and one exists.
void FrmTabSnapshotStore();
void FrmRulerFreeSnapshot();
// Whether a document is current and one of the table cell-selection bits is set.
[[nodiscard]] BOOL FrmTableCellSelectionActive();
