// placement.h: where page- and character-anchored boxes stand: their ranges, the size passes of a
// relative height, their placement (at the margins too), the figures a character box gives its
// line, and the positions of the simple-position mode.
#pragma once

#include "boxes/model/boxattrs.h"
#include "format/breaks/boxwork.h"

// Vertical alignment values (the vertical flags and kBoxVAlignBits).
inline constexpr BYTE kBoxVAlignBits = 0x5C;
enum : BYTE {
    kBoxVAlignTop = 0x00,
    kBoxVAlignBottom = 0x04,
    kBoxVAlignCentre = 0x08,
    kBoxVAlignBaseline = 0x0C,
    kBoxVAlignOffset = 0x10,
    kBoxVAlignRightMargin = 0x40,
    kBoxVAlignBottomOnBottom = 0x44,
    kBoxVAlignCentreOnBase = 0x48,
    kBoxVAlignLeftMargin = 0x4C,
};
inline constexpr BYTE kBoxVertKeepLineHeight = 0x20;
inline constexpr BYTE kBoxAlignToBits = 0x03;        // 0 absolute, 1 margins, 2 columns
inline constexpr BYTE kBoxHorzPosBits = 0x1C;        // 0 left, 4 right, 8 centre, 0x0C full
inline constexpr BYTE kBoxAnchorOverlap = 0x10;

// The top of a box s high in the range a to b: a for top and 0x0C, b - s + 1 for bottom, else
// centred (FmtBoxCentreIn).
[[nodiscard]] SHORT BoxVerticalInRange(BYTE bAlign, SHORT a, SHORT b, WORD s);
// The horizontal range by the align-to: absolute from the requested x (clamped into the area and
// written back unless the position is kept), the margins, or the columns.
void BoxHorzRange(BOXLAYOUTWORK* pWork, BYTE bHorzFlags, BYTE bLeftColumn, BYTE bRightColumn);
void BoxRangesPageAnchored(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork);
void BoxRangesCharAnchored(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork);
// The reference height of the box's content: the text content's, 0 for every other type.
[[nodiscard]] WORD BoxContentRefHeight(const BOXATTRS& attrs);
// Up to three passes sizing a box whose height is relative to its content's reference height.
void BoxSizeRelativeHeight(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork);
// The width figure the content is sized with; 1 when it comes from the content itself.
int BoxContentWidthFigure(const BOXATTRS& attrs, const BOXLAYOUTWORK& work, WORD* pwWidth);
// The x of a box across its horizontal range by its flags (aligned left, right, centred or full,
// plus the requested offset), or the requested x when it is absolute.
[[nodiscard]] SHORT BoxAcrossAt(BYTE bHorzFlags, const BOXLAYOUTWORK& w);
// Laid-out x and y of a page box; an absolute or clamped y is written to the vertical offset.
void BoxPlacePageAnchored(BOXPOSITIONATTR* pPos, BOXLAYOUTWORK* pWork);
// Laid-out x and y of a character box on the line.
void BoxPlaceCharAnchored(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork);
// A character box forced to a margin (0x40 right, 0x4C left), beside the page's boxes at the
// margins. Throws CQuillmarkException 1 when a page box record cannot be locked.
void BoxPlaceAtMargin(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork, SHORT* px, SHORT* py);
// The figures a character box gives its line (into pWork->pLine), after its layout.
void BoxCharLineFigures(const BOXATTRS& attrs, BOXLAYOUTWORK* pWork);
// Hands the figures to the line.
void BoxApplyLineFigures(const BOXLINEFIGURES& fig, BOXLINEAPPLY* pLine);
// Normalises the box's position for the simple-position mode with the margins of pWork's line
// figures; 1 when anything but the overlap flag changed.
int BoxSimplifyPosition(BOXATTRS* pAttrs, const BOXLAYOUTWORK& work);
