// breakseams.h: stand-ins for the page, column, note and table work that a line start runs,
// until the pages-and-columns and the tables issues land. Each records its call through
// EngSeamRecord, so that tests see the order of the transitions.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct FMTBREAKSEAMS {
    WORD wColumnLeft, wColumnRight;    // FmtColumnLimits' answer
    WORD wCellLeft, wCellRight;        // FmtCellLimits' answer
};
extern FMTBREAKSEAMS g_fmtBreakSeams;

// SEAM: the transitions a break asks for: to the next cell, the next row, past the table's end,
// to the next column, to the next page, and the note and hold bookkeeping that follows a column
// or page end. The full routines place the new structure and move vPos and vPos2.
void FmtCellTransition();
void FmtRowTransition();
void FmtTableEndTransition();
void FmtColumnTransition();
void FmtPageTransition();
void FmtNoteHoldStep();
// SEAM: the page alignment step (centring the page's text) with its mode.
void FmtPageAlign(int iMode);
// SEAM: the horizontal limits of the current column; the stand-in answers
// g_fmtBreakSeams.wColumnLeft and wColumnRight.
void FmtColumnLimits(WORD* pwLeft, WORD* pwRight);
// SEAM: the horizontal limits of the current table cell, inside its inner margins; the stand-in
// answers g_fmtBreakSeams.wCellLeft and wCellRight.
void FmtCellLimits(WORD* pwLeft, WORD* pwRight);
