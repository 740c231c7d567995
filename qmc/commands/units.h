// units.h: conversions between 16.16 fixed-point inches and document units (1/1200 inch).
#pragma once

#include "platform/win/wintypes.h"

// A 16.16 fixed-point number of inches as whole 1/1200-inch units: the value times 1200 over
// 65536, truncated toward zero (so -0.5 unit gives 0, not -1). Every 32-bit input fits.
[[nodiscard]] LONG CmdFixedToQMUnits(LONG lFixed);
