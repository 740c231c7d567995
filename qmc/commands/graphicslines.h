// graphicslines.h: the graphics-line record a line edit works on, the line code's bytes built
// from it and read back from the text, and the attribute rules that change it (line type, the
// placement codes, the move of a dragged line).
#pragma once

#include "engine/codes.h"
#include "platform/win/wintypes.h"

#include <array>

// The line code: group 0xDF subgroup 3, flags 0x80, two packet ids (the line style and the
// document's graphics-line packet of type 69) and 41 data bytes.
inline constexpr BYTE kEdtLineGroup = 0xDF;
inline constexpr BYTE kEdtLineSubgroup = 3;
inline constexpr BYTE kEdtLineFlags = 0x80;
inline constexpr UINT kEdtLineIds = 2;
inline constexpr UINT kEdtLineDataSize = 41;
// The buffer handed to the code writer: flags, id count, the two ids, then the data.
inline constexpr UINT kEdtLineBufferSize = 6 + kEdtLineDataSize;
// The stored sizes of the geometry and colour blocks inside the data.
inline constexpr WORD kEdtLineGeometrySize = 16;
inline constexpr WORD kEdtLineColorSize = 5;
// The document's graphics-line packet type.
inline constexpr BYTE kEdtLinePacketType = 69;

// Geometry flags.
inline constexpr BYTE kEdtLineVertical = 0x01;
inline constexpr BYTE kEdtLineThicknessGiven = 0x02;
// Colour flags.
inline constexpr BYTE kEdtLineStyleColor = 0x01;

// Placement codes, horizontal and vertical alike: 0x01 aligned, 0x02 the special place
// (horizontal: between columns; vertical: baseline), bits 0x0C the alignment (0 first edge,
// 1 second edge, 2 centre, 3 full).
enum : BYTE {
    kEdtPlaceSet = 0,
    kEdtPlaceFirst = 1,       // left or top
    kEdtPlaceSpecial = 2,     // between columns or baseline
    kEdtPlaceSecond = 5,      // right or bottom
    kEdtPlaceCentre = 9,
    kEdtPlaceFull = 13,
};

// One graphics line as a line edit holds it: positions, lengths and spacing in 1/1200 inch.
struct GLINE {
    WORD wStyleId = 0;         // line-style packet id
    WORD wLinePacketId = 0;    // the document's graphics-line packet id (type 69)
    BYTE bGeomFlags = 0;
    BYTE bHorzPlace = kEdtPlaceFull;
    WORD wHorzPos = 1200;
    BYTE bLeftColumn = 1;
    BYTE bVertPlace = kEdtPlaceSpecial;
    WORD wVertPos = 1200;
    WORD wThickness = 16;
    WORD wLength = 7800;
    WORD wSpaceAbove = 0;
    WORD wSpaceBelow = 0;
    BYTE bColorFlags = 0;
    BYTE bRed = 0;
    BYTE bGreen = 0;
    BYTE bBlue = 0;
    BYTE bShade = 100;
};

// The defaults of a new line: horizontal, full width at 1 inch, column 1, on the baseline at
// 1 inch, thickness 16 (20 when bDocModeBit is set: bit 0x01 of the document's mode byte),
// length 7800, no spacing, colour 0, shade 100, the given packet ids.
[[nodiscard]] GLINE EdtGraphicsLineDefaults(bool bDocModeBit, WORD wStyleId, WORD wLinePacketId);

// The 47-byte buffer for the code writer: flags 0x80, id count 2, the style and line-packet ids,
// then the 41 data bytes (14 zero bytes, the geometry block of 16, the colour block of 5, two
// zero bytes), little-endian.
[[nodiscard]] std::array<BYTE, kEdtLineBufferSize> EdtGraphicsLineBuffer(const GLINE& line);

// Reads a line code seen in place into *pLine. False, *pLine untouched, for anything but a whole
// line code: another group or subgroup, fewer than two packet ids, data shorter than the 41
// bytes of the layout, or block sizes other than 16 and 5 (a damaged code). Reads only the
// view's ids and data.
[[nodiscard]] bool EdtGraphicsLineRead(const VARCODEVIEW& view, GLINE* pLine);

// GraphicsLineType: nType 0 makes the line horizontal (a top vertical placement becomes the
// baseline, a placement between columns becomes left); 1 vertical (a baseline placement becomes
// top, a full-width horizontal placement becomes left). Other values change nothing.
void EdtGraphicsLineSetType(GLINE* pLine, int nType);

// GraphicsLineVerticalPosition: 1 top, 2 centre, 4 bottom, 7 full, 6 baseline, 8 set at nWhere;
// any other value top for a vertical line, baseline for a horizontal one.
void EdtGraphicsLineSetVertical(GLINE* pLine, int nPosition, WORD nWhere);
// GraphicsLineHorizontalPosition: 2 centre, 3 right, 7 full, 8 set at nAbsPos, 9 between columns
// from nLeftColumn; anything else left.
void EdtGraphicsLineSetHorizontal(GLINE* pLine, int nPosition, WORD nAbsPos, BYTE nLeftColumn);

// The move rule of a dragged line along one axis, with r = nExtent - nFarMargin - 1: a line that
// does not fit (position + length > r) goes to r - length; a position before nNearMargin then
// becomes nNearMargin; the length is cut to r - position when still too long. *pPos and *pLen are
// in 1/1200 inch.
void EdtGraphicsLineFit(LONG* pPos, LONG* pLen, LONG nExtent, LONG nNearMargin, LONG nFarMargin);

// The move (0x171) of a dragged line on a page: a horizontal line is set at (nHorz, nVert) with
// its length fitted between the left and right margins of the page width; a vertical line the
// same way along the page height between the top and bottom margins.
struct GLINEPAGE {
    LONG nWidth;
    LONG nHeight;
    LONG nLeft;
    LONG nRight;
    LONG nTop;
    LONG nBottom;
};
void EdtGraphicsLineMove(GLINE* pLine, LONG nHorz, LONG nVert, const GLINEPAGE& page);
