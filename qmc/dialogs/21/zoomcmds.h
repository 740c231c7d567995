// zoomcmds.h: the zoom commands of the document windows: a zoom value (a percentage or a fitted
// mode), the three fitted modes, the full-page toggle and the stepping in and out. All of them end
// in the view's zoom command (0x017F); the program-wide choice of the last zoom is the display
// settings' zoom type and percentage, written to the registry when it changes.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Zoom values of the commands' parameters: a percentage, or one of the fitted modes.
inline constexpr SHORT kZoomValuePageWidth = -1;
inline constexpr SHORT kZoomValueFullPage = -2;
inline constexpr SHORT kZoomValueMarginWidth = -3;
// The kinds of the program-wide choice (the display settings' zoom type).
enum : WORD {
    kZoomKindPercent = 0,
    kZoomKindMarginWidth = 1,
    kZoomKindPageWidth = 2,
    kZoomKindFullPage = 3,
};
// The stepping commands' limits.
inline constexpr LONG kZoomStepMin = 25;
inline constexpr LONG kZoomStepMax = 400;

// The kind a zoom value stands for: -3 margin width, -1 page width, -2 full page, any other a
// percentage.
[[nodiscard]] WORD DlgZoomKindOf(LONG lValue);
// The step after lFrom: in, b + 25 (b - 25) / 375 + 25; out, b + 25 (25 - b) / 375 - 25 (integer
// division toward zero), held to 25..400.
[[nodiscard]] LONG DlgZoomNextStep(LONG lFrom, bool fIn);

// DisplayZoom (0x8207), parameter 0 the zoom value: the caret back in the document window, the
// view zoomed (0x017F with the value), the kind and a percentage remembered, the window's zoom
// percentage set, the display settings written when the choice changed, the window refreshed and
// its ruler with it. 0.
int DlgDisplayZoom(CQMToken* pToken);
// ZoomToPageWidth (0x8136), ZoomToFullPage (0x8137), ZoomToMarginWidth (0x8156): the view fitted;
// the program-wide kind follows when the main text is edited, and is written when it changed and
// no parameter was given (a parameter also leaves the ruler alone). 0.
int DlgZoomToFit(CQMToken* pToken);
// PageZoomFull (0x8172): full page in page view; again, back to the zoom and display mode the
// window had before. 0.
int DlgPageZoomFull(CQMToken* pToken);
// ZoomIn (0x868D) and ZoomOut (0x868E): DisplayZoom with the next step, stepping on until the
// window's zoom really changed or the limit was asked for twice. 0.
int DlgZoomStep(CQMToken* pToken);
