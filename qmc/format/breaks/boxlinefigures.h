// boxlinefigures.h: BOXLINEFIGURES, what a character-anchored box adds to its text line, which
// the formatter's box layout fills and the box record carries (boxes/boxrecord.h).
#pragma once

#include "platform/win/wintypes.h"

// What a character-anchored box adds to its text line.
struct BOXLINEFIGURES {
    BYTE bFlags;               // kBoxLine* bits
    WORD wAbove;               // the box's extent above the baseline
    WORD wBelow;               // below it
    WORD wWidth;
    WORD wKeptAbove;
    WORD wKeptBelow;
};
inline constexpr BYTE kBoxLineChangesHeight = 0x01;
inline constexpr BYTE kBoxLineTakesRoom = 0x02;
