// cellgaps.cpp: the gap of a table cell's side line on the screen.
#include "display/lines/cellgaps.h"

#include "engine/linestyles.h"

bool DspSideLineGap(const LINESTYLEREC* pStyle, WORD* pwOffset, WORD* pwWidth)
{
    *pwOffset = 0;
    *pwWidth = 0;
    if (pStyle == nullptr || pStyle->segments.size() < 2)
        return false;
    // The lines lie outermost first, each followed by its spacing inwards.
    const LINESEGMENT& outer = pStyle->segments.front();
    *pwWidth = outer.wWidth;
    *pwOffset = WORD(outer.wWidth + outer.wSpacing);
    return true;
}

bool DspBorderSideLineGap(UINT uSide, WORD* pwOffset, WORD* pwWidth, const LINESTYLEREC* const apSides[4])
{
    int i = -1;
    switch (uSide) {
    case kDspCellSideLeft: i = 0; break;
    case kDspCellSideRight: i = 1; break;
    case kDspCellSideTop: i = 2; break;
    case kDspCellSideBottom: i = 3; break;
    default: break;
    }
    if (i < 0 || apSides == nullptr) {
        *pwOffset = 0;
        *pwWidth = 0;
        return false;
    }
    return DspSideLineGap(apSides[i], pwOffset, pwWidth);
}
