// borderframeseams.h: the box engine's frame drawer as the border drawing context calls it, until
// the box engine draws its frames.
#pragma once

#include "platform/win/wintypes.h"

struct BORDERCTX;

// SEAM: draws the sides in bSides of a border frame around [*pTopLeft, *pBottomRight] with the
// context's line styles and fill (square or rounded through the graphics interface, with its
// shadow). The stand-in records the side bits and, as a second call "BoxDrawBorderFrame.styles",
// how many of the four side slots hold a style.
void BoxDrawBorderFrame(const BORDERCTX* pCtx, BYTE bSides, const POINT* pTopLeft, const POINT* pBottomRight);
