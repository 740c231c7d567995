// endnoteseams.h: the endnote records the formatter's endnote area reads, until the reference
// tools' note records land.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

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

// What the stand-in answers from: the document's endnotes in order; tests set them.
struct REFENDNOTESEAMS {
    std::vector<REFENDNOTE> notes;
};
extern REFENDNOTESEAMS g_refEndnoteSeams;

// SEAM: endnote iNote's record, null past the last. The reference tools will read the note
// records of the document's endnote list.
[[nodiscard]] REFENDNOTE* RefEndnoteRecord(DWORD iNote);
