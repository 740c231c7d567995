// names.h: the resolution of a name reference of a formula (a table, floating-cell, range, row,
// column or cell name, or up to three parts of them) into the cells it stands for, and the
// formula engine's current cell that relative references and lone row and column names count
// from.
#pragma once

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

// The formula engine's current cell: document number, table packet (0 for a floating cell),
// row and column.
struct CALCCELLCTX {
    WORD wDoc = 0;
    WORD wTable = 0;
    WORD wRow = 0;
    WORD wColumn = 0;
};
extern CALCCELLCTX g_calcCell;

// Cells a reference stands for: the table (0 and the floating cell's packet as the column for a
// floating cell) and the rectangle.
struct CALCREF {
    WORD wTable = 0;
    WORD wRow1 = 0;
    WORD wColumn1 = 0;
    WORD wRow2 = 0;
    WORD wColumn2 = 0;
    bool operator==(const CALCREF&) const = default;
};
inline constexpr WORD kCalcLastRow = 65535;
inline constexpr WORD kCalcLastColumn = 255;
// The longest part of a name reference, in characters.
inline constexpr size_t kCalcNamePartMax = 20;

// Resolves the text under the current cell: 0 with the cells in *pRef, else the error (13 not a
// name that resolves, 42 a table or floating-cell name that more than one of them bears). The
// status word is not touched.
[[nodiscard]] WORD CalcResolveName(const std::u16string& text, CALCREF* pRef);
// The parts of a name reference, split at its separators (a period, a comma or the current
// decimal character; a doubled separator stays inside its part): "BUDGET.TOTAL" gives BUDGET and
// TOTAL, the first naming the table the second is qualified with.
[[nodiscard]] std::vector<std::u16string> CalcSplitNameParts(const std::u16string& text);
