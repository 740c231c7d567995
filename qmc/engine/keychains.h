// keychains.h: small services over classes of key-index entries: the next free number of a
// numbered sequence, and the marks the formatter sets and clears along chains of class-4
// entries.
#pragma once

#include "platform/win/wintypes.h"

// The class of chain entries in the high byte of k0: (document + 0x400, 0, next id, id).
inline constexpr WORD kKeyChainClass = 0x400;
// The marks the formatter sets on chains; EngKeyChainClearMarks(0) clears these.
inline constexpr WORD kKeyChainMarks = 0x00E0;

// The first free fourth word under (a, b, c): the number of entries (a, b, c, i) present for
// i = 0, 1, 2, ... without a gap. The walk over (a, b, c, 0)..(a, b, c, 0xFFFF) stops at the first
// entry whose fourth word is not the next number, or wherever it ends.
[[nodiscard]] WORD EngKeyNextSequence(WORD a, WORD b, WORD c);

// ORs wBits into the flag word of every entry of the current document's class-4 chain that
// starts at id x: the entry (d + 0x400, 0, any, x), then the one whose id is that entry's third
// word, until an id of 0 or an id with no entry. Answers how many entries it marked; x = 0 marks
// nothing. A chain that comes back on itself is followed at most 0xFFFF steps.
UINT EngKeyChainMark(WORD x, WORD wBits);

// Clears wBits (kKeyChainMarks when 0) in the flag word of every class-4 entry of the current
// document: the walk over (d + 0x400, 0, 0, 0)..(d + 0x400, 0, 0xFFFF, 0xFFFF) delivers the
// entries with any of the bits (the bits with 0x8000 as its mask), and only the bits are cleared.
void EngKeyChainClearMarks(WORD wBits);
