// fill.h: filling a table selection from its first cells: numbers continue by their steps, dates
// and times of day by theirs (one day or one hour when only one is given), weekday and month
// names by theirs in their own form and case (one when only one is given), texts repeat in turn
// and a formula is copied into every cell with its relative references moved.
#pragma once

#include "platform/win/wintypes.h"

// Pattern kinds of the first cell.
inline constexpr int kCalcFillNumbers = 0;
inline constexpr int kCalcFillDates = 1;
inline constexpr int kCalcFillDateTexts = 2;   // weekday and month names
inline constexpr int kCalcFillFormulas = 3;
inline constexpr int kCalcFillTexts = 4;
inline constexpr int kCalcFillTimes = 5;
inline constexpr int kCalcFillNothing = -1;

// Fills the rectangle of the current table from its first cells, visited row by row and column
// by column (positions covered by a joined cell are passed by); the filled records get flags
// 0x100 and 0x400 (a formula's copy its own flags). The insertion point returns. Answers the
// pattern kind, kCalcFillNothing when the first cell holds nothing (nothing changes).
int CalcFillSelection(WORD wFirstRow, WORD wFirstColumn, WORD wLastRow, WORD wLastColumn);
