// recalcseams.cpp: the stand-in of the one-cell recalculation.
#include "tables/calc/recalcseams.h"

#include "engine/seamlog.h"

CALCRECALCSEAMS g_calcRecalcSeams{};

// SEAM: see recalcseams.h.
WORD CalcRecalculateCell(const WORD* pawKey)
{
    EngSeamRecord("CalcRecalculateCell", LONG(pawKey[2]) * 256 + pawKey[3]);
    ++g_calcRecalcSeams.cCalls;
    return g_calcRecalcSeams.wError;
}
