// dragseams.h: what the ruler's table drags read of the table engine: the table's alignment shift
// and the drag scope of a table drag.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the table engine's values for the current table; tests set them. The table engine will
// answer them from its table record and selection.
struct TBLDRAGSEAMS {
    LONG lAlignShift;   // how far the table's alignment moves it from its defined left edge
    BYTE bDragScope;    // 0x04 rows, 0x08 columns, 0x10 cells: the scope of a table drag
};
extern TBLDRAGSEAMS g_tblDragSeams;
// The scope bits of a table drag.
inline constexpr BYTE kTblDragRows = 0x04;
inline constexpr BYTE kTblDragColumns = 0x08;
inline constexpr BYTE kTblDragCells = 0x10;

// SEAM: the alignment shift of the current table.
[[nodiscard]] LONG TblAlignShift();
// SEAM: the drag scope byte of the current table drag.
[[nodiscard]] BYTE TblDragScope();
