// mouseseams.h: the frame's and bars' pieces that the document window's mouse drags use, until
// the frame and bar work lands: the guideline feedback and its apply, the
// document-map refresh and the scroll object of middle-button scrolling. Each records its call.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set them.
struct FRMMOUSESEAMS {
    BOOL fGuideFound = TRUE;   // the guideline drag finds its guideline
};
extern FRMMOUSESEAMS g_frmMouseSeams;

// SEAM: prepares the guideline feedback for a drag of the kind (horizontal or vertical line);
// FALSE when the guideline cannot be found. Records the kind, negative for a horizontal line.
BOOL FrmGuideFeedbackStart(HWND hWnd, WORD wKind, BOOL fHorizontal);
// SEAM: draws the feedback at the guideline point (document units); records x.
void FrmGuideFeedbackDraw(LONG x, LONG y);
// SEAM: hides the feedback (the drag left the page); records the call.
void FrmGuideFeedbackHide();
// SEAM: closes the feedback; records the call.
void FrmGuideFeedbackClose();
// SEAM: applies the dragged guideline at the guideline point; records x.
void FrmGuideApply(WORD wKind, LONG x, LONG y);
// The drag tip (frame/dragtip.*) of a guideline drag of the document window hWnd: created with
// the texts uFirst (the prefix) and uSecond (the second value's label) and given the drag's
// values; hidden when the drag ends.
void FrmDragTipShow(HWND hWnd, UINT uFirst, UINT uSecond);
void FrmDragTipHide();
// SEAM: refreshes the document map's list; records the call.
void FrmDocMapRefresh();
