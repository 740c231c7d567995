// loopseams.h: the docking-pane list's look at a message, as the message filter calls it,
// until the docking panes land.
#pragma once

#include "platform/win/winuser.h"

// Tests set it: the docking list takes the messages offered.
extern BOOL g_fEngDftTakes;

// Offers the message to the docking-pane list of the document window; TRUE when it took it.
BOOL EngDftPreTranslate(HWND hWndDoc, MSG* pMsg);
