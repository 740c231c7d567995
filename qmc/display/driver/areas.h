// areas.h: what surrounds the lines of a page: its header, footer, footnote and note areas (each
// a sub-document drawn through DspDrawSubDocArea), the page's erase operation and the area
// around the page in page view.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;
struct DRAWREQ;
struct DSPAREAREC;
struct DSPPAGE;

// Whether a header or footer area leaves part of the page's width free (a width of its own, below
// the page's); such an area is drawn without the page's furniture.
[[nodiscard]] bool DspAreaNarrowerThanPage(const DSPAREAREC& a, const DSPPAGE& page);

// Erases the page-relative rectangle to the page background. Nothing (0) for a width or height
// of 0 or above 0x7FFF, or a rectangle DspLineVisible refuses. In page view a rectangle reaching
// the page's right edge (pageWidth) loses one pixel of width unless pageFlags has kDpEdgeRight or
// extraRight is set, one reaching its bottom (pageHeightPage below pageOriginY) one pixel of
// height unless kDpEdgeBottom or extraBottom; nothing when that leaves nothing, so the page's edge
// line stays. The page border's fill is drawn when the page has a border reference (a
// single-area caller: its areaBorder), kDcBordersDrawn is clear and the drawing mode is colour.
// Outside kDrawNoFurniture: with neither that fill nor margin or header/footer guidelines the
// erase is one FillBackground (slot 31); otherwise it runs in bands no higher than the off-screen
// line's band, each BeginDisplayLine (41), the fill (unless a valid box picture is told to draw
// it, kDspRepaintBorder), the guidelines over the band, EndDisplayLine (42). In kDrawNoFurniture
// nothing is erased: the fill and the guidelines are drawn over the rectangle, and with a valid
// box picture the rectangle in window pixels widens the engine's pending invalid rectangle, the
// page's boxes are drawn again into a copy of the context clipped to it, and the font slot is
// selected again. Answers 1 when a box picture is valid, else 0.
int DspEraseRect(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height);

// The request every area of the context's page starts from: the context's mode without
// kDrawAreaDropMask, its clip rectangle, the page's index as first and last page, the page
// record as device parameter (a single-area caller hands on its own) and area kind bKind.
[[nodiscard]] DRAWREQ DspAreaRequest(const DRAWCTX& c, BYTE bKind);
// The page's area record iArea (kDpArea*, list 8) with its height raised to its second height
// when that is larger; false when the page has none there or it cannot be copied.
[[nodiscard]] bool DspPageArea(const DRAWCTX& c, UINT iArea, DSPAREAREC* pArea);

// The header areas and the strips around them, the reserved top space with the page number, and
// a continued table's repeated header rows (see areas.cpp).
void DspDrawTopAreas(DRAWCTX* pCtx);
// The footer areas, the footnotes with their separator and the bottom reserved space.
void DspDrawBottomAreas(DRAWCTX* pCtx);
// The page's note areas (list 11).
void DspDrawNoteAreas(DRAWCTX* pCtx);
// The note separator line in the separator space from y, height high, from x over width: the
// separator's space above it, then a thin line (at least a pixel) in the fill pattern; nothing
// for an empty space or when the line is not visible.
void DspDrawNoteSeparator(DRAWCTX* pCtx, LONG x, LONG y, LONG width, LONG height);

// The index of the context's page (pageRec) in its list set's page list; the list's record count
// when the list does not hold it (0 without a list set or page).
DWORD DspContextPageIndex(const DRAWCTX& c);

// In page view, fills the paper outside the printable page (FillRect, colour 0) and then, in
// every view, hands the page frame and shadow to DrawPageFrame (slot 38). Nothing for a
// single-area caller or while printing (view mode 6).
void DspDrawPageSurround(DRAWCTX* pCtx, WORD wShadow);
