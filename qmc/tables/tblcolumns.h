// tblcolumns.h: the current table's horizontal extent as the formatter lays it out.
#pragma once

#include "platform/win/wintypes.h"

// The x position of the current table's right edge in document units, from the sum T of its
// column widths, the column's left and right limits L and R and the table's position kind: left
// L + T; centred R less half the free room (L + T when there is none); absolute L + its position
// + T; right and full R (L + T when there is no free room, and always in the web view); any
// other kind R.
[[nodiscard]] LONG TblRightEdge();
