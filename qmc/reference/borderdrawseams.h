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
// One call of RefDrawBorderFrame.
struct REFBORDERFRAMECALL {
    UINT mode1, mode2, sides;
    POINT topLeft, bottomRight;           // the frame, its last pixels included
    bool hasFill;                         // a fill rectangle was given
    POINT fillTopLeft, fillBottomRight;
    const DSPBORDERREF* ref;
};
std::vector<REFBORDERFRAMECALL>& RefBorderFrameCalls();

// SEAM: draws border reference pRef with its fill, the sides uSides, around the rectangle from
// *pTopLeft to *pBottomRight within the page rectangle. The stand-in records its call
// (EngSeamRecord with the sides, and RefBorderBoxCalls); the full routine draws the frame's
// lines and fill through the context's view.
void RefDrawBorderBox(UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight, const POINT* pPageTopLeft,
                      const POINT* pPageBottomRight, const DSPBORDERREF* pRef, DRAWCTX* pCtx);
// SEAM: draws border reference pRef's frame with the sides uSides (0x10 the open or gap side)
// around the rectangle from *pTopLeft to *pBottomRight, its fill limited to the fill rectangle
// when one is given (pFillTopLeft null: none); uMode1 and uMode2 say which drawing it is (text
// borders 3 and 0, column borders their sides without 0x10 and 1). The stand-in records its call
// (EngSeamRecord with the sides, and RefBorderFrameCalls).
void RefDrawBorderFrame(UINT uMode1, UINT uMode2, UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight,
                        const DSPBORDERREF* pRef, DRAWCTX* pCtx, const POINT* pFillTopLeft,
                        const POINT* pFillBottomRight);
