// formatblock.h: the format block of a table definition: its presence word and the table
// border's part, written from the table border edit or the part the definition held, and read
// back into the table record.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// Presence bits of the format block.
inline constexpr WORD kTfbBorderPart = 0x8000;
inline constexpr WORD kTfbFillPart = 0x4000;
inline constexpr WORD kTfbSecondFillPart = 0x2000;

// The format block of the current table's definition as TblRewriteTableCode writes it (the
// definition's data puts its length word before it): u16 presence word, then up to three parts.
// The border part is the border override block of the edit (BoxBorderOverrideBlock): it comes
// from the table border edit while it is open and its family commands changed it, else from the
// part the table's definition held (TBLLAYOUT::borderPart); a table whose border follows its
// style (settings bit 0x08) or with no change writes no part. The fill part and the second
// fill's part are fill override forms (BoxFillOverrideWrite: the style id, and the colours when
// they differ from the style's), of the table's fills, each left out when the fill follows the
// style (settings bits 0x10, 0x20) or the table has none. Appended to *pIds, for the
// definition's slots from 6 on: the ids of the line styles the border part refers to (its
// touched and present sides, in side order), then the second fill's style (0 when none). The
// table record takes the border part written as the definition's (TBLLAYOUT::borderPart).
[[nodiscard]] std::vector<BYTE> TblWriteFormatBlock(std::vector<WORD>* pIds);
// Reads the format block at pBlock (cbBlock bytes after its length word) of the definition being
// passed into the table record and the current table's fills: the border part and that part's
// line-style ids, the first of them at pIds (nIds ids there, the definition's slots from 6 on),
// stamped with the table's start; the fill and the second fill, the second fill's style taken
// from the slot after the line styles when it is not 0. A part that runs past the block, or a
// border part whose ids the slots do not hold, is no part; a fill after a part that runs past
// the block is none.
void TblReadFormatBlock(const BYTE* pBlock, UINT cbBlock, const BYTE* pIds, UINT nIds, DWORD dwTableStart);
// The number of line-style ids the border part of the format block at pBlock (cbBlock bytes
// after its length word) names in the definition's slots from 6 on: 0 without a border part or
// with one that runs past the block. The second fill's style follows them there.
[[nodiscard]] UINT TblFormatBlockLineCount(const BYTE* pBlock, UINT cbBlock);
