// seams_d56.h: what the page areas and line backgrounds read of the view's display record until
// the document window keeps it. (The page boxes read the same stand-in: one definition serves.)
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Bits of VwGetDrawMode's answer the page areas read.
inline constexpr WORD kVwDrawModeColour = 0x20;   // fills are drawn in colour

// What the stand-in answers; tests set it.
extern WORD g_vwDrawModeSeam;
// SEAM: the display record's drawing mode bits; answers g_vwDrawModeSeam (kVwDrawModeColour
// until set). The document window's display record will keep them.
[[nodiscard]] WORD VwGetDrawMode(const VIEWSTATE* pView);
