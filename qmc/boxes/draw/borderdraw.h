// borderdraw.h: drawing a bordered area (a box, a table cell, a page, paragraph or column border)
// through the current view's graphics interface, on the device grid (devgrid.h): the straight
// line pieces and their skewed, zigzag and print-rectangle variants, the rings of border lines
// with the joins of table cells, the fill and the drop shadows.
#pragma once

#include "boxes/draw/devgrid.h"
#include "boxes/draw/marker.h"
#include "platform/win/wintypes.h"

#include <vector>

struct BORDERDATA;
struct CGIBASE;
struct FILLSTYLE;
struct LINESEGMENT;
struct LINESTYLEREC;

// Skew flags of an area.
enum : BYTE {
    kBdaSkewRows = 0x01,           // the top and bottom edges slope (y offset changes with x)
    kBdaSkewLeftUpright = 0x02,
    kBdaSkewRightUpright = 0x04,
    kBdaSkewReverse = 0x08,
    kBdaSkewOnLeft = 0x20,         // a piece along the left edge is being drawn
    kBdaSkewOnRight = 0x40,        // a piece along the right edge is being drawn
};
// Border flags read here (BORDERDATA::bFlags) beside kBdUseColour and kBdOwnShadowHeight: a
// continued paragraph border piece is open at its top (0x04) or bottom (0x08).
inline constexpr BYTE kBdaOpenTop = 0x04;
inline constexpr BYTE kBdaOpenBottom = 0x08;
// Fill kinds of an area.
enum : BYTE { kBdaFillPattern = 0, kBdaFillGradient = 1, kBdaFillNone = 0xFF };

// A table cell's joins record (filled by the table layer; used by the rings).
struct BOXJOINS {
    WORD awTop[2];             // start and end inset of the top line
    WORD awLeft[2];            // top end, bottom end
    WORD awRight[2];
    WORD awBottom[2];          // left end, right end
    WORD awCorner[2];          // first and second corner length (0: the side's thickness)
    BYTE bRingSelector;        // non-zero: the joins apply to the innermost ring, 0: the outermost
    BYTE bCorners;             // 0x05 top-left, 0x12 top-right, 0x48 bottom-left, 0xA0 bottom-right
    BYTE bExtend;              // 0x01/0x02 top left/right, 0x04/0x08 left up/down,
                               // 0x10/0x20 right up/down, 0x40/0x80 bottom left/right
};

// One area as its caller builds it.
struct BOXDRAWAREA {
    WORD awExtents[5];         // of the border record it was built from (not read here)
    BYTE bSkew;                // kBdaSkew*
    WORD wSkewBase;            // x (kBdaSkewRows) or y from which the slope is measured
    double dSkewSlope;
    WORD awGradientBox[4];     // left, top, right, bottom
    const LINESTYLEREC* apSides[5];   // left, bottom, right, top, separator; null no line
    const BORDERDATA* pBorder;
    const FILLSTYLE* pFill;
    const BOXJOINS* pJoins;
    BYTE bFillKind;            // kBdaFill*
};
// Slots of BOXDRAWAREA::apSides.
enum : UINT { kBdaSlotLeft = 0, kBdaSlotBottom = 1, kBdaSlotRight = 2, kBdaSlotTop = 3, kBdaSlotSeparator = 4 };

// One line of a ring: the style's line and its gap to the next line outwards.
struct BOXLINEDEF {
    const LINESEGMENT* pLine;  // null: no line on this side in this ring
    WORD wGap;
};

