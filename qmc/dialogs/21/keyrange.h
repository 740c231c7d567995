// keyrange.h: key boxes over the engine's key index: the box test, the odometer step of a
// walk's current key, and clearing flags and deleting entries over a box.
#pragma once

#include "engine/keyindex.h"

// 0 when each of the four words of the key lies between the low and high words of the same
// place (unsigned, inclusive), else 1.
int EngKeyInRange(const WORD* pKey, const WORD* pLow, const WORD* pHigh);

// Steps the range's current key like an odometer inside the box, each word counted without
// wrap-around: k3 + 1; a word below its low bound is raised to it, a word past its high bound
// goes back to its low bound and carries one into the next slower word; whenever a word changes
// so, the faster words restart at their low bounds. Answers 1 when k0 is then above the high
// k0 (or carried beyond 0xFFFF, which sets fPastEnd), else 0.
int EngKeyRangeStep(KEYRANGE* pRange);

// Clears the bits in the flag word of every entry of the box [low, high] that has any of them.
void EngKeyRangeClearFlags(const WORD* pLow, const WORD* pHigh, WORD wBits);

// Deletes the entry whose key equals the result's key, when there is one.
void EngKeyEntryDelete(const KEYRESULT* pResult);

// Deletes every entry that walking the range finds (its mask applies), from its current key on.
void EngKeyRangeDelete(KEYRANGE* pRange);
