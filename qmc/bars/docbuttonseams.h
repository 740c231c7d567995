// docbuttonseams.h: the document buttons' mouse and drop work on the application bar, until
// the bars build them.
#pragma once

#include "platform/win/wintypes.h"

struct APPBARPANE;

// A press on the pane: TRUE when a document button was pressed at pt.
BOOL BarPaneMouseDown(APPBARPANE* pPane, POINT pt);
// The release: TRUE when it ended a press of the pane's own.
BOOL BarPaneMouseUp(APPBARPANE* pPane, POINT pt);
void BarPaneMouseMove(APPBARPANE* pPane, POINT pt);
// Whether pt lies on the button of the current document.
[[nodiscard]] BOOL BarPaneIsCurrentButton(APPBARPANE* pPane, POINT pt);
// Runs the hover of the pane again at the pointer's present place (BarPaneMouseMove).
void BarPaneRecheckHover(APPBARPANE* pPane);
// Whether the pane's drop target runs its hover timer (a drag waits over a button).
[[nodiscard]] BOOL BarPaneDropHoverActive(APPBARPANE* pPane);
// The document window of the button a drag waits over, or null.
[[nodiscard]] HWND BarPaneDropHoverWindow(APPBARPANE* pPane);
// The drop target's timer step: the hovered document comes to the front once the wait is over.
void BarPaneDropTimer(APPBARPANE* pPane, HWND hWndBar, UINT_PTR uTimer);
