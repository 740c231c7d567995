// doclayout.h: the layout of a document frame's client area (docking list, ruler, feature-bar
// area, indicator strips, horizontal and vertical bars, group view) in one deferred pass, and the
// switches that decide which of the bars show.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;

// The number of nested FrmLayoutDocWindow calls running; only the outermost one changes the
// horizontal bar's visibility.
extern int g_nFrmLayoutDepth;
// The horizontal bar's visibility the outermost layout last decided.
extern BOOL g_fFrmHBarVisible;

// Places every child window of the document frame; answers the result of the last window call
// (FALSE when nothing was placed).
BOOL FrmLayoutDocWindow(HWND hFrame);
// Shows (fActivate) or hides the frame's docked tools and shows its bars exactly when the window
// has no panes; lays the window out when anything changed, which it answers.
BOOL FrmShowScrollBars(HWND hFrame, BOOL fActivate);
// Applies the horizontal scroll bar setting to the horizontal bar (0 never, 1 unless the window
// has panes, else always; 2 is stored as 0 first). Answers whether the bar's state changed.
BOOL FrmSyncHorizontalBar(HWND hFrame, HWND hGroup, HWND hHBar, HWND hVBar, RECT* prc);
// The table indicators' strips in the frame: both start at the area's top-left corner, the row
// strip as high as the area, the column strip as wide (they share the corner box); the area's
// left moves right by the row strip's width and its top down by the column strip's height.
// Without an area the rectangles are the existing windows' (mapped into the frame), or empty.
void FrmRowColIndicatorRects(HWND hFrame, RECT* prcRows, RECT* prcCols, RECT* prc);
// Cuts the horizontal bar's strip off the bottom of *prc into *prcBar and gives one SM_CYEDGE back
// to *prc (the bar overlaps the view's border); answers that edge height.
int FrmHorizontalBarRect(RECT* prc, RECT* prcBar);
// Shows or hides the ruler of the frame (the current document window when null), making it when
// needed, lays the window out and refreshes it. 0 only when the ruler had to be made and could
// not be.
BOOL FrmShowRuler(HWND hFrame, BOOL fShow);
// Whether the frame's ruler shows (its record's ruler-shown byte).
[[nodiscard]] BOOL FrmRulerShown(HWND hFrame);
// Sets the ruler-shown byte of the record (the current window's when null); when it changed,
// shows or hides the ruler and lays the main frame out.
void FrmSetDocWndFlag(DOCWNDINFO* pInfo, BYTE bFlag);
// Once per window: marks the group view's split as asked for, lays the window out, lets the group
// view place its panes and stores 100 less the reveal-codes share in the tracker bar.
void FrmRequestSplit(HWND hFrame);
