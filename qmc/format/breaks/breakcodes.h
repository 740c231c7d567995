// breakcodes.h: the break codes as stored: the reverse lookup from a break kind and flags to a
// break index, the sub-code sizes of break data, and the stored group of a break with data.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// The kind bit of subgroup 0, which the break checks leave alone (the other kind bits are the
// kFmtKind* of linemeasure.h).
inline constexpr BYTE kFmtKindGroupZero = 0x04;

// The terminator of break data, the last sub-code of every stream.
inline constexpr BYTE kFmtSubEnd = 0x20;
// The sub-code whose size word is stored inside it (the column layout block of a cell end).
inline constexpr BYTE kFmtSubColumnBlock = 0x09;
// The sub-code of a skewed cell's line limits and skew shifts (FmtStoreSkewState).
inline constexpr BYTE kFmtSubSkewState = 0x22;
// The size answer of a sub-code type whose size is stored in the stream.
inline constexpr UINT kFmtSubSizeStored = 255;

// The single byte of break index k (below the break count): 0xD0 minus k.
constexpr BYTE FmtBreakSingleByte(UINT k)
{
    return BYTE(0xD0 - k);
}

// The first break index k (from 0 up) whose kind is bKind and whose flags, masked by the column
// state, are bFlags: 0 with *pIndex = k and *pCode = its single byte; 3 when none matches. With
// columns off or parallel the mask drops bit 0x01; with newspaper columns a page break (0x08)
// is looked up without its column-break bit 0x02.
int FmtBreakIndexOf(BYTE bKind, BYTE bFlags, UINT* pIndex, BYTE* pCode);

// The size of a sub-code of type bType, its two type bytes included; kFmtSubSizeStored for a type
// whose size is stored in the stream (and for any type the size table does not list).
UINT FmtSubcodeSize(BYTE bType);

// The stored group 0xD0 of break index k: the ids (none when nIds is 0 and fIds is false), the
// break data's 16-bit length n and its n bytes, then cbTail further bytes of the code's data
// (sub-codes kept after the break data). Empty when the code cannot be built (too large).
std::vector<BYTE> FmtBreakGroupMake(UINT k, const BYTE* pBreak, UINT n, const BYTE* pTail = nullptr,
                                    UINT cbTail = 0, bool fIds = false, const WORD* pIds = nullptr,
                                    UINT nIds = 0);
