// guidestate.h: the guideline values the document window keeps for the page under the pointer,
// which its guideline drags and their commit read.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr DWORD kVwNoRowRecord = 0xFFFFFFFF;

// A press on a cell's bottom line takes the row block the hit test found (R, H and the block's
// first row record, in the guideline drag's measure: from the top of the page stack).
// SEAM: the header and footer guide values and the page height are filled by the document
// window's hit test once its page guideline state is built; until then they hold what was last
// set (tests set them).
struct VWGUIDESTATE {
    LONG lRowBottom;       // R: the bottom of the current table row block
    LONG lRowHeight;       // H: its height
    LONG lGuide1;          // G1, G2: the header and footer guide values
    LONG lGuide2;
    LONG lHeaderHeight;    // the page's header height, 0 when it has none
    LONG lPageHeight;      // the page height
    DWORD iRowFirst = kVwNoRowRecord;   // the row block's first row record (list 6)
};
extern VWGUIDESTATE g_vwGuideState;
