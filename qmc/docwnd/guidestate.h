// guidestate.h: the guideline values the document window keeps for the page under the pointer,
// which its guideline drags and their commit read.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the document window's hit test fills these for the page under the pointer once its
// guideline state is built; until then they hold what was last set (tests set them).
struct VWGUIDESTATE {
    LONG lRowBottom;       // R: the bottom of the current table row block
    LONG lRowHeight;       // H: its height
    LONG lGuide1;          // G1, G2: the header and footer guide values
    LONG lGuide2;
    LONG lHeaderHeight;    // the page's header height, 0 when it has none
    LONG lPageHeight;      // the page height
};
extern VWGUIDESTATE g_vwGuideState;
