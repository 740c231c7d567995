// mouseseams.h: the table editor's pieces that the document window's mouse code reads and
// calls: the drawing tools' feedback (stand-ins until the table work lands); and, built, the split
// tools' apply and the formula pointing mode the mouse code reads (the table tool byte's, defined
// in tbledit.cpp).
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct TBLMOUSESEAMS {
    BOOL fToolFeedback;        // the drawing tools' feedback object exists
};
extern TBLMOUSESEAMS g_tblMouseSeams;

// Whether the formula point mode is on (the user points at cells to build a formula): bit 0x01 of
// the table tool byte (g_bTblTools; TablePointMode and TblSetPointMode in tables/ui/xcmds.h set it).
[[nodiscard]] BOOL TblFormulaPointing();

// SEAM: whether the drawing tools' feedback object exists; the erase records its call.
[[nodiscard]] BOOL TblToolFeedbackExists();
void TblToolFeedbackErase();
// SEAM: draws the split tools' feedback lines at the guideline point; records its x.
void TblToolFeedbackDraw(POINT pt);
// Applies the split tool of the table tool byte at the cell of the insertion point (the mouse code
// has moved it to the release point), between two guideline points (document units, x from the
// page's left edge): the split-row tool splits the cell into 2 rows (TableSplitRow), the
// split-column tool into 2 columns cut at the release point's x (TableSplitColumn's place), the
// rows-and-columns tool both (the cell split). Nothing outside a table or without a split tool.
// Defined in tbljoin.cpp, with the splits.
void TblSplitBetween(POINT ptStart, POINT ptEnd);
