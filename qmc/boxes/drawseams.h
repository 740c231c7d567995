// drawseams.h: what the page display's line drawer asks of the box engine until it lands.
#pragma once

#include "boxes/model/boxlist.h"
#include "boxes/draw/borderdraw.h"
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


// The styled line of the table cells' sides and diagonals: BoxDrawStyledLine (boxes/draw/borderdraw.h).

// Kinds of DspDrawIndicator.
inline constexpr UINT kBoxIndicatorMark = 1;   // the formula indicator at a cell's corner
inline constexpr UINT kBoxIndicatorEdge = 4;   // one of its edges (uEdge 0x08 horizontal, 0x02 vertical)
// SEAM: draws the formula indicator of a table cell (kBoxIndicatorMark, with the corner (x, y))
// or one of its edges (kBoxIndicatorEdge) on the current view. The stand-in records the kind and
// the edge (kind << 8 | edge); the box engine will draw the small triangle and its edges.
void DspDrawIndicator(UINT uKind, LONG x, LONG y, UINT uEdge);
