// displayrecseams.h: what the page display reads of the document window's display record (its
// drawing mode bits and background image) until the document window keeps them.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Bits of VwGetDrawMode's answer the page display reads.
inline constexpr WORD kVwDrawModeNoInput = 0x02;   // drawing is not broken off for input
inline constexpr WORD kVwDrawModeColour = 0x20;    // fills are drawn in colour

// What the stand-in answers; tests set it.
extern WORD g_vwDrawModeSeam;
// SEAM: the display record's drawing mode bits; answers g_vwDrawModeSeam (kVwDrawModeColour
// until set). The document window's display record will keep them.
[[nodiscard]] WORD VwGetDrawMode(const VIEWSTATE* pView);

// Whether the stand-in says the document window shows a background image; tests set it.
extern BOOL g_fVwBackgroundImageSeam;
// SEAM: whether the current document window has a background image (cached box images are then
// filled with the transparent key); answers g_fVwBackgroundImageSeam. The document window's
// background will say.
[[nodiscard]] BOOL VwHasBackgroundImage();
