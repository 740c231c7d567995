// qfseams.cpp: stand-ins of the table engine's records for QuickFormat.
#include "tables/qfseams.h"

#include "engine/seamlog.h"

TBLQFSEAMS g_tblQfSeams;

// SEAM: see qfseams.h.
BOOL TblQfCellRecord(int iRow, int iCol, TBLQFCELL* pCell)
{
    const TBLQFSEAMS& t = g_tblQfSeams;
    if (iRow < 0 || iCol < 0 || iRow >= t.cRows || iCol >= t.cCols || size_t(iRow * t.cCols + iCol) >= t.cells.size())
        return FALSE;
    *pCell = t.cells[size_t(iRow * t.cCols + iCol)];
    return TRUE;
}
// SEAM: see qfseams.h.
void TblQfWriteCellRecord(int iRow, int iCol, const TBLQFCELL& cell)
{
    TBLQFSEAMS& t = g_tblQfSeams;
    if (iRow < 0 || iCol < 0 || iRow >= t.cRows || iCol >= t.cCols || size_t(iRow * t.cCols + iCol) >= t.cells.size())
        return;
    t.cells[size_t(iRow * t.cCols + iCol)] = cell;
    t.written.push_back(iRow * t.cCols + iCol);
    EngSeamRecord("TblQfWriteCellRecord", iRow * t.cCols + iCol);
}
// SEAM: see qfseams.h.
BOOL TblQfSelectionIsOneBlock() { return g_tblQfSeams.fOneBlock; }
// SEAM: see qfseams.h.
BOOL TblQfStructureAvailable() { return g_tblQfSeams.fTableFlag; }
// SEAM: see qfseams.h.
void TblQfReadStructure(TBLQFSTRUCT* pStruct) { *pStruct = g_tblQfSeams.structure; }
// SEAM: see qfseams.h.
void TblQfWriteStructure(const TBLQFSTRUCT& st)
{
    g_tblQfSeams.structure = st;
    EngSeamRecord("TblQfWriteStructure");
}
