// childsysmenu.h: the state of the active document window's system menu items, brought up to date
// when the main frame's menu opens.
#pragma once

#include "platform/win/wintypes.h"

// Works on the system menu of the MDI frame hWndFrame's active child (without one, on the frame's
// own system menu), judged by that window's state. With fPermit: maximise is enabled unless the
// window is maximised, minimise unless it is minimised, move unless it is maximised, next window
// always; size while the window is neither maximised nor minimised, restore otherwise (each of
// the two greyed when the other is enabled). Without fPermit (hide-bars mode) maximise, minimise,
// move, next window, restore and size are greyed. Other items keep their state. FALSE when there
// is no such window or it has no system menu.
BOOL ObjUpdateChildSystemMenu(HWND hWndFrame, BOOL fPermit);
