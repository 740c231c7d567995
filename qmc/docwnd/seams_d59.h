// seams_d59.h: what the page boxes read of the document window until its display record keeps it.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// The drawing mode the stand-in answers; tests set it.
extern WORD g_vwDrawModeSeam;
inline constexpr WORD kVwDrawModeNoInput = 0x02;   // drawing is not broken off for input

// SEAM: the display record's drawing mode (kVwDrawMode* bits); answers g_vwDrawModeSeam. The
// document window's display record will keep it.
[[nodiscard]] WORD VwGetDrawMode(const VIEWSTATE* pView);

// Whether the stand-in says the document window shows a background image; tests set it.
extern BOOL g_fVwBackgroundImageSeam;
// SEAM: whether the current document window has a background image (cached box images are then
// filled with the transparent key); answers g_fVwBackgroundImageSeam. The document window's
// background will say.
[[nodiscard]] BOOL VwHasBackgroundImage();
