// structseams.cpp: stand-ins of the row deletion, the cell records' re-keying and the table
// recalculation (see structseams.h). Each records its call.
#include "tables/structseams.h"

#include "engine/seamlog.h"

// SEAM: see structseams.h.
void TblDeleteRows(WORD wFirstRow, WORD /*wRows*/, WORD /*wCommand*/)
{
    EngSeamRecord("TblDeleteRows", wFirstRow);
}

// SEAM: see structseams.h.
void TblRekeyDroppedColumn(WORD /*wTable*/, WORD wColumn)
{
    EngSeamRecord("TblRekeyDroppedColumn", wColumn);
}

// SEAM: see structseams.h.
void TblRecalculateTable()
{
    EngSeamRecord("TblRecalculateTable");
}
