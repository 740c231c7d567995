// dlgsupport.h: what the table dialogs and the table's width commands read of the table: the
// room a column (or the selected columns) can take.
#pragma once

#include "platform/win/wintypes.h"

// TblColumnWidthRoom's modes: the current or selected columns; the whole table.
inline constexpr int kTblRoomSelection = 519;
inline constexpr int kTblRoomWholeTable = 516;

// The width available to the current column or to each selected column, in document units (0
// outside a table). The usable width runs from the table's left (its absolute position, or the
// column's left limit) to the column's right limit. One column: the usable width less the columns
// before it, the fixed columns after it and one width step for each other column after it. Several
// columns: the usable width less the columns outside them, shared among them; the whole table
// (kTblRoomWholeTable): the usable width shared among all its columns.
[[nodiscard]] LONG TblColumnWidthRoom(int nMode);
