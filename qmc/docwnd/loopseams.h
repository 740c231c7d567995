// loopseams.h: the view's shadow-cursor word and error marker that the idle jobs read, until
// the shadow-cursor work lands; the typing state, the type-ahead buffer and the idle switch are
// fields of the window state (wndstate.h).
#pragma once

#include "docwnd/wndstate.h"
#include "platform/win/wintypes.h"

inline constexpr WORD kVwShadowHoldsUpdates = 0x04;   // the shadow cursor holds the bar updates

// Tests set them.
extern WORD g_wVwShadowCursorFlags;
// The current document's pending-error marker; idle job 5 clears it.
extern BYTE g_bVwDocErrorMarker;
