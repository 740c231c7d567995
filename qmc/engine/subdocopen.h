// subdocopen.h: what entering a sub-document carries over from the place it is entered at.
#pragma once

#include "platform/win/wintypes.h"

// Bits 0x0C of a table cell record's flags byte: the cell's text turned by quarter turns (4 one,
// 8 two, 12 three, 0 none).
inline constexpr BYTE kEngCellAngleBits = 0x0C;

// The text-turn byte bTurn (quarter turns 1 to 3; any other value counts as 0) turned further by
// the quarter turns of the angle bits: (t + a) mod 4.
[[nodiscard]] BYTE EngAddQuarterTurns(BYTE bTurn, BYTE bAngleBits);
