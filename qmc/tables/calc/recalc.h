// recalc.h: recalculating the formula cells of a key box in key order, cells that wait for
// others first, and storing each result (number, text, empty result or error) in its record.
#pragma once

#include "platform/win/wintypes.h"

// Recalculates every formula cell whose key lies in the box spanned by the two keys (each key
// word between the same words of the two keys). Answers 0, or the failure of a record write,
// which ends the walk at once.
WORD CalcRecalculateRange(const WORD* pawFirst, const WORD* pawLast);
// Recalculates the one cell of the key after it got a new formula; the cells it refers to are
// taken with their stored values. Answers the error code its evaluation stored (0 for none).
WORD CalcRecalculateCell(const WORD* pawKey);
