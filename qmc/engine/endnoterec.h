// endnoterec.h: an endnote's record as the formatter's endnote area places it and keeps it in its
// state (FMTSTATE::endnoteList); the records are read from the reference tools
// (reference/endnoteseams.h).
#pragma once

#include "platform/win/wintypes.h"

// An endnote's record as the endnote area places it.
struct REFENDNOTE {
    BYTE fPlacedHere;          // the endnote is placed at the endnote area being formatted
    WORD wHeight;              // its height (15 bits), 1/1200 inch
    WORD wTop;                 // its top below the page top
    WORD awSpace[2];           // space above and below it
    BYTE bFlags;               // 0x80: the last endnote before a break
};
inline constexpr WORD kRefEndnoteHeightMask = 0x7FFF;
inline constexpr BYTE kRefEndnoteLast = 0x80;
