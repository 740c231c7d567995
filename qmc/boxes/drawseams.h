// drawseams.h: what the page display's line drawer asks of the box engine until it lands.
#pragma once

#include "boxes/model/boxlist.h"
#include "engine/readers.h"
#include "platform/win/wintypes.h"

#include <vector>

// The box number of a box code the line drawer meets: BoxGetNumber (boxes/model/boxlist.h).

struct DRAWCTX;
struct DOCSTATE;
// SEAM: draws the boxes of the document page behind the context's area into its rectangle;
// records its call with the context's area kind and answers 0 (nothing painted). The box engine
// will draw the page's boxes through a drawing context of its own.
[[nodiscard]] int BoxDrawBehindArea(DRAWCTX* pCtx, DOCSTATE* pDoc, int nFlags);


// SEAM: draws a straight line from (x1, y1) to (x2, y2) (document units, in the transform in
// force) with the loaded line style pStyle, in colour pColour (red, green, blue, shade) or, when
// it is null, the style's own. The stand-in keeps the call (BoxDrawnLines) and records it with
// x1; the box engine will draw each line of the style beside the path.
void BoxDrawStyledLine(const void* pStyle, LONG x1, LONG y1, LONG x2, LONG y2, const BYTE* pColour);
// One call of the stand-in, as the tests read it.
struct BOXLINECALL {
    const void* style;
    LONG x1, y1, x2, y2;
    bool hasColour;
    BYTE colour[4];
    WORD styleTotal;           // the line style's total width when drawn; 0 without a style
};
std::vector<BOXLINECALL>& BoxDrawnLines();

// Kinds of DspDrawIndicator.
inline constexpr UINT kBoxIndicatorMark = 1;   // the formula indicator at a cell's corner
inline constexpr UINT kBoxIndicatorEdge = 4;   // one of its edges (uEdge 0x08 horizontal, 0x02 vertical)
// SEAM: draws the formula indicator of a table cell (kBoxIndicatorMark, with the corner (x, y))
// or one of its edges (kBoxIndicatorEdge) on the current view. The stand-in records the kind and
// the edge (kind << 8 | edge); the box engine will draw the small triangle and its edges.
void DspDrawIndicator(UINT uKind, LONG x, LONG y, UINT uEdge);
