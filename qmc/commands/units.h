// units.h: conversions between 16.16 fixed-point inches and document units (1/1200 inch).
#pragma once

#include "platform/win/wintypes.h"

// A 16.16 fixed-point number of inches as whole 1/1200-inch units: the value times 1200 over
// 65536, truncated toward zero (so -0.5 unit gives 0, not -1). Every 32-bit input fits.
[[nodiscard]] LONG CmdFixedToQMUnits(LONG lFixed);
// Document units as a 16.16 fixed-point number of inches: the units times 65536 over 1200, to
// the nearest step, a half step going away from zero (1800 gives 0x18000, -1 gives -55). Inputs
// whose result leaves 32 bits (beyond about 32767 inches) saturate at LONG's ends.
[[nodiscard]] LONG CmdQMUnitsToFixed(LONG lUnits);
