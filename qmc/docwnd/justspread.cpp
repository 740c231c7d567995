// justspread.cpp: spreading a justified line's free room over its spaces or characters.
#include "docwnd/justspread.h"

#include "display/viewpos.h"

void VwSpreadJustification(LONG lExtra, WORD cSpaces, WORD cChars, VWSPREAD* pOut)
{
    *pOut = VWSPREAD{};
    if (lExtra <= 0)
        return;
    // The 16-bit fields cannot hold more; a line wider than the page has no more room anyway.
    if (lExtra > 0x7FFF)
        lExtra = 0x7FFF;
    const bool bSpaces = cSpaces != 0;
    const LONG cShares = bSpaces ? LONG(cSpaces) : LONG(cChars) - 1;
    if (cShares <= 0) {
        pOut->remainder = WORD(lExtra);
        return;
    }
    // One pixel across in document units; a share is a whole number of them.
    LONG lPixel = VwMulViewUnit(1);
    if (lPixel <= 0)
        lPixel = 1;
    const LONG lShare = lExtra / cShares / lPixel * lPixel;
    pOut->remainder = WORD(lExtra - lShare * cShares);
    if (bSpaces) {
        pOut->spaceExtra = WORD(lShare);
        return;
    }
    pOut->charExtra = WORD(lShare);
    pOut->fOverChars = 1;
}
