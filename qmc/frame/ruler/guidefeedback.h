// guidefeedback.h: the feedback of the document window's guideline drags (page margins, text
// columns and their gutter, top and bottom margins, header and footer distances, table rows):
// the ruler's drag records for the guideline, their lines through the document window, and at
// the release the commit of the new place.
#pragma once

#include "platform/win/wintypes.h"

// Prepares the drag of a guideline of the document window hWnd: wKind is the document window's
// drag kind (one bit of 0x0001 to 0x0400); fHorizontal draws a horizontal line (margins at the
// top and bottom, header and footer, row borders), else a vertical one. Answers FALSE when the
// guideline has no marker to drag: the vertical kinds move the ruler's markers, so they need the
// window's ruler; a table column border (0x0001) is dragged from the ruler's table markers; the
// bottom margin and the footer need the page under the pointer (g_vwGuideState's page height), a
// row border its row block (the block's height).
BOOL FrmGuideFeedbackStart(HWND hWnd, WORD wKind, BOOL fHorizontal);
// Draws the feedback at the guideline point (x, y: VwPointToGuidePos's coordinates, pixels from
// the page's left edge across and pixel rows from the top of the page stack down).
void FrmGuideFeedbackDraw(LONG x, LONG y);
// Takes the lines off while the pointer is outside the page; the next draw shows them again.
void FrmGuideFeedbackHide();
// Ends the feedback: the lines go and the records and guideline markers are freed. Nothing when
// no feedback runs.
void FrmGuideFeedbackClose();
// Applies the dragged guideline at the guideline point (as for the draw): the drag ends there
// and its commit sends
// the commands (MarginLeft, MarginTop, the distances, TableRowHeight ...).
void FrmGuideApply(WORD wKind, LONG x, LONG y);
// The window whose guideline feedback runs, null when none.
[[nodiscard]] HWND FrmGuideFeedbackWindow();
