// justspread.cpp: spreading a justified line's free room over its spaces or characters.
#include "docwnd/justspread.h"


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
    // The shares are document units: the views place every character at the document-unit sum
    // of the widths before it (rounding the places, not the widths), so a share of whole pixels
    // would only leave the line short of its limit by up to a pixel a space, on the screen and on
    // paper alike, and make the spread depend on the zoom the line was laid out at.
    const LONG lShare = lExtra / cShares;
    pOut->remainder = WORD(lExtra - lShare * cShares);
    if (bSpaces) {
        pOut->spaceExtra = WORD(lShare);
        return;
    }
    pOut->charExtra = WORD(lShare);
    pOut->fOverChars = 1;
}
