// viewhooks.h: what the engine and the document view call while they draw, scroll and track the
// mouse: the close of a nested update deferral and the idle refresh of the application bar's
// boxes. The scaling (FrmScaleX/Y, panelayout.h), the mouse-move repost (apprepost.h), the drag's
// auto-scroll (FrmDragAutoScroll, selectat.h) and the caret a drawing hid (drawcaret.h) sit
// beside their first callers.
#pragma once

#include "platform/win/wintypes.h"

// Closes one level of the update deferral (g_eng.cUpdateDefer, opened by EngBumpCounter; a
// close without an open level changes nothing). Only the close of the outermost level with
// fRun set moves to the saved insertion marker (FmtGotoSavedMark) and refreshes the formatting
// at the cursor (FmtRefreshAtCursor(0)), whose result it answers; otherwise 0.
int FrmEndDeferredUpdate(BOOL fRun);

// The idle refresh of the application bar: 0 while another party paints the bar, without a
// bar window or with it hidden, or without a box area; otherwise the area's boxes are refreshed
// with painting and the answer is 1.
BOOL FrmAppBarIdleRefresh();
