// enghelpers.h: small engine helpers the frame code keeps for the other subsystems: the numeric
// range test of a token cell, a pair of 16-bit values, the format byte of an open file, and the
// assignment and comparison of bit arrays.
#pragma once

#include "platform/win/wintypes.h"

struct SYSBITSET;
struct TOKENPARAM;
struct WFILE;

// TRUE when the cell holds a number (type letter 'B' to 'G', 'I', 'K' to 'M', 'S' to 'U', 'W' or
// 'X') whose value lies in [lLow, lHigh]; the floating measures ('D', 'K', 'L', 'M') compare
// their value as it stands.
[[nodiscard]] BOOL FrmParamInRange(const TOKENPARAM& cell, LONG lLow, LONG lHigh);

// Two 16-bit values side by side.
struct FRMPAIR {
    WORD wFirst;
    WORD wSecond;
};
// Stores the two values; answers the record.
FRMPAIR* FrmSetPair(FRMPAIR* pPair, WORD wFirst, WORD wSecond);

// Reads the byte at offset 10 of the open file into *pbValue and returns to the former position
// in every case. TRUE when the byte was read; FALSE (and *pbValue 0) when the position cannot be
// had or moved, or the file ends before it, which its reader treats as the read error it is.
[[nodiscard]] BOOL FrmReadFileByte10(WFILE* pFile, BYTE* pbValue);

// The set becomes a copy of the other: its old words are freed and the other's copied. FALSE
// (the set then empty) when the words cannot be allocated.
BOOL FrmBitArrayAssign(SYSBITSET* pSet, const SYSBITSET& other);
// TRUE when both sets have the same bit count and every bit agrees.
[[nodiscard]] BOOL FrmBitArrayEquals(const SYSBITSET& a, const SYSBITSET& b);
