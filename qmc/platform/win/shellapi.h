// shellapi.h: the shell's calls on windows: whether a window takes dropped files.
#pragma once

#include "platform/win/wintypes.h"

// Sets (fAccept) or clears the window's WS_EX_ACCEPTFILES style bit. Nothing is dropped on a
// window yet: the bit only records that the window would take files.
void WINAPI DragAcceptFiles(HWND hWnd, BOOL fAccept);
