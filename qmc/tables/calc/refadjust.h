// refadjust.h: keeping the cell references of a table's compiled formulas and named entries on
// the same cells when rows or columns are inserted or deleted, and keeping the relative
// references of copied formulas inside the table.
#pragma once

#include "platform/win/wintypes.h"

// Operations of a reference adjustment.
inline constexpr int kCalcAdjustInsert = 3;
inline constexpr int kCalcAdjustDelete = 4;
inline constexpr int kCalcAdjustClamp = 5;

// The end of an axis as the zone words give it.
inline constexpr WORD kCalcAxisEnd = 0xFFF0;
// Where a reference into a deleted block is sent: an absolute coordinate past the end of the axis,
// which no later insertion or deletion moves and which the evaluator reports as error 18.
inline constexpr WORD kCalcDeadCoord = 0xFFFF;

// One adjustment on one axis: the boundaries s1 <= s2 <= s3 split the coordinates into the zones
// 1 (below s1), 2 (s1 to below s2), 4 (s2 to below s3) and 8 (s3 on). Insertion (3): coordinates
// of zone 2 move by n = s3 - s2. Deletion (4): zone 2 is the deleted block, zone 4 moves back by
// m = s2 - s1.
struct CALCZONES {
    WORD s1, s2, s3;
    int nOp;
};
[[nodiscard]] int CalcZoneOf(WORD x, const CALCZONES& z);

// The adjusted stored value of one coordinate: wCell the row or column of the formula's cell,
// wStored the stored value (an offset for a relative coordinate, 16-bit sums). *pfDead is set
// when the target lies inside a deleted block seen from outside it (the value is then
// unchanged; the caller rewrites the reference).
[[nodiscard]] WORD CalcAdjustCoord(WORD wCell, WORD wStored, bool fAbs, const CALCZONES& z, bool* pfDead);

// Adjusts the reference words of a name (kind 1 a block: first row, first column, last row, last
// column; 2 a row; 3 a column; 4 a cell: row, column; cWords of them given), all absolute, on one
// axis: a word in a deleted block becomes kCalcDeadCoord, a block with one corner in it keeps
// its part outside. True when a word changed.
bool CalcAdjustNameRef(BYTE bKind, WORD* pawRef, UINT cWords, bool fColumns, const CALCZONES& z);
// Adjusts every cell and range reference of the compiled formula p (cb bytes) of the cell at
// (wRow, wColumn): rows (fColumns false) or columns by the zones. A reference whose cell lies in
// a deleted block becomes the absolute kCalcDeadCoord on that axis; a range with one corner in the
// block keeps the part outside it. True when any byte changed.
bool CalcAdjustFormulaRefs(BYTE* p, UINT cb, WORD wRow, WORD wColumn, bool fColumns, const CALCZONES& z);
// Clamps the target of every relative coordinate of the formula to rows 0 to wLastRow and columns
// 0 to wLastColumn (a negative target, bit 15 set, to 0), both corners of a range alike; absolute
// coordinates stay. True when any byte changed.
bool CalcClampFormulaRefs(BYTE* p, UINT cb, WORD wRow, WORD wColumn, WORD wLastRow, WORD wLastColumn);

// Adjusts the compiled formulas and then the named entries of a table for rows (fColumns FALSE)
// or columns inserted (operation 3) or deleted (4), with the three zone words; a record whose
// formula changed gets flag 0x0400, every named entry walked flag 0x200. The clamp (5) keeps the
// relative references of the formulas of rows wZone1 to wZone2 inside rows 0 to wZone2 and
// columns 0 to wZone3.
void CalcAdjustTableRefs(WORD wDocWord, WORD wTable, BOOL fColumns, WORD wZone1, WORD wZone2, WORD wZone3, int nOp);
// Clamps the formulas of the records in the box of rows wFirstRow..wLastRow and columns
// wFirstColumn..wLastColumn of a table to rows 0..wLimitRow and columns 0..wLimitColumn; a record
// that changed gets flag 0x0400.
void CalcClampTableRefs(WORD wDocWord, WORD wTable, WORD wFirstRow, WORD wFirstColumn, WORD wLastRow, WORD wLastColumn,
                        WORD wLimitRow, WORD wLimitColumn);
