// loopseams.h: the view's error marker that the idle jobs read; the typing state, the
// type-ahead buffer and the idle switch are fields of the window state (wndstate.h), the
// shadow cursor's state is g_vwShadow (shadowcursor.h).
#pragma once

#include "docwnd/wndstate.h"
#include "platform/win/wintypes.h"

// The current document's pending-error marker; idle job 5 clears it. Tests set it.
extern BYTE g_bVwDocErrorMarker;
