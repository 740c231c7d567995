// linkseams.h: the bar windows the help assistant asks for.
#pragma once

#include "platform/win/wintypes.h"

// The application bar's window; null when there is none.
[[nodiscard]] HWND BarAppBarWindow();
// The control of the shown feature bar at that index (the current window's bar area's children
// in their order); null when there is none.
[[nodiscard]] HWND BarFeatureBarControl(int nIndex);
