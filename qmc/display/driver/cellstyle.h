// cellstyle.h: a table cell's appearance: the line style of each side, its fill and the table's
// alternating fills, and the frame handed to the cell drawing.
#pragma once

#include "platform/win/wintypes.h"

struct LINESTYLEREC;

struct DRAWCTX;
struct DSPALTFILL;
struct DSPCELL;
struct DSPTABLE;

// Sides of a cell, in every mask here.
enum : BYTE {
    kDcsLeft = 0x01,
    kDcsRight = 0x02,
    kDcsTop = 0x04,
    kDcsBottom = 0x08,
    kDcsAll = 0x0F,
    kDcsOwnFrame = 0xFF,           // DspSidesPresent and DspDrawCellFrame: the cell frames itself
};

// A cell's own style as the formatter gives it: the line-style number of each side (0: the
// table's), its flags, its fill colour and its fill pattern with two colours.
struct DSPCELLSTYLE {
    WORD sideStyles[4];            // left, right, top, bottom
    BYTE flags;                    // kDcstOwnFill, kDcstPattern, kDcstPatternColour1/2
    BYTE fillColour[4];            // red, green, blue, shade
    WORD pattern;
    BYTE patternColours[2][4];
};
inline constexpr BYTE kDcstOwnFill = 0x10;
inline constexpr BYTE kDcstPattern = 0x20;
inline constexpr BYTE kDcstPatternColour1 = 0x40;
inline constexpr BYTE kDcstPatternColour2 = 0x80;

// The table's own style: the default line-style number of each side.
struct DSPTABLESTYLE {
    WORD sideStyles[4];
    const void* pattern;           // the pattern record cells with kDcstPattern take colours into
};

// Line styles a drawing has loaded, by number, freed together (DspFreeStyleCache).
struct DSPSTYLECACHE {
    WORD numbers[8];
    LINESTYLEREC* styles[8];
    UINT count;
};
void DspFreeStyleCache(DSPSTYLECACHE* pCache);

// A cell's resolved sides: a line style for each side asked for, which sides have one, and the
// fill (the cell's own colour or pattern, else the table's fill by the alternating rule).
struct DSPCELLSIDES {
    void* styles[4];               // left, right, top, bottom
    WORD present;                  // kDcs* of the sides with a style
    BYTE ownFrame;                 // non-zero: the cell frames itself
    BYTE hasFill;                  // fillColour holds the cell's own fill
    BYTE fillColour[4];
    WORD pattern;                  // a pattern with its two colours
    BYTE patternColours[2][4];
    const void* tableFill;         // the table's fill chosen by the alternating rule, or null
    BYTE mask;                     // the sides asked for
};

// The table fill of the cell at row index iRow and column iColumn: kind 0 the first fill; kind 1
// the first when iRow mod (g + h) is below g, else the second; kind 2 the same by column; kind 3
// the first when the row and column tests agree, else the second. Null when that fill is absent
// (or g + h is 0 for an alternating kind).
[[nodiscard]] const void* DspAltFillFor(const DSPALTFILL& fill, UINT iRow, UINT iColumn);

// The line style of one side: wNumber (or, when 0, the table's default for the side) looked up in
// the table's loaded styles (DspTableStyleFor), then in the cache, else loaded (BoxLoadLineStyle)
// and remembered in the cache; *pwNumber gets the number used. Null when none can be had.
[[nodiscard]] void* DspCellSideStyle(WORD wNumber, BYTE bSide, const DSPTABLESTYLE* pTableStyle,
                                     const DSPTABLE* pTable, DSPSTYLECACHE* pCache, WORD* pwNumber);
// Fills *pSides for the sides in bMask from the cell's own style and the table's; the fill from
// the cell's own colour (kDcstOwnFill) or pattern (kDcstPattern, its colours replaced by the
// cell's for kDcstPatternColour1/2), else the table's alternating fill of (iRow, iColumn).
void DspResolveCellStyle(DSPCELLSIDES* pSides, BYTE bMask, const DSPTABLESTYLE* pTableStyle,
                         const DSPCELLSTYLE* pCellStyle, const DSPTABLE* pTable, UINT iRow, UINT iColumn,
                         DSPSTYLECACHE* pCache);
// Whether the neighbour across side bSide (of the cell asking) draws the shared side: its own
// resolved sides hold the opposite side, or it frames itself.
[[nodiscard]] bool DspNeighbourSideShown(const DSPCELLSIDES* pNeighbour, BYTE bSide);
// kDcsOwnFrame when the cell frames itself, else bMask without the sides that have no style.
[[nodiscard]] BYTE DspSidesPresent(BYTE bMask, const DSPCELLSIDES* pSides);

// Where a cell lies in its table and the frame it is drawn with.
struct DSPCELLFRAME {
    RECT rect;                     // from the cell's two corner points
    BYTE tableSides;               // kDcs* sides of the table the cell lies on
};
// What the frame's lines are drawn with: the kind (0 plain; 16 the first row of a skewed table,
// 18 and 20 by its skewed end; 17 and 25 a skewed-row cell of either direction), the skew factor
// and the start offset.
struct DSPCELLDRAWREC {
    BYTE kind;
    double factor;
    LONG startOffset;
};
// Draws the sides uSides (kDcs*) of the frame rectangle rc through the box engine's line routine,
// side i (left, right, top, bottom) with ppStyles[i] in that style's own colour; a side without a
// style is not drawn. The record's kind moves the ends: 18 the ends on the top edge, 20 those on
// the bottom edge, to the right by startOffset / factor; 17 every end down by its distance from
// the left edge times factor, 25 by its distance from the right edge. Other kinds, and a zero
// factor for 18 and 20, draw the rectangle as it is. Answers the sides drawn.
BYTE DspDrawFrameSides(const DSPCELLDRAWREC& rec, const RECT& rc, UINT uSides, void* const ppStyles[4]);
// Draws the frame of the context's current cell for the sides in bMask: nothing, kDcsOwnFrame,
// for a cell whose frame counts as drawn (kDceOwnFrame). An outer border of placement kind 1 or
// 2 moves a left-side cell's left edge out by the table's outer left width (its top too for a
// top-side cell with kDceSkewRow 0x08 in a table skewed positively both ways); kinds 3 and 4 a
// right-side cell's right edge by the outer right width (its top for 0x10 under a negative row
// and positive column skew). The sides on the table's edge go to the outer border with the
// drawing record's kind and the table's loaded styles (else its default line), the rest to the
// cell's own resolved sides, both through DspDrawFrameSides. Answers the sides drawn.
BYTE DspDrawCellFrame(DRAWCTX* pCtx, BYTE bMask, DSPCELLFRAME* pFrame, const DSPCELLSIDES* pSides,
                      DSPCELLDRAWREC* pRec);
