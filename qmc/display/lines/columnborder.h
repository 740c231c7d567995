// columnborder.h: the border of a newspaper column set's column around a rectangle.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DSPBOXPICTURE;

// Bits of the column border's flags and extra flags.
enum : WORD {
    kCbdTableLine = 0x1000,      // line flags: a table line (its cell decides the sides)
    kCbdCellLeft = 0x0004,       // line flags: a table cell that draws its left side anyway
    kCbdTop = 0x0200,            // flags: draw the top side
    kCbdBottom = 0x0400,         // flags: draw the bottom side
    kCbdNoLeft = 0x4000,         // flags: no left side
    kCbdNoRight = 0x0008,        // extra flags: no right side
};
// Sides of a column border frame; kCbdGap is the gutter side of a column that is not the last.
enum : UINT { kCbdSideLeft = 0x01, kCbdSideRight = 0x02, kCbdSideTop = 0x04, kCbdSideBottom = 0x08, kCbdGap = 0x10 };

// Draws the border of the line's column set (LINESTATE word 1, its borderRef) for the line's
// column (word 0) around (x, y) to (x + width - 1, y + height - 1) through RefDrawBorderFrame,
// with the sides the flags and the column's place ask for: the left side at the column's left
// (the first column's less the set's leftExtension, not below 0) unless kCbdNoLeft, the test mode
// 0x40, or a table cell neither in the first column nor kCbdCellLeft; the right side only for a
// cell reaching the table's last column (always outside tables) without kCbdNoRight, at the
// column's right edge (the set's last column: moved by rightExtension; others: the gap side);
// top and bottom for kCbdTop and kCbdBottom. The fill runs over the column (with the extensions)
// from the set's page-view top to its end less borderInset, plus pageOriginY. The frame goes
// through the box engine's rectangle transform (printing or screen). Nothing without the set's
// border reference, a column record, or while the page's borders are done (kDcBordersDrawn).
void DspDrawColumnBorder(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG height, WORD wLineFlags, WORD wFlags,
                         WORD wExtraFlags);

// Keeps the seven values of a column border call in the box picture, for the picture to have the
// border drawn again over an area it erases (DspReplayColumnBorder).
void DspRecordColumnBorder(DSPBOXPICTURE* pPicture, LONG x, LONG y, LONG width, LONG height, WORD wLineFlags,
                           WORD wFlags, WORD wExtraFlags);
// Draws the column border the box picture kept (DspDrawColumnBorder with its seven values).
void DspReplayColumnBorder(DSPBOXPICTURE* pPicture, DRAWCTX* pCtx);
