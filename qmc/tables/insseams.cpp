// insseams.cpp: what the table layer hears of code insertion (stand-ins).
#include "tables/insseams.h"

#include "engine/seamlog.h"

TBLINSSEAMS g_tblInsSeams{};

// SEAM: see insseams.h.
void TblNoteCode02D2()
{
    EngSeamRecord("TblNoteCode02D2");
}

// SEAM: see insseams.h.
BOOL TblSelectedBlock(TBLSELBLOCK* pBlock)
{
    *pBlock = g_tblInsSeams.block;
    return g_tblInsSeams.fBlock;
}

// SEAM: see insseams.h.
int TblGotoCellAt(int iColumn, int iRow)
{
    EngSeamRecord("TblGotoCellAt", iColumn * 256 + iRow);
    return iColumn > g_tblInsSeams.block.iTableLastColumn ? 1 : 0;
}

// SEAM: see insseams.h.
void TblPlaceAnchor(WORD wPacketId, DWORD /*dwAnchor*/)
{
    EngSeamRecord("TblPlaceAnchor", wPacketId);
}
