// linkseams.h: the bars' services that the link window calls, until the bars work lands: the
// customisation refresh and the bar windows the help assistant asks for.
#pragma once

#include "platform/win/wintypes.h"

// Reloads the bar customisation after an outside change (0), or refreshes it once the change
// is over (1).
void BarRefreshCustomization(int nWhen);

// The application bar's window; null when there is none.
[[nodiscard]] HWND BarAppBarWindow();
// The control of the shown feature bar at that index (the current window's bar area's children
// in their order); null when there is none.
[[nodiscard]] HWND BarFeatureBarControl(int nIndex);
