// colfit.h: a cell's widest line measured unwrapped, and columns sized to their widest cells.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The width, in document units, of the widest line of the cell at the insertion point, from its
// start to its end as if no line were wrapped: characters, spaces and the width codes (0x81 to
// 0x84, boxes 0xDF, tabs 0xE0, 16-bit characters 0xF0, 0x30D4) add their formatted widths, a hard
// line end starts a new line, and a soft return the formatter put where it wrapped a line adds the
// space it replaced. The insertion point ends at the cell's end (the formatter moved it there).
[[nodiscard]] WORD TblMeasureCellText();

// The command TableColumnSize2Fit: each selected column (the current one without a cell
// selection, over every row) becomes as wide as the widest line of its cells plus its margins;
// cells joined over several columns, covered positions and empty cells do not count, and a column
// whose cells give nothing keeps its width. Widening and narrowing adjust the neighbours
// (TblWidenColumn, TblNarrowColumn) and the column codes are written once. The insertion point
// returns. Answers 0.
int TableColumnSize2Fit(CQMToken* pToken);
