// lineendseams.cpp: stand-ins for the bookkeeping of a stored break (see lineendseams.h).
#include "format/lineendseams.h"

#include "engine/seamlog.h"

void FmtPageNumberStep(BYTE bKind)
{
    EngSeamRecord("FmtPageNumberStep", bKind);
}

void FmtCellEndBookkeeping()
{
    EngSeamRecord("FmtCellEndBookkeeping");
}

void FmtTableSubcodeForward(BYTE bType, BYTE* /*pPayload*/, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    EngSeamRecord("FmtTableSubcodeForward", bType);
}

void FmtTableSubcodeBack(BYTE bType, BYTE* /*pPayload*/, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    EngSeamRecord("FmtTableSubcodeBack", bType);
}

void FmtSkewRowOffset(BYTE* /*pPayload*/, BYTE /*bKind*/, BYTE /*bFlags*/, WORD /*wMode*/)
{
    EngSeamRecord("FmtSkewRowOffset");
}

FMTLINEENDSEAMS g_fmtLineEndSeams;

int FmtBalancePage(int iForce, int /*cPasses*/)
{
    EngSeamRecord("FmtBalancePage", iForce);
    return g_fmtLineEndSeams.iBalanceAnswer;
}
