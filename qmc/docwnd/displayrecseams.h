// displayrecseams.h: what the page display reads of the document window's display record (its
// drawing mode bits and background image) until the document window keeps them.
#pragma once

#include "display/wndservices.h"
#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
extern WORD g_vwDrawModeSeam;
// SEAM: VwGetDrawMode (display/wndservices.h) answers g_vwDrawModeSeam (kVwDrawModeColour until
// set). The document window's display record will keep the bits.

// Whether the stand-in says the document window shows a background image; tests set it.
extern BOOL g_fVwBackgroundImageSeam;
// SEAM: VwHasBackgroundImage (display/wndservices.h) answers g_fVwBackgroundImageSeam. The
// document window's background will say.
