// breaktests.cpp: the table layer's break tests over the engine's break tables.
#include "tables/breaktests.h"

#include "engine/breaks.h"

namespace {

constexpr BYTE kTblBreakCell = 0x10;

}  // namespace

int TblIsNotCellBreak(WORD wCode)
{
    const UINT i = EngBreakIndex(wCode);
    if (i == kEngNoBreak)
        return 1;
    return (EngBreakFlags(i) & kTblBreakCell) != 0 ? 0 : 1;
}