// Line pieces: vertical from the snapped left x rightwards, vertical ending at the right x,
// horizontal from the snapped top y downwards, horizontal ending at the bottom y. pArea may be
// null (no skew).
void BoxDrawVerticalLine(POINT tl, POINT br, WORD wThick, BOXDRAWAREA* pArea);
void BoxDrawLeftLine(POINT tl, POINT br, WORD wThick, BOXDRAWAREA* pArea);
void BoxDrawHorizontalLine(POINT tl, POINT br, WORD wThick, BOXDRAWAREA* pArea);
void BoxDrawTopLine(POINT tl, POINT br, WORD wThick, BOXDRAWAREA* pArea);
// One snapped piece of width w and height h at a corner (corner pieces of joins).
void BoxDrawLineRect(POINT corner, WORD w, WORD h, int nOrient, BOXDRAWAREA* pArea);
// The area's four corners as one closed polygon, moved by its skew.
void BoxDrawSkewedArea(POINT tl, POINT br, UINT uFlags, const BOXDRAWAREA* pArea);
// A zigzag between the two long edges of a piece: direction 1 or 2 runs along y starting on the
// left or right edge, 4 or 8 along x starting on the top or bottom edge; kind bit 0x80 reverses
// the start, kind 0xC0 adds a second zigzag in the opposite phase.
void BoxDrawZigzag(CGIBASE* pGi, POINT tl, POINT br, WORD wStep, UINT uDirection, BYTE bKind);
// Print view: the flag word's outline (0x8000) and fill (0x2000) of a rectangle as rectangle
// commands; one outline rectangle.
void BoxBandFill(CGIBASE* pGi, UINT uFlags, POINT a, POINT b);
void BoxBandRect(CGIBASE* pGi, POINT a, POINT b);
// True when the area needs no dashes and no pattern, so band filling can replace graphics calls.
[[nodiscard]] bool BoxSimplePath(const BOXDRAWAREA& area);

// The largest line count among the styles of the named sides; 0 when none.
[[nodiscard]] UINT BoxRingCount(UINT uSides, const BOXDRAWAREA& area);
// The line of style pStyle for ring iRing (0 innermost), or none when the side is not in the
// mask, has no style or fewer lines; on the style's outermost line the side bit joins *puEnds.
[[nodiscard]] BOXLINEDEF BoxLineOfRing(UINT uSides, UINT uSide, const LINESTYLEREC* pStyle, UINT iRing,
                                       UINT* puEnds);
// 1 when a joins record is given and this is the ring it applies to.
[[nodiscard]] int BoxRingTakesJoins(UINT uCountdown, UINT cRings, const BOXJOINS* pJoins);
// Draws shadow, fill and border lines of the area between the two corners (document units).
void BoxDrawBorderArea(UINT uSides, BOXDRAWAREA* pArea, POINT tl, POINT br);
// Fills the rectangle between the two corners (document units, in the transform in force) with
// the solid colour pColour (red, green, blue, shading: shaded towards white, nothing at shading
// 0) as a border area's fill is drawn: snapped to the device grid, and in the print view sent as
// rectangle commands. Nothing without a view.
void BoxDrawSolidFill(const BYTE* pColour, POINT tl, POINT br);
// Fills the rectangle as BoxDrawSolidFill does in the foreground colour of the fill record pFill
// (a BOXFILL: a table's fill); false, drawing nothing, for no record or one that paints nothing.
bool BoxDrawFillRecordSolid(const void* pFill, POINT tl, POINT br);
// Draws a straight line from (x1, y1) to (x2, y2) (document units, in the transform in force)
// with every line of the loaded style pStyle (a LINESTYLEREC) side by side across the path, the
// style's width centred on it, in colour pColour (red, green, blue, shade) or, when it is null,
// each line's own. A horizontal or vertical path is drawn in pieces on the device grid, any
// other as outlined two-point lines. Nothing without a style or a view. The start of a straight
// line thinner than two pixels goes up to the device grid, so it stands on the pixel that holds
// its path; with fGridDown it goes down as for a wider one, so the line stays before its path (a
// table's right and bottom edge, where the next line's erase takes the pixel of the path).
void BoxDrawStyledLine(const void* pStyle, LONG x1, LONG y1, LONG x2, LONG y2, const BYTE* pColour,
                       bool fGridDown = false);
// One drawing of BoxDrawStyledLine, kept for the tests of the table layer's line drawers.
struct BOXLINECALL {
    const void* style;
    LONG x1, y1, x2, y2;
    bool hasColour;
    BYTE colour[4];
    WORD styleTotal;           // the line style's total width; 0 without a style
};
// The latest drawings, oldest first: at most kBoxDrawnLinesKept; when full, the older half goes.
inline constexpr size_t kBoxDrawnLinesKept = 1024;
std::vector<BOXLINECALL>& BoxDrawnLines();
// Draws a rule with every line of line style wStyleId from start to end (horizontal unless the
// two x coordinates meet on the device).
void BoxDrawStyledRule(WORD wStyleId, POINT start, POINT end);

