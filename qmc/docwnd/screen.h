// screen.h: the routines that put a document window's screen back in order after input, and
// the caret's reset: VwShowCaret, VwFlushPendingRedraw, VwShowBoxFrame and AppCaretShowHide.
// The screen versions of view operations 2 to 10 live in caret.cpp and scrolling.cpp and are
// reached through the view's table.
#pragma once

#include "display/wndservices.h"
#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Removes the balloons (flag 0; the object balloon always unless frozen) and shows the caret
// of the active view again, lowering its hide count.
void VwShowCaret(int nKeepBalloons);
// Slot 8 of the screen view: raises the view's caret hide count and hides the caret of its
// window at the first hide; nothing without a view or while the preview holds the caret. 0.
int VwHideCaret(VIEWSTATE* view);
// Brings the system caret's hide count to exactly 1 and the active view's count to 1.
void AppCaretShowHide(VIEWSTATE* pView);
// Draws what the shadow cursor held back and lowers the refresh hold (never below 0). Answers
// 1 when the display ran, else 0.
int VwFlushPendingRedraw();
// Raises the box frame's hide count.
void VwHideBoxFrame();
// Lowers the box frame's hide count (not below 0); at 0 redraws the frame, or, with a paint
// waiting, leaves it to the paint. 1 when the frame was handled, 0 while it stays hidden.
int VwShowBoxFrame();
// The input method's composition window follows the view: VwRepositionImeWindows
// (display/wndservices.h).
