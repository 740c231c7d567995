// refadjustseams.cpp: stand-in of the formula reference adjustment; records its calls.
#include "tables/calc/refadjustseams.h"

#include "engine/seamlog.h"

// SEAM: see refadjustseams.h.
void CalcAdjustTableRefs(WORD /*wDocWord*/, WORD wTable, BOOL fColumns, WORD /*wZone1*/, WORD /*wZone2*/, WORD /*wZone3*/, int nOp)
{
    EngSeamRecord("CalcAdjustTableRefs", LONG(nOp) << 24 | LONG(fColumns != FALSE) << 16 | wTable);
}
