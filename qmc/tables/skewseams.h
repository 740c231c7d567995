// skewseams.h: the table skew the property bar's skew palette sets, until the table skew work
// lands.
#pragma once

#include "platform/win/wintypes.h"

// The eight values of one skew, in the routine's order: the row angle and its kind, two unused
// words, the column angle and its kind, whether the column skew applies, and whether the
// corners are joined.
struct TBLSKEW {
    int nRowAngle, nRowKind, nReserved1, nReserved2, nColumnAngle, nColumnKind, fColumns, fJoinCorners;
};
// SEAM: records its call (the row angle, then the column angle, as two records) and answers 0.
// The table engine will skew the current table's rows and columns and reformat it.
int TblSetSkew(const TBLSKEW& skew);
