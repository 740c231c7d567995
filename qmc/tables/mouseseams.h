// mouseseams.h: the table editor's pieces that the document window's mouse code reads and
// calls, until the table work lands: the drawing tools' feedback and their apply. The formula
// pointing mode the mouse code reads is the table tool byte's (TblFormulaPointing, tbledit.h).
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct TBLMOUSESEAMS {
    BOOL fToolFeedback;        // the drawing tools' feedback object exists
};
extern TBLMOUSESEAMS g_tblMouseSeams;

// SEAM: whether the drawing tools' feedback object exists; the erase records its call.
[[nodiscard]] BOOL TblToolFeedbackExists();
void TblToolFeedbackErase();
// SEAM: draws the split tools' feedback lines at the guideline point; records its x.
void TblToolFeedbackDraw(POINT pt);
// SEAM: applies the split tool between two guideline points; records the start's x ("TblSplitBetween
// start"), then the end's.
void TblSplitBetween(POINT ptStart, POINT ptEnd);
