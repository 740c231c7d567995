// mainwnd.cpp: the main window's handle.
#include "core/mainwnd.h"

HWND g_hWndMain = nullptr;
