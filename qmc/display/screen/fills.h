// fills.h: the screen slots that paint areas (pattern and solid fills, raised frames, sides of
// skewed rectangles, corner marks), the marker fill of coloured selection, and the tiling of a
// page background image.
#pragma once

#include "platform/win/wingdi.h"

struct FILLREC;
struct DRAWCTX;

// Raster operations of the fills: pattern AND destination, pattern XNOR destination.
inline constexpr DWORD kDspRopPatAnd = 0xA000C9;
inline constexpr DWORD kDspRopPatXnor = 0xA50065;
// Colour words of slots 35 to 37 whose top byte is not 0 are solid colours of pixel rectangles.
inline constexpr DWORD kDspColourSolid = 0x02000000;

// Where pattern brushes are aligned so that patterns line up across lines; the line drawing sets
// it.
extern POINT g_dspBrushOrigin;
// The colour of coloured selection marking.
void DspSetMarkerColor(COLORREF cr);
[[nodiscard]] COLORREF DspMarkerColor();
// Fills the rectangle with the marker colour through pattern XNOR destination, so that a second
// fill gives the screen back.
void DspFillMarkerRect(HDC hdc, LONG x, LONG y, LONG width, LONG height);
// Covers the rectangle (pixels of hdc) with copies of the tile lined up with the page origin: the
// first copy starts inside the tile at ((x - FrmScaleX(originX)) mod width, (y -
// FrmScaleY(originY)) mod height), never negative. Nothing without a tile.
void DspTileBackground(HDC hdc, LONG x, LONG y, LONG width, LONG height, HBITMAP hTile);

// SEAM: the formatter's current fill brush, the fill pattern of the text being drawn: the brush
// in g_dspFillBrush (tests set it), else the stock black brush, until the fill patterns are laid
// out for drawing.
[[nodiscard]] HBRUSH DspCurrentFillBrush();
extern HBRUSH g_dspFillBrush;

// The corner mark of a text area being dragged, in its window: kinds 0 and 1 drawn on the window
// DC with the caret hidden meanwhile; kind 2 invalidates the column from x - 1 to x + width + 1
// and kind 3 the column ending at x, without erasing. The rectangle is in document units of the
// drawing view, placed by its left origin and pane offset.
void DspDrawCornerMarkInWindow(UINT kind, LONG x, LONG y, LONG width, LONG height);
int DspScreenCornerMark(UINT kind, LONG x, LONG y, LONG width, LONG height);                       // 34
int DspScreenFillRect(LONG left, LONG top, LONG right, LONG bottom, DWORD colour);                // 35
int DspScreenDrawGuideLine(UINT sides, LONG x, LONG y, LONG width, LONG height, DWORD colour);    // 36
int DspScreenDrawRectSides(UINT sides, LONG x, LONG y, LONG width, LONG height, DWORD colour, LONG skewDx,
                           LONG skewDy, UINT style);                                              // 37
int DspScreenDrawButtonFrame(LONG x, LONG y, LONG width, LONG height, const FILLREC* fill);       // 68
int DspScreenFillSolid(LONG left, LONG top, LONG right, LONG bottom, UINT r, UINT g, UINT b);     // 69
