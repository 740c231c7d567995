// caretshape.h: the bitmap that gives the caret its shape (I-beam, broken bar, triangles, drop
// arrows), cached while its style and size stay the same.
#pragma once

#include "platform/win/wingdi.h"

// Caret style flags (the low six bits of DspCaretBitmap's flags; 0 counts as kDspCaretPlain).
enum : UINT {
    kDspCaretPlain = 0x01,         // no direction; with style 4 the bar is dotted
    kDspCaretArrowRight = 0x02,    // an arrow pointing right of the bar
    kDspCaretArrowsBoth = 0x14,    // arrows on both sides of the bar
    kDspCaretArrowLeft = 0x28,     // an arrow pointing left of the bar
    kDspCaretDirections = 0x3E,
};

// The caret's sizes for a style s (1 to 5), flags f (low six bits, 0 counting as 1) and height
// h: the triangle size t = h / 4 within 3..25 (styles 3 to 5); the marker size m = h / 2 at most
// 35, made odd by taking one off, at least 3; above 3 the inner size m2 = m / 2 made odd and the
// arm c = m2 / 2 + 1 (else m = 3, m2 = c = 0); side = c + m / 2. The width: flags 0x14
// 2 x side + 11 (x offset minus half of it); flags 0x2A side + 7 (offset minus side + 7 for
// 0x28, else 0); else style 1 8 (offset -4), styles 3 to 5 t + 1 (offset minus t / 2), others 2.
struct DSPCARETSIZE {
    LONG t, m, m2, c, side;
    LONG width;
    LONG offsetX;
};
[[nodiscard]] DSPCARETSIZE DspCaretSize(int nStyle, UINT uFlags, LONG h);

// The caret bitmap for the caret style setting (g_dspScreenSettings.bCaretStyle), uFlags and the
// height *pHeight, compatible with hdc: *pWidth its width (and *pOffsetX, when given, the caret's
// x offset). The same flags, width and height answer the cached bitmap without drawing it
// again; otherwise the cache's bitmap is replaced: black, the shape drawn in the colour that
// turns the window colour into the window-text colour when the caret is XORed (white when the
// two are alike), dotted for style 4 with kDspCaretPlain. With neither pWidth nor pHeight the
// cache is released and null answered. When anything cannot be made the cache is released,
// *pWidth is 2 and null answered. The cache owns the bitmap.
HBITMAP DspCaretBitmap(HDC hdc, LONG* pWidth, LONG* pHeight, UINT uFlags, LONG* pOffsetX = nullptr);
