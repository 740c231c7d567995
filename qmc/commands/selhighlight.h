// selhighlight.h: the selection highlight, drawn by inverting the screen: the redraw of its
// change after the cursor moved, the inversion of a range, and the highlight control of command
// 0x033C that takes the whole highlight off or puts it back.
#pragma once

#include "engine/selkinds.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The ways the changed part of a selection highlight is redrawn: kEdtSelRedraw* (engine/selkinds.h).
// Modes of EdtHighlightRange.
enum : int {
    kEdtHighlightChange = 1,    // the difference between the cached end and the new one
    kEdtHighlightWhole = 4,     // the whole range once
};

// Brings the highlight from where it was drawn last (the highlight cache) up to the insertion
// point: text kinds invert the change, the block kinds their blocks, table kinds their cells.
// The cache then holds the insertion point. Nothing without a selection.
void EdtRedrawSelection(int nWay);

// Inverts the highlight between two places (x and line-list entry): kEdtHighlightWhole the range
// from (x1, iLine1) to (x2, iLine2); kEdtHighlightChange the change of an end from the cached
// place to (x2, iLine2) with the anchor at (x1, iLine1). wBlockKind holds the rectangle and
// tabular bits: a rectangle inverts blocks, a tabular selection its columns, table kinds their
// cells. While a command holds updates only a whole redraw is asked for (bit 0x80 kept); while
// the highlight is switched off nothing happens. Drawing is opened and closed through the view.
void EdtHighlightRange(LONG x1, DWORD iLine1, LONG x2, DWORD iLine2, WORD wBlockKind, int nMode);

// Has the cells of a table selection from the anchor's cell to (nRow, nColumn) drawn again
// (DspHighlightTableSelection): the table's rows invert the selected cells as they draw them, so
// the cells show the selection as it stands when they are drawn. Nothing while a command holds
// updates (the whole window is drawn at its end).
void EdtRedrawSelectionCells(SHORT nRow, SHORT nColumn);

// Keeps the selection across a rebuild of the text block being edited (a box or header whose
// layout changed): the x of the highlight cache and of both snapshots become relative to the
// block's old horizontal origin, the kind is cleared while pfnRebuild runs, the positions move
// by the origin it answers, the kind comes back and, with a selection on, the highlight is drawn
// again through command 0x033C.
void EdtRebaseSelection(SHORT xOldOrigin, SHORT (*pfnRebuild)());

// The handler of command 0x033C: inverts the whole highlighted range of the selection once.
// Parameter 1 does so only when the highlight is not already off and then switches it off;
// parameter 0 or none switches it on first. Answers 0.
int EdtHighlightControl(CQMToken* pToken);
