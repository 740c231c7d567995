// refadjustseams.h: the formula reference adjustment that the key-index upkeep runs before it
// moves a table's records, until the formula engine's reference adjustment is built.
#pragma once

#include "platform/win/wintypes.h"

// Operations of a reference adjustment.
inline constexpr int kCalcAdjustInsert = 3;
inline constexpr int kCalcAdjustDelete = 4;
inline constexpr int kCalcAdjustClamp = 5;

// SEAM: adjusts the compiled formulas and then the name entries of a table for rows (fColumns
// FALSE) or columns that were inserted or deleted, with the three zone words and the operation;
// the clamp keeps the references of the formulas of rows wZone1..wZone2 inside rows 0 to wZone2
// and columns 0 to wZone3. The formula engine's full routine rewrites every reference of the
// table's formulas and named entries by zone. Records the operation, the columns flag and the
// table (op << 24 | columns << 16 | table).
void CalcAdjustTableRefs(WORD wDocWord, WORD wTable, BOOL fColumns, WORD wZone1, WORD wZone2, WORD wZone3, int nOp);
