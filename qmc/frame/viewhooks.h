// viewhooks.h: what the engine and the document view call while they draw, scroll and track the
// mouse: the close of a nested update deferral, the pane document's synchronisation with the view
// being drawn and the idle refresh of the application bar's boxes. The scaling (FrmScaleX/Y, panelayout.h), the mouse-move repost (apprepost.h), the drag's
// auto-scroll (FrmDragAutoScroll, selectat.h) and the caret a drawing hid (drawcaret.h) sit
// beside their first callers.
#pragma once

#include "platform/win/wintypes.h"

// Closes one level of the update deferral (g_eng.cUpdateDefer, opened by EngBumpCounter; a
// close without an open level changes nothing). Only the close of the outermost level with
// fRun set moves to the saved insertion marker (FmtGotoSavedMark) and refreshes the formatting
// at the cursor (FmtRefreshAtCursor(0)), whose result it answers; otherwise 0.
int FrmEndDeferredUpdate(BOOL fRun);

// Brings the engine's pane document (g_eng.hPaneDoc) up to date for the view being drawn: only
// while the view's window has a frame that tracks panes (DOCWNDINFO::paneTracking), the engine
// shows the pane document (kEngPaneDocShown) and names one. On the first pass nothing happens when
// the pane document is the sub-document being edited (current while another document is the
// active one). Otherwise the pane document is made current (when it is not), the pane's state is
// brought in line with it (FrmUpdatePaneState), kEngPaneDocSynced and fPaneUpdated are set, and
// the document current before is selected again. A pane document that cannot be selected is left
// as it was, nothing marked.
void FrmSyncPaneDocument(BOOL fFirstPass);

// The idle refresh of the application bar: 0 while another party paints the bar, without a
// bar window or with it hidden, or without a box area; otherwise the area's boxes are refreshed
// with painting and the answer is 1.
BOOL FrmAppBarIdleRefresh();
