// invertseams.h: the selection highlighting's cell text offset that the text range inversion
// asks, until the cells' line offsets are laid out.
#pragma once

#include "platform/win/wintypes.h"

struct DSPCELL;

// SEAM: the sum of the line offsets of a cell's text lines up to line iLine (centred and
// bottom-aligned cell text); answers 0 and records the call. The selection highlighting will add
// the offsets from the cell's lines once a line's offset is recorded.
[[nodiscard]] LONG DspCellTextOffset(const DSPCELL& cell, DWORD iCell, DWORD iLine);
