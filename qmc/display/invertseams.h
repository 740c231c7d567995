// invertseams.h: the selection highlighting's special inversions that the text range inversion
// hands turned cell text to, until the selection highlighting is built.
#pragma once

#include "platform/win/wintypes.h"

struct DSPCELL;

// SEAM: inverts the selected part of text turned inside a cell: records the call with the
// rectangle's width. The selection highlighting will invert the turned quadrilateral through
// view operation 33.
void DspInvertTurnedCellText(const DSPCELL& cell, DWORD iCell, LONG x, LONG y, LONG cx, LONG cy);
// SEAM: the sum of the line offsets of a cell's text lines up to line iLine (centred and
// bottom-aligned cell text); answers 0 and records the call. The selection highlighting will add
// the offsets from the cell's lines.
[[nodiscard]] LONG DspCellTextOffset(const DSPCELL& cell, DWORD iCell, DWORD iLine);
