// tablecolseams.cpp: the stand-in column block reader (see tablecolseams.h).
#include "boxes/tablecolseams.h"

#include "boxes/support/formatblock.h"
#include "engine/seamlog.h"
#include "tables/tablerecord.h"

// SEAM: see tablecolseams.h.
UINT EngParseTableColumns(const BYTE* pBlock, UINT cbBlock, const BYTE* pIds, UINT nIds, DWORD dwTableStart)
{
    TblReadFormatBlock(pBlock, cbBlock, pIds, nIds, dwTableStart);
    UINT c = 0;
    for (; c < kTblMaxColumns && (c + 1) * kTblColumnSavedSize <= cbBlock; ++c)
        TblColumnRead(pBlock + c * kTblColumnSavedSize, &g_tblRecord.columns[c]);
    g_tblRecord.cColumns = c;
    EngSeamRecord("EngParseTableColumns", LONG(c));
    return c;
}

BOXTABLESEAMS g_boxTableSeams;

// SEAM: see tablecolseams.h.
WORD BoxBorderFromWidths(WORD wTableBorder, WORD /*wCellBorder*/)
{
    EngSeamRecord("BoxBorderFromWidths", wTableBorder);
    return g_boxTableSeams.wBorderFromWidths;
}
