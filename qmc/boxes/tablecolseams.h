// tablecolseams.h: reading a table definition's column block into the table record, and the
// border packets of a web table.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: reads a table definition's format block at pBlock (cbBlock bytes after its 16-bit
// length) into the table record: its border part with the line styles it names (nIds ids at
// pIds, the definition's slots from 6 on), for the table at dwTableStart (TblReadFormatBlock).
// The full routine also keeps the fill and second-fill parts; the stand-in also takes the block
// as columns in their 19-byte saved form (TblColumnRead), at most 64, records the count and
// answers it.
UINT EngParseTableColumns(const BYTE* pBlock, UINT cbBlock, const BYTE* pIds, UINT nIds, DWORD dwTableStart);

// What the border stand-ins below answer; tests set them.
struct BOXTABLESEAMS {
    WORD wBorderFromWidths = 0;    // BoxBorderFromWidths's packet id
};
extern BOXTABLESEAMS g_boxTableSeams;
// SEAM: the border packet of a web table whose table and cell borders have these widths; the full
// routine finds or makes the border style packet. Records the table border's width and answers
// g_boxTableSeams.wBorderFromWidths.
[[nodiscard]] WORD BoxBorderFromWidths(WORD wTableBorder, WORD wCellBorder);
// BoxResolveBorderStyle is the box engine's (boxes/support/support.h).
#include "boxes/support/support.h"
