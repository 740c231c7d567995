// selextend.h: keeping the selection in step with a moving insertion point: unit selections snap
// their far end to the next boundary, a character selection turns into a word selection while
// the insertion point is outside the anchor's word (the automatic word selection), block
// selections refuse a move out of their block or cell, and character and cell selections change
// into each other at cell borders.
#pragma once

// Called with the cursor at the new insertion point while a selection is on: adapts the
// selection to its kind. The set-up depth is lowered for the call. Nothing without a selection.
void EdtExtendSelection();
// The switch between character and cell selections at table cell borders, and the return of a
// row, column or table selection whose insertion point left its table. Nothing without a
// selection.
void EdtSelectionCellSwitch();
