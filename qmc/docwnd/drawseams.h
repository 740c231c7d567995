// drawseams.h: what the display drivers read of the document window until its display state
// is built: whether it holds drawing back and the mouse rectangle it remembers.
#pragma once

#include "display/wndservices.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct VWDRAWSEAMS {
    WORD wDisplayFlags;        // the current document window's display flags (kVwDisp*)
    RECT rcMouse;              // the remembered mouse rectangle, screen coordinates
};
extern VWDRAWSEAMS g_vwDrawSeams;

// SEAM: VwDocWndDisplayFlags (display/wndservices.h) answers g_vwDrawSeams. The document window
// will keep its display flags in its own record.
// SEAM: VwRememberedMouseRect (display/wndservices.h) answers g_vwDrawSeams. The document
// window's mouse handling will remember the rectangle.
