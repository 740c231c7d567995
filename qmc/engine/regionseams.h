// regionseams.h: the named-region tree as the page display reads and marks it, until the
// engine keeps the tree of named regions.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// One named region of the tree: its id, the code word of its start code, and what the page
// display records while it draws the region's codes.
struct ENGREGIONNODE {
    WORD wId;                  // the region's packet id (the first id of its codes)
    WORD wStartCode;           // the code word of its start code (0x60D4 for a named region)
    LONG xStart;               // x of the start code: the pen offset plus the page's leftOffset
    LONG xEnd;                 // x of the end code
    DWORD iStartLine;          // the line the start code was drawn on; kEngRegionNoLine none
    DWORD iEndLine;            // the line the end code was drawn on
    WORD wHeight;              // the height of the line whose start mark was drawn
};
inline constexpr DWORD kEngRegionNoLine = 0xFFFFFFFF;

// The tree and the switches around it; tests fill it.
struct ENGREGIONSEAMS {
    BOOL fShowRegions;         // the region display switch
    WORD wSelected;            // the selected region's id; 0 none
    BYTE fEndSeen;             // the selected region's end code was drawn
    WORD wStartShown;          // the region whose start mark is shown; 0 none
    std::vector<ENGREGIONNODE> nodes;
};
extern ENGREGIONSEAMS g_engRegionSeams;

// SEAM: the node of region wId in the named-region tree, or null when the tree has none. The
// engine's region tree will answer from its nodes.
[[nodiscard]] ENGREGIONNODE* EngRegionNode(WORD wId);
