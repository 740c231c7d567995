// seams_d59.h: what box drawing reads of the document window until it keeps it.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// The bit of the display record's drawing mode (VwGetDrawMode, docwnd/seams_d56.h) the page
// boxes read.
inline constexpr WORD kVwDrawModeNoInput = 0x02;   // drawing is not broken off for input

// Whether the stand-in says the document window shows a background image; tests set it.
extern BOOL g_fVwBackgroundImageSeam;
// SEAM: whether the current document window has a background image (cached box images are then
// filled with the transparent key); answers g_fVwBackgroundImageSeam. The document window's
// background will say.
[[nodiscard]] BOOL VwHasBackgroundImage();
