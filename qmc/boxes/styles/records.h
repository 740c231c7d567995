// records.h: the border-style and fill records the page, paragraph and column border codes build
// for the formatter and the page display: a border style packet ('D') read into a border edit with
// the code's overrides and measured, and a fill style packet ('C') with its overrides.
#pragma once

#include "boxes/attrs/borderdata.h"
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

// Records from the engine heap; null when it is exhausted.
[[nodiscard]] BOXBORDERSTYLE* BoxBorderStyleNew();
// Reads border style packet wId of the bound area into the record: 0, or 1 when it yields no data
// (missing, damaged, not a border style).
[[nodiscard]] int BoxBorderStyleLoad(BOXBORDERSTYLE* pStyle, WORD wId);
// The five extents, line widths and separator of the record after its overrides: the spacings of
// a text border's kind (wCode: 0x10D1 page, 0x0FD3 paragraph, 0x03D2 column) under automatic
// spacing or without it (BoxTextBorderAutoSpacing), each side's line width plus its spacings and
// shadow.
void BoxBorderStyleMeasure(BOXBORDERSTYLE* pStyle, WORD wCode);
// 1 when every line style the record names is a line style packet; else 0.
[[nodiscard]] int BoxBorderStyleTest(const BOXBORDERSTYLE* pStyle);
void BoxBorderStyleFree(BOXBORDERSTYLE* pStyle);
[[nodiscard]] BOXFILL* BoxFillNew();
// Reads fill style packet wId: 0, or 1 when it yields no fill.
[[nodiscard]] int BoxFillLoad(BOXFILL* pFill, WORD wId);
// Derives wPattern, abColor and bExtent from the record's fill style.
void BoxFillRefresh(BOXFILL* pFill);
void BoxFillFree(BOXFILL* pFill);
// Frees the style and the fill of a border record and nulls both.
void BoxFreeStyleAndFill(BOXBORDERSTYLE** ppStyle, BOXFILL** ppFill);
// Records alive, for tests that check the records are freed.
[[nodiscard]] int BoxBorderStyleRecords();
[[nodiscard]] int BoxFillRecords();
