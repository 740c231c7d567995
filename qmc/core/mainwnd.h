// mainwnd.h: the main window's handle, which start-up keeps and every floor reads.
#pragma once

#include "platform/win/wintypes.h"

// The main window's handle, kept at start-up; null before.
extern HWND g_hWndMain;
