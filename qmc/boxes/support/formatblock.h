// formatblock.h: the format block of a table definition: its presence word and the table
// border's part, written from the table border edit or the part the definition held, and read
// back into the table record.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// Presence bits of the format block.
inline constexpr WORD kTfbBorderPart = 0x8000;

// The format block of the current table's definition as TblRewriteTableCode writes it (the
// definition's data puts its length word before it): u16 presence word, then the border part, the border override
// block of the edit (BoxBorderOverrideBlock). The border comes from the table border edit while
// it is open and its family commands changed it, else from the part the table's definition held
// (TBLRECORD::borderPart); a table whose border follows its style (settings bit 0x08) or with no
// change writes no part. The ids of the line styles the part refers to (its touched and present
// sides, in side order) are appended to *pIds, for the definition's slots from 6 on; the table
// record takes the part written as the definition's (TBLRECORD::borderPart).
[[nodiscard]] std::vector<BYTE> TblWriteFormatBlock(std::vector<WORD>* pIds);
// Reads the format block at pBlock (cbBlock bytes after its length word) of the definition being
// passed into the table record: its border part and that part's line-style ids, the first of
// them at pIds (nIds ids there, the definition's slots from 6 on), stamped with the table's
// start. A part that runs past the block, or whose ids the slots do not hold, is no part.
void TblReadFormatBlock(const BYTE* pBlock, UINT cbBlock, const BYTE* pIds, UINT nIds, DWORD dwTableStart);
