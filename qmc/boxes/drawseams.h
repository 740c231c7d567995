// drawseams.h: what the page display's line drawer asks of the box engine until it lands.
#pragma once

#include "engine/readers.h"
#include "platform/win/wintypes.h"

inline constexpr DWORD kBoxNoNumber = 0xFFFFFFFF;

// SEAM: the box of the box code (0xDF) whose lead byte the reader has just read: its number,
// the index of its DSPBOX record (list 16), or kBoxNoNumber when the code names none. The
// stand-in records its call and answers the code's first data word; the box engine will find
// the box instance from the code's packet.
[[nodiscard]] DWORD BoxGetNumber(const CODEREADER* pReader);

struct DRAWCTX;
struct DOCSTATE;
// SEAM: draws the boxes of the document page behind the context's area into its rectangle;
// records its call with the context's area kind and answers 0 (nothing painted). The box engine
// will draw the page's boxes through a drawing context of its own.
[[nodiscard]] int BoxDrawBehindArea(DRAWCTX* pCtx, DOCSTATE* pDoc, int nFlags);

// SEAM: puts a frame rectangle (document units on the page) through the box engine's transform
// for drawing on the screen (BoxTransformRectScreen) or when printing (BoxTransformRectPrint).
// The stand-ins leave the rectangle as it is and record their calls with its top; the box
// engine will apply the rotation and scaling of the box being drawn.
void BoxTransformRectScreen(RECT* pRect);
void BoxTransformRectPrint(RECT* pRect);
