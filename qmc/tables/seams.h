// seams.h: stand-ins for table-engine state and routines whose own work is not built yet: the
// selected cell range, the indicators lock, open border and fill edits, table anchors.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include "tables/tblnav.h"

// What the stand-ins answer from; tests set it.
struct TBLSEAMS {
    BOOL fIndicatorsLocked;    // the row and column indicators are locked
    BOOL fFillEditOpen;        // a table border or second-fill edit is open
    int iHeaderCellAnswer;     // TblHeaderCellCheck's answer
    int iSkewedRowAnswer;      // TblLayoutSkewedRow's answer
};
extern TBLSEAMS g_tblSeams;

[[nodiscard]] BOOL TblIndicatorsLocked();
// Whether a table border edit or a second-fill edit is open (their colour commands need one).
[[nodiscard]] BOOL TblFillEditOpen();
// SEAM: the table engine's answer on a cell end of flags bFlags in a header row whose text does
// not close with the hidden group end 0x11D4: 0 when the cell may end there, nonzero when the
// engine refuses the line end. Answers g_tblSeams.iHeaderCellAnswer and records the flags; the
// table engine will check the header row's cells.
[[nodiscard]] int TblHeaderCellCheck(BYTE bFlags);
// SEAM: the table engine lays out the current row of a skewed table at a cell end, the cursor
// free to move (the caller returns to its marker): 0 when it did, nonzero when it failed.
// Answers g_tblSeams.iSkewedRowAnswer and records its call; the table engine will lay the row
// out.
[[nodiscard]] int TblLayoutSkewedRow();

// The symbols the formatter read from the document's language when it met it (decimal,
// thousands, list separator; 0 for one the language does not give): the formula engine takes
// the decimal and thousands pair as the document's and the third as its list separator
// (tables/calc/numio.cpp).
void TblSetNumberSymbols(WCHAR16 wDecimal, WCHAR16 wThousands, WCHAR16 wThird);
