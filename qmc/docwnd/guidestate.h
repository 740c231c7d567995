// guidestate.h: the guideline values the document window keeps for the page under the pointer,
// which its guideline drags and their commit read.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr DWORD kVwNoRowRecord = 0xFFFFFFFF;

// Every value is in the guideline drag's measure: down from the top of the page stack. A press on
// a cell's bottom line takes the row block the hit test found (R, H and the block's first row
// record); a press on any horizontal guideline takes the page the hit test found under it (its
// top and height) and, on a header or footer guideline, G1, G2 and how far that guideline may go
// (VwTakePageGuides).
struct VWGUIDESTATE {
    LONG lRowBottom;       // R: the bottom of the current table row block
    LONG lRowHeight;       // H: its height
    LONG lGuide1;          // G1: the header's or footer's separation from the body
    LONG lGuide2;          // G2: the guideline's place (the body's top, or its bottom)
    LONG lHeaderHeight;    // what the header guideline stands above G2 by: 0, G2 is the line itself
    LONG lPageHeight;      // the page height, 0 while no page was taken
    DWORD iRowFirst = kVwNoRowRecord;   // the row block's first row record (list 6)
    LONG lPageTop = 0;     // the page's top
    LONG lGuideBound = 0;  // a header or footer guideline's far limit (the body's other edge); 0 none
};
extern VWGUIDESTATE g_vwGuideState;

// The page's bottom in the guideline drag's measure.
[[nodiscard]] inline LONG VwGuidePageBottom(const VWGUIDESTATE& g) { return g.lPageTop + g.lPageHeight; }
