// structseams.cpp: stand-ins of the row deletion and the cell records' re-keying (see
// structseams.h). Each records its call.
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
