// tblcolumns.h: the current table's horizontal extent as the formatter lays it out, and the offset
// of a table that started in another text column.
#pragma once

#include "platform/win/wintypes.h"

// The x position of the current table's right edge in document units, from the sum T of its
// column widths, the column's left and right limits L and R and the table's position kind: left
// L + T; centred R less half the free room (L + T when there is none); absolute L + the column
// offset + its position + T; right and full R (L + T when there is no free room, and always in
// the web view); any other kind R.
[[nodiscard]] LONG TblRightEdge();
// The difference between the left edge of the text column the current table started in (the
// column of its first row) and that of the column at the insertion point, when they are two
// columns; 0 without columns, outside a table, or in the column the table started in.
[[nodiscard]] LONG TblColumnOffset();
