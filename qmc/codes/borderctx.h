// borderctx.h: the drawing context of a box border: the four side line styles loaded once each
// (once in all when the four sides share a style), the side widths and the attribute and fill
// blocks, set up before a frame is drawn and released after it; and the inset of a rectangle by
// the border's widths.
#pragma once

#include "platform/win/wintypes.h"

struct LINESTYLEREC;

// Side bits of the border callers: which sides to draw or to inset.
enum : BYTE {
    kBorderSideLeft = 0x01,
    kBorderSideRight = 0x02,
    kBorderSideTop = 0x04,
    kBorderSideBottom = 0x08,
    kBorderDrawAsBox = 0x20,      // set by BoxDrawBorder for the frame drawer
    kBorderDrawNoFill = 0x40,     // cleared by BoxDrawBorder
};
inline constexpr BYTE kBorderAllSides = 255;

// A box's border record, as bytes: a 16-bit head, then the style numbers of the left, bottom,
// right and top sides (16 bits each, little-endian); the attribute block (outer offsets per
// side, shadow and corner settings) starts 12 bytes in.
inline constexpr UINT kBorderStylesAt = 2;
inline constexpr UINT kBorderAttrsAt = 12;
// A fill record, as bytes: its kind byte at offset 2 after a 16-bit head, and its attribute block
// 18 bytes in; a record no longer than that has no attribute block.
inline constexpr UINT kBorderFillKindAt = 2;
inline constexpr UINT kBorderFillAttrsAt = 18;

// What the border drawing reads of a box record.
struct BORDERBOXREC {
    WORD awSideWidths[4];      // left, right, top, bottom, 1/1200 inch
    WORD wCorner;              // the border's corner value
    const BYTE* pBorder;       // the border record; null: the box has no border
    UINT cbBorder;             // its bytes; shorter than kBorderAttrsAt: treated as no border
};

// A fill record handed to the border drawing.
struct BORDERFILLREC {
    const BYTE* p;
    UINT cb;
};

// The context one frame is drawn with. Zero-filled before use.
struct BORDERCTX {
    WORD awSideWidths[4];      // left, right, top, bottom, copied from the box record
    WORD wCorner;
    LINESTYLEREC* pLeftStyle;          // the loaded line style of each side; null where its number is 0
    LINESTYLEREC* pBottomStyle;
    LINESTYLEREC* pRightStyle;
    LINESTYLEREC* pTopStyle;
    LINESTYLEREC* pExtraStyle;         // a further slot, cleared by the set-up
    const BYTE* pBorderAttrs;  // the border record's attribute block
    const BYTE* pFillAttrs;    // the fill record's attribute block, or null
    BYTE bFillKind;            // the fill record's kind byte
};

// Loads the side line styles of the style numbers awNumbers (left, bottom, right, top; 0 none)
// into pCtx: four equal numbers share the left side's style, otherwise a side whose number an
// earlier side has shares that side's style, so that each distinct number is loaded once and
// BoxFreeBorderContext frees it once. The extra slot is cleared.
void BoxLoadBorderStyles(BORDERCTX* pCtx, const WORD* awNumbers);
// Sets up pCtx from the box record and the fill record (either may be null). With a border
// record: the widths and corner are copied, its attribute block noted, the left style loaded
// (BoxLoadLineStyle; none for number 0); four equal numbers share that one style, otherwise the
// right, top and bottom styles are loaded one by one, a side whose number an earlier side has
// sharing that side's style (so each style is loaded once and freed once). The extra slot is cleared. A fill record
// longer than its attribute offset gives its attribute block and kind byte.
void BoxInitBorderContext(BORDERCTX* pCtx, const BORDERBOXREC* pBox, const BORDERFILLREC* pFill);
// Frees each loaded style of pCtx once (BoxFreeLineStyle): the bottom unless it is the left, right
// or top one; the top unless it is the left or right one; the right unless it is the left one;
// then the left and the extra style. The context's style slots are null afterwards.
void BoxFreeBorderContext(BORDERCTX* pCtx);
// Draws the frame of the sides in bSides around [*pTopLeft, *pBottomRight]: a zeroed context is
// set up, the box engine's frame drawer runs with kBorderDrawNoFill cleared and kBorderDrawAsBox
// set in the side bits, and the context is freed.
void BoxDrawBorder(BYTE bSides, const BORDERBOXREC* pBox, const BORDERFILLREC* pFill, POINT* pTopLeft,
                   POINT* pBottomRight);
// Moves the rectangle inwards by the width of each side in bSides and not in bDone (left adds to
// the left edge, right takes from the right edge, top adds to the top edge, bottom takes from
// the bottom edge). Nothing without a box record.
void BoxInsetBorder(BYTE bSides, BYTE bDone, POINT* pTopLeft, POINT* pBottomRight, const BORDERBOXREC* pBox);
