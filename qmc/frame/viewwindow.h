// viewwindow.h: letting go of a view's window, and the child-window walk of the frame's
// enumerators.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Lets go of a view's window: the stock font goes back into the view's device context; the
// document window holding the view is destroyed through its MDI client (WM_MDIDESTROY), or, for
// a view of the main window, the language box is refreshed instead.
void VwReleaseViewWindow(VIEWSTATE* pView);

// The callback of EnumChildWindows that hands each window to the enumerator object lParam
// (a CFrmWindowEnumerator); its answer goes on or ends the walk. FALSE for a null object.
BOOL CALLBACK FrmEnumChildProc(HWND hWnd, LPARAM lParam);
