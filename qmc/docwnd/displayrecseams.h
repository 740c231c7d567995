// displayrecseams.h: what the page display reads of the document window's display record (its
// drawing mode bits and background image) until the document window keeps them.
#pragma once

#include "display/wndservices.h"
#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
extern WORD g_vwDrawModeSeam;
// SEAM: VwGetDrawMode (display/wndservices.h) answers g_vwDrawModeSeam (kVwDrawModeColour until
// set). The document window's display record will keep the bits.

// VwHasBackgroundImage (display/wndservices.h): whether the current window's web page has a
// loaded background bitmap, the one the web layer handed to g_dspScreenSettings.hPageBackground.
