// structstate.cpp: the formatter's state of the structure codes.
#include "format/handlers/structstate.h"

FMTSTRUCTSTATE g_fmtStruct{};

void FmtStructStateReset()
{
    g_fmtStruct = FMTSTRUCTSTATE{};
}

WORD* FmtOutlineNumbers()
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    return (s.wOutlineState & kFmtOutlineSecondSet) != 0 ? s.awNumbers2 : s.awNumbers;
}
