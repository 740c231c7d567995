// subdocopen.cpp: what entering a sub-document carries over from the place it is entered at.
#include "engine/subdocopen.h"

BYTE EngAddQuarterTurns(BYTE bTurn, BYTE bAngleBits)
{
    const int t = bTurn >= 1 && bTurn <= 3 ? bTurn : 0;
    const int a = (bAngleBits & kEngCellAngleBits) >> 2;
    return BYTE((t + a) % 4);
}
