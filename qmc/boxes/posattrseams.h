// posattrseams.h: stand-in for the position attributes of the box a box position query asks
// about.
#pragma once

#include "platform/win/wintypes.h"

// The position attributes of a box (BOXPOSATTR): how it is anchored, aligned, offset and sized.
struct BOXPOSATTR {
    BYTE bAnchorFlags;     // bits 0x07 the anchor kind; 0x08 stays on its page; 0x10 may overlap;
                           // 0x20 the flag query 0x41F2 answers
    BYTE bHorizontal;      // bits 0x03 the horizontal reference; 0x1C the horizontal alignment
    BYTE bVertical;        // bits 0x03 the vertical reference; 0x5C the vertical alignment;
                           // 0x20 the box does not change the line height
    SHORT nHorzOffset;     // 1/1200 inch
    SHORT nVertOffset;     // 1/1200 inch
    BYTE bLeftColumn;
    BYTE bRightColumn;
    WORD wWidth;           // 1/1200 inch
    WORD wHeight;          // 1/1200 inch
    BYTE bAutoSize;        // kBoxAutoWidth, kBoxAutoHeight
    BYTE bSizeFlags;       // kBoxSizeAnswersBoth
    BYTE bOptions;         // 0x01 the flag query 0x4224 reads; 0x04 size not limited; 0x08 suppressed
};
inline constexpr BYTE kBoxAutoWidth = 0x01;
inline constexpr BYTE kBoxAutoHeight = 0x02;
inline constexpr BYTE kBoxSizeAnswersBoth = 0x01;

// What the stand-in answers; tests set it.
struct BOXPOSSEAMS {
    BOOL fBox;             // there is a box in question
    BOXPOSATTR attr;
};
extern BOXPOSSEAMS g_boxPosSeams;

// SEAM: the position attributes of the box the query asks about (the box being edited, or the
// one the query's selector names); FALSE when there is none. The box engine will read them from
// the box's attribute packet.
BOOL BoxPositionAttributes(BOXPOSATTR* pAttr);
