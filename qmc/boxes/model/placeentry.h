// placeentry.h: BOXPLACEENTRY, the placement entry of a placed box, which the formatter's box
// code fills and the box engine keeps (g_boxEdit.place).
#pragma once

#include "platform/win/wintypes.h"

// The placement entry of the box the formatter placed last: the box's position words, the
// line's two vertical positions, the sub-document kind, the page's index, the anchor code word
// (DSPBOX::kind's) and two flag bytes (kBoxPlace*).
struct BOXPLACEENTRY {
    WORD awPos[2];             // the position family's horizontal and vertical offsets
    WORD awLine[2];            // the line's top in both measures
    WORD wTextKind;
    WORD wPage;
    WORD wCode;
    BYTE abFlags[2];
};
// BOXPLACEENTRY::abFlags[0]: the box has a caption or text content (contents that wrap).
inline constexpr BYTE kBoxPlaceWrapsContents = 0x01;
// BOXPLACEENTRY::abFlags[1]: the box may overlap others; its anchor byte's top bit is set.
inline constexpr BYTE kBoxPlaceOverlap = 0x04;
inline constexpr BYTE kBoxPlaceAnchorTop = 0x10;
