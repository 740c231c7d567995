// insseams.h: the editing layer's steps that code insertion calls, until the editing layer's
// own cursor and selection records exist.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: resets the page position kept for the cursor. Records the call.
void EdtResetPagePosition();

// The block selection's steps for inserting a code on each of its lines (EdtBlockPositions and
// EdtGotoSelectionStart are the selection's own, commands/selection.h).
// SEAM: lets the editing layer prepare a rectangular selection. Records the call.
void EdtPrepareRectangle();
// SEAM: the cursor along its line to the position x; the stand-in is EngGotoLineX.
void EdtMoveAlongLine(LONG x);
// SEAM: the cursor to the next line at the position x; 1 when there is no next line. The
// stand-in passes the next line end, starts the line's running state afresh and goes to x.
int EdtNextLineAtX(LONG x);
// SEAM: takes the cursor-state snapshot for the editing layer. Records the call.
void EdtSnapshotCursorState();
// SEAM: marks the selection for redraw. Records the call.
void EdtMarkSelectionRedraw();
