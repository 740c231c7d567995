// drawseams.h: what the display drivers read of the document window until its display state
// is built: whether it holds drawing back and the mouse rectangle it remembers.
#pragma once

#include "platform/win/wintypes.h"

// Bits of the document window's display flags.
inline constexpr WORD kVwDispHold = 0x04;        // drawing is held back
inline constexpr WORD kVwDispHoldEnded = 0x20;   // ... unless this is set too

// What the stand-ins answer; tests set it.
struct VWDRAWSEAMS {
    WORD wDisplayFlags;        // the current document window's display flags (kVwDisp*)
    RECT rcMouse;              // the remembered mouse rectangle, screen coordinates
};
extern VWDRAWSEAMS g_vwDrawSeams;

// SEAM: the current document window's display flags; answers g_vwDrawSeams. The document
// window will keep them in its own record.
[[nodiscard]] WORD VwDocWndDisplayFlags();
// SEAM: the rectangle within which mouse moves do not count as input; answers g_vwDrawSeams.
// The document window's mouse handling will remember it.
[[nodiscard]] RECT VwRememberedMouseRect();
