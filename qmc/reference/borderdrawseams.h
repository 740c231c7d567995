// borderdrawseams.h: the reference tools' drawing of a border reference with its fill around a
// rectangle, until those tools land.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct DRAWCTX;
struct DSPBORDERREF;

// One call of RefDrawBorderBox, as the tests read it.
struct REFBORDERBOXCALL {
    UINT sides;
    POINT topLeft, bottomRight;           // the rectangle, its last pixels included
    POINT pageTopLeft, pageBottomRight;   // the page rectangle it lies within
    const DSPBORDERREF* ref;
};
std::vector<REFBORDERBOXCALL>& RefBorderBoxCalls();

// SEAM: draws border reference pRef with its fill, the sides uSides, around the rectangle from
// *pTopLeft to *pBottomRight within the page rectangle. The stand-in records its call
// (EngSeamRecord with the sides, and RefBorderBoxCalls); the full routine draws the frame's
// lines and fill through the context's view.
void RefDrawBorderBox(UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight, const POINT* pPageTopLeft,
                      const POINT* pPageBottomRight, const DSPBORDERREF* pRef, DRAWCTX* pCtx);
