// mouseseams.h: the table editor's pieces that the document window's mouse code reads and
// calls, until the table work lands: the drawing tools' feedback and their apply; and, built, the
// formula pointing mode the mouse code reads (the table tool byte's, defined in tbledit.cpp).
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
// SEAM: applies the split tool between two guideline points; records the start's x ("TblSplitBetween
// start"), then the end's.
void TblSplitBetween(POINT ptStart, POINT ptEnd);
