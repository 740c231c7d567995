// windowglue.h: the routines that tie the engine's current document to the windows, views and
// frames: the zoom factors, view-update requests, the table-guides command.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

inline constexpr int kEngZoomMin = 1;
inline constexpr int kEngZoomMax = 2000;

// The main window of the running application, or null before it exists.
[[nodiscard]] HWND EngGetMainWnd();
// Sets ENGSTATE::wZoomH and wZoomV for a zoom percentage clamped to 1 .. 2000 (0 counts as 1):
// ((dpi / 2 + 1200) / dpi) * 100 / percent, integer division, with the screen's pixels per inch
// across and down.
void EngSetZoomScale(int nPercent);
// With a current document, adds the kind to the requested view update kinds and raises the
// pending bit (kEngUpdatePending), unless every bit of the kind is already requested. Without
// a current document nothing.
void EngRequestViewUpdate(UINT uKind);
// The TableGuides command (0x0334): parameter 0 of 1 shows the table guides, of 0 hides them,
// and either asks for a whole-window redraw; answers 0. Any other value, a missing parameter
// or one that is no integer answers kTokBadParam and changes nothing.
int EngSetTableGuides(CQMToken* pToken);
