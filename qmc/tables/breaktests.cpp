// breaktests.cpp: the table layer's break tests over the engine's break tables.
#include "tables/breaktests.h"

#include "engine/breaks.h"

namespace {

// 0 when wCode is a break code whose flags have bFlag, 1 for any other code.
int TblBreakLacks(WORD wCode, BYTE bFlag)
{
    const UINT i = EngBreakIndex(wCode);
    if (i == kEngNoBreak)
        return 1;
    return (EngBreakFlags(i) & bFlag) != 0 ? 0 : 1;
}

}  // namespace

int TblIsNotCellBreak(WORD wCode)
{
    return TblBreakLacks(wCode, kTblBreakCell);
}

int TblIsNotRowBreak(WORD wCode)
{
    return TblBreakLacks(wCode, kTblBreakRow);
}

int TblIsNotTableEnd(WORD wCode)
{
    return TblBreakLacks(wCode, kTblBreakTableEnd);
}
