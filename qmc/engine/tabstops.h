// tabstops.h: lookups in the engine's table of tab stops (ENGSTATE::aTabStops).
#pragma once

#include "platform/win/wintypes.h"

// Finds the first of the first 39 stops whose position is at or after *pwStart, then counts the
// stops after it whose positions do not exceed wLimit, up to the first that does, and stores the
// count in *pwStart. Stores kEngTabStops (40) when no stop lies at or after the start, and when
// the count runs past the last stop without meeting a position above the limit.
void EngTabStopsInRange(WORD* pwStart, WORD wLimit);
// The type byte of the stop at wPos; 0 when no stop is there.
[[nodiscard]] BYTE EngTabStopType(WORD wPos);
// The alignment bits (0x60) of the stop at wPos: 0, 32, 64 or 96; 0 when no stop is there.
[[nodiscard]] BYTE EngTabStopAlign(WORD wPos);
