// delseams.cpp: stand-ins of the table layer's part in deletions; each records its call.
#include "tables/delseams.h"

#include "engine/seamlog.h"

void TblDropCellReference(WORD /*wTable*/, WORD /*wColumn*/, WORD /*wRow*/, WORD wCell)
{
    EngSeamRecord("TblDropCellReference", wCell);
}

void TblSkipToNextCell()
{
    EngSeamRecord("TblSkipToNextCell");
}

void TblReleaseTable(WORD wTableId)
{
    EngSeamRecord("TblReleaseTable", wTableId);
}

void TblReleaseCellReference(WORD wCellRef)
{
    EngSeamRecord("TblReleaseCellReference", wCellRef);
}
