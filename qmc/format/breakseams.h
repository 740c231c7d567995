// breakseams.h: stand-ins for the table work and border values that a line start uses, until
// the tables and the borders issues land. Each records its call through
// EngSeamRecord, so that tests see the order of the transitions.
#pragma once

#include "platform/win/wintypes.h"

// The insets of the paragraph border and the border spacing in force, 1/1200 inch.
struct FMTBORDERINSETS {
    WORD spacing;              // the border spacing (a column border's)
    WORD first;                // above the border's first line
    WORD second;               // above a line that begins the border again after a break
    WORD last;                 // below the border's last line
};

// What the stand-ins answer; tests set it.
struct FMTBREAKSEAMS {
    FMTBORDERINSETS insets;            // FmtBorderInsetValues' answer
    WORD wCellLeft, wCellRight;        // FmtCellLimits' answer
    BYTE fCellSkewed;                  // FmtCellSkewFactor's answer and factor
    double dSkewFactor;
};
extern FMTBREAKSEAMS g_fmtBreakSeams;

// SEAM: the table transitions a break asks for: to the next cell, the next row, past the
// table's end. The full routines place the new structure and move vPos and vPos2.
void FmtCellTransition();
void FmtRowTransition();
void FmtTableEndTransition();
// SEAM: the horizontal limits of the current table cell, inside its inner margins; the stand-in
// answers g_fmtBreakSeams.wCellLeft and wCellRight.
void FmtCellLimits(WORD* pwLeft, WORD* pwRight);
// SEAM: whether the current table cell's text is skewed (its skew flags have 0x20), with the
// table's skew factor the line advance divides by (the vertical one when the cell's skew flags
// have 0x01, else the horizontal one) in *pdFactor. The stand-in answers
// g_fmtBreakSeams.fCellSkewed and dSkewFactor.
[[nodiscard]] int FmtCellSkewFactor(double* pdFactor);
// SEAM: the insets of the border state in force (the borders work keeps them with the border
// and fill codes); the stand-in answers g_fmtBreakSeams.insets.
void FmtBorderInsetValues(FMTBORDERINSETS* pOut);
