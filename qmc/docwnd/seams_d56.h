// seams_d56.h: what the page areas and line backgrounds read of the view's drawing record until
// the document window keeps it.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

// Bits of VwGetDrawMode's answer.
inline constexpr BYTE kVwDrawModeNoHighlight = 0x02;
inline constexpr BYTE kVwDrawModeColour = 0x20;   // fills are drawn in colour

// What the stand-in answers; tests set it.
extern BYTE g_vwDrawModeSeam;
// SEAM: the drawing mode bits of the context's display record; answers g_vwDrawModeSeam
// (kVwDrawModeColour by default). The document window will keep them per view.
[[nodiscard]] BYTE VwGetDrawMode(const DRAWCTX* pCtx);
