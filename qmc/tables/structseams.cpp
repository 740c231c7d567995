// structseams.cpp: stand-in of the cell records' re-keying (see
// structseams.h). Each records its call.
#include "tables/structseams.h"

#include "engine/seamlog.h"

// SEAM: see structseams.h.
void TblRekeyDroppedColumn(WORD /*wTable*/, WORD wColumn)
{
    EngSeamRecord("TblRekeyDroppedColumn", wColumn);
}
