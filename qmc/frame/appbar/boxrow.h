// boxrow.h: the operations on the application bar's row of boxes: adding, removing, moving and
// resizing boxes, switching a box between text and picture, pressing a box, hover tips, the clock
// poll and the saved box list.
#pragma once

#include "frame/appbar/appbar.h"
#include "platform/win/wintypes.h"

#include <vector>

class CStatusBox;

// The narrowest width a resize leaves a box.
inline constexpr int kStatusBoxMinWidth = 20;

// Rebuilds the row from the list, marks every box and lays the bar out again.
void FrmAppBarLoadBoxes(const STATUSBOXSETTING* pSettings, int cSettings);
// The row as a list: (kind, text flag, user width) left to right.
void FrmAppBarSaveBoxes(std::vector<STATUSBOXSETTING>& list);
// The box of nKind (the existing one when it is there already), or null.
CStatusBox* FrmAppBarAddBox(int nKind);
void FrmAppBarRemoveBox(int nKind);
// Puts pBox before pTarget when the target stood to its left, after it when to its right.
void FrmAppBarMoveBox(CStatusBox* pBox, CStatusBox* pTarget);
[[nodiscard]] CStatusBox* FrmAppBarFindBox(int nKind);
// The box whose rectangle, widened left (negative) or right (positive) by cxExtend, holds the
// point; null outside the area.
[[nodiscard]] CStatusBox* FrmAppBarHitBox(POINT pt, int cxExtend);
// Sends the bar its relayout message with its client size and invalidates it.
void FrmAppBarRelayout();
void FrmAppBarRepaintBox(CStatusBox* pBox);
// The date and time boxes' change test and repaint; the OR of their changes. While the row has
// either box, the bar's one-shot timer kFrmAppBarClockTimer is set to tick just after the next
// minute starts and post the bar an empty message, so that an untouched program's idle round
// polls again.
constexpr UINT_PTR kFrmAppBarClockTimer = 0x1131;
int FrmAppBarPollClock();
// Formats and repaints every text box; nothing while a paint callback is installed.
int FrmAppBarRefreshAll(BOOL fTwice);
// Asks every box whether it is enabled now and repaints those whose state changed (the bars'
// refresh pass after each command); nothing without the application bar's area.
void FrmUpdateStatusBoxes();
// The pointer over the bar: press tracking, hover frame, tips. 1 when a box is under it.
BOOL FrmAppBarMouseMove(POINT pt);
// Ends a press; runs the box's action when released over it.
void FrmAppBarButtonUp(POINT pt);
// 1 near the left edge of the text box under the pointer, 2 near its right edge, else 0 (only
// with Alt held or fForce).
int FrmAppBarEdgeAt(POINT pt, BOOL fForce);
// Switches the box under the pointer between text and picture; 1 when done.
BOOL FrmAppBarToggleBoxKind(POINT pt, BOOL fForce);
// Applies a drop: resize (modes 1, 2) or move (mode 0); 0 when a moved box was dropped outside
// and so removed; *pfChanged tells whether anything changed.
int FrmAppBarDragBox(POINT pt, const RECT* prcDrag, CStatusBox* pBox, int nMode, BOOL* pfChanged);
