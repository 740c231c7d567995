// cellgaps.h: the gap of a table cell's side line on the screen: where the outermost line of a
// style of several lines lies, so that a neighbouring single line can stop at it.
#pragma once

#include "platform/win/wintypes.h"

struct LINESTYLEREC;

// Side bits of DspBorderSideLineGap.
enum : UINT {
    kDspCellSideLeft = 0x01,
    kDspCellSideRight = 0x02,
    kDspCellSideTop = 0x04,
    kDspCellSideBottom = 0x08,
};

// For a loaded line style of more than one line: *pwWidth the outermost line's width and
// *pwOffset that width plus the spacing between it and the line inside it; true. A style of one
// line or none (or null): 0 and 0, false.
bool DspSideLineGap(const LINESTYLEREC* pStyle, WORD* pwOffset, WORD* pwWidth);
// DspSideLineGap of the side's style among apSides (left, right, top, bottom) for side bit uSide
// (kDspCellSide*); any other bit: 0 and 0, false.
bool DspBorderSideLineGap(UINT uSide, WORD* pwOffset, WORD* pwWidth, const LINESTYLEREC* const apSides[4]);
