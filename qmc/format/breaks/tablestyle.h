// tablestyle.h: taking a table style's defaults into the open cell, each only where neither the
// cell nor an earlier style entry set it.
#pragma once

#include "platform/win/wintypes.h"

// A style entry: a flag word, then the values at fixed offsets (margins 1 to 4 at 6, 2, 8 and 4
// under flag bits 0x04, 0x01, 0x08, 0x02; the cell word at 2 under 0x01, the vertical word at 6
// under 0x02, the vertical byte at 8 under 0x04, the justification at 9 under 0x08).
inline constexpr UINT kFmtStyleEntrySize = 10;

// For each margin the entry holds whose value is 0 and whose set bit is clear: takes the
// entry's value and sets its changed bit, and its set bit when the value taken is 0. Nothing in
// row-layout mode, or for an entry shorter than kFmtStyleEntrySize (cbEntry bytes at pEntry).
void FmtStyleMargins(const BYTE* pEntry, UINT cbEntry);
// The cell word and the justification, where the entry holds them, the running value is 0 and
// its set bit is clear: taken, with their set and changed bits. While the vertical byte is 0: the
// vertical word and byte the entry holds, their changed bits, and the vertical setting marked.
// Nothing for an entry shorter than kFmtStyleEntrySize.
void FmtStyleCellSettings(const BYTE* pEntry, UINT cbEntry);
