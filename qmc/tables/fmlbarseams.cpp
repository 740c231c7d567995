// fmlbarseams.cpp: the formula bar's refresh stand-in (see fmlbarseams.h).
#include "tables/fmlbarseams.h"

#include "engine/seamlog.h"

// SEAM: see fmlbarseams.h.
void TblUpdateFormulaBar(int nHow)
{
    EngSeamRecord("TblUpdateFormulaBar", nHow);
}
