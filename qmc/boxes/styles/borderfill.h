// borderfill.h: the border-style and fill records of the page, paragraph and column border codes
// (BOXBORDERSTYLE, BOXFILL and the view operations' FILLREC) with the sides of a border's
// extents: plain records, which the formatter's border codes fill and the page display's text,
// column and cell borders draw from.
#pragma once

#include "boxes/attrs/borderrecord.h"
#include "platform/win/wintypes.h"

struct FILLSTYLE;

// The sides of a border's five extents, in their order (as the border record's sides).
enum : UINT { kBoxSideLeft = 0, kBoxSideRight = 1, kBoxSideTop = 2, kBoxSideBottom = 3, kBoxSideInside = 4,
              kBoxSides = 5 };
// Bits of BOXBORDERSTYLE::bDetail.
inline constexpr BYTE kBoxBorderExplicitSep = 0x02;   // the separator insets are given
inline constexpr BYTE kBoxBorderUnreadable = 0x04;    // a line style it names is not a line style packet

// A border code's border: the style's record with the code's overrides (edit.pData, owned), and
// what the formatter reads of it (1/1200 inch).
struct BOXBORDERSTYLE {
    WORD awLineWidth[kBoxSides];   // each side's line width from its line style; 0 no line
    WORD awSepInsets[2];           // the separator insets given with kBoxBorderExplicitSep
    BYTE bDetail;                  // kBoxBorder* bits
    WORD wSeparatorStyle;          // the separator line's line-style packet; 0 none
    WORD awExtents[kBoxSides];     // BoxBorderStyleMeasure's result
    BORDEREDIT edit;               // the style and the overrides applied to it
};
// A border code's fill.
struct BOXFILL {
    WORD wPattern;             // non-zero for a fill that paints: pattern index + 1, or 0x8000 | gradient type
    BYTE abColor[4];           // foreground red, green, blue, shading
    BYTE bExtent;              // kBoxFillWholeStretch: a text border's fill spans its bordered lines
    FILLSTYLE* pStyle;         // the fill style with the code's overrides (owned)
};
inline constexpr BYTE kBoxFillWholeStretch = 1;
// The fill record as the view operations take it (a raised frame's face).
struct FILLREC : BOXFILL {};
