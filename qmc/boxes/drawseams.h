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


// The styled line of the table cells' sides and diagonals: BoxDrawStyledLine (boxes/draw/
// borderdraw.h, reached through the engine's hooks record), and the formula indicator of a table
// cell, DspDrawIndicator (boxes/draw/marker.h).
