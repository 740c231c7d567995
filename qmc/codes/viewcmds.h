// viewcmds.h: DisplayMode (0x01C3), the product command that switches the current document's
// view between the web view, the draft view and the page view.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The view mode a DisplayMode parameter asks for: 3 (FullPage) and 5 the page view (2), 4
// (WebPage) the web view (0), every other value the draft view (1).
[[nodiscard]] WORD StyDisplayModeView(LONG lParam);

// DisplayMode, parameter DisplayMode: with refreshes held the current view is told its new mode;
// when the old or the new mode is the web view the web-view switch runs (on for the web view);
// bit 0x01 of the formatter's view flags is clear for the draft view and set for the others; the
// redraw word asks for the whole window with the insertion point brought into view (0x84) and
// the view is laid out again. Nothing but the redraw without a current view. Answers 0.
int DisplayMode(CQMToken* pToken);
