// borderdraw.h: drawing a border reference (the style and fill of a page, paragraph or column
// border code) with its fill around a rectangle, through the box engine's border drawing.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct DRAWCTX;
struct DSPBORDERREF;

// One call of RefDrawBorderBox, kept for the tests of the page display that asks for it.
struct REFBORDERBOXCALL {
    UINT sides;
    POINT topLeft, bottomRight;           // the rectangle, its last pixels included
    POINT pageTopLeft, pageBottomRight;   // the page rectangle it lies within
    const DSPBORDERREF* ref;
};
std::vector<REFBORDERBOXCALL>& RefBorderBoxCalls();
// One call of RefDrawBorderFrame, kept likewise.
struct REFBORDERFRAMECALL {
    UINT mode1, mode2, sides;
    POINT topLeft, bottomRight;           // the frame, its last pixels included
    bool hasFill;                         // a fill rectangle was given
    POINT fillTopLeft, fillBottomRight;
    const DSPBORDERREF* ref;
};
std::vector<REFBORDERFRAMECALL>& RefBorderFrameCalls();

// Side bits of the two routines; kRefSideOpen marks a frame whose text goes on past it.
enum : UINT { kRefSideLeft = 0x01, kRefSideRight = 0x02, kRefSideTop = 0x04, kRefSideBottom = 0x08,
              kRefSideOpen = 0x10 };

// Draws border reference pRef with its fill, the sides uSides, around the rectangle from
// *pTopLeft to *pBottomRight (its last units included) within the page rectangle: the border
// lies inside the rectangle, its outside spacing (and its shadow on the shadow's sides) between
// the rectangle's edge and its lines. Nothing without a view, a reference or a style or fill.
void RefDrawBorderBox(UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight, const POINT* pPageTopLeft,
                      const POINT* pPageBottomRight, const DSPBORDERREF* pRef, DRAWCTX* pCtx);
// Draws border reference pRef's frame with the sides uSides around the rectangle from *pTopLeft
// to *pBottomRight as RefDrawBorderBox does; a side left out of uSides is open (a frame that goes
// on past the rectangle: no line and no shadow bar there). The fill covers the fill rectangle
// when one is given (pFillTopLeft null: the frame's own). uMode1 and uMode2 say which drawing it
// is (text borders 3 and 0, column borders their sides without 0x10 and 1) and change nothing.
void RefDrawBorderFrame(UINT uMode1, UINT uMode2, UINT uSides, const POINT* pTopLeft, const POINT* pBottomRight,
                        const DSPBORDERREF* pRef, DRAWCTX* pCtx, const POINT* pFillTopLeft,
                        const POINT* pFillBottomRight);
