// bitsets.h: the engine's bit sets (32-bit words, a bit count and a capacity) and the four
// compatibility option sets built from them.
#pragma once

#include "platform/win/wintypes.h"

// A bit set: bit i lives in word i / 32 at bit i mod 32. The words are an engine-heap block
// (EngHeap) owned by the set; a new set is zero-filled.
struct SYSBITSET {
    DWORD* pdw;       // null for a set of no capacity
    DWORD cBits;      // bits in the set
    DWORD cCapacity;  // bits the words have room for (a multiple of 32)
    DWORD cbSize;     // bytes of the words (capacity / 8)
};

// The compatibility options: four sets of six bits.
inline constexpr int kSysCompatSets = 4;
inline constexpr DWORD kSysCompatBits = 6;

// Makes *pSet a set of count bits (a negative count is 0): ceil(count / 32) zeroed words, then,
// when fill is non-zero, bits 0 to count - 1 set to it. A set of no bits, and a set whose words
// cannot be allocated, has every field 0 and no words, so its users see no bits. Answers pSet.
SYSBITSET* SysBitSetCreate(SYSBITSET* pSet, LONG count, DWORD fill);
// Sets bit iBit for value 1, clears it for any other value. 0 for a bit outside the set (a
// negative bit or one at or past cBits), which changes nothing; else 1.
int SysBitSetAssign(SYSBITSET* pSet, LONG iBit, int value);
// The bits from max(first, 0) up to, not including, min(first + count, cBits) take the value.
void SysBitSetAssignRange(SYSBITSET* pSet, LONG first, LONG count, int value);
// 1 when bit iBit is inside the set and set.
[[nodiscard]] int SysBitSetTest(const SYSBITSET* pSet, LONG iBit);
// True when every one of the count bits from start equals value (1 set, 0 clear); a count of 0
// is true. False when start is negative, count is negative or start + count passes cBits.
[[nodiscard]] bool SysBitSetRangeIs(const SYSBITSET* pSet, LONG start, LONG count, int value);
// Extends the set by cExtra bits, reallocating (and copying the words) when the capacity is too
// small, and gives the new bits the value; the old bits keep theirs. 0 when the words cannot be
// had (the set is then as it was), else 1.
[[nodiscard]] int SysBitSetGrow(SYSBITSET* pSet, DWORD cExtra, int value);
// Frees the set's words and empties it.
void SysBitSetFree(SYSBITSET* pSet);

// Makes four empty-valued sets of cBits bits each (all clear). 0 when memory runs out (no set
// is left allocated), else 1.
[[nodiscard]] int SysBitSetArrayNew(SYSBITSET sets[kSysCompatSets], DWORD cBits);
// Builds the default compatibility options: four sets of six bits, set 0 empty, set 1 bits 0
// and 5, set 2 bits 1, 3 and 4, set 3 empty. 0 when memory runs out, else 1.
[[nodiscard]] int SysCompatibilityDefaults(SYSBITSET sets[kSysCompatSets]);
// Frees the four sets.
void SysBitSetArrayFree(SYSBITSET sets[kSysCompatSets]);
