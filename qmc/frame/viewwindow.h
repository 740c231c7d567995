// viewwindow.h: letting go of a view's window.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Lets go of a view's window: the stock font goes back into the view's device context; the
// document window holding the view is destroyed through its MDI client (WM_MDIDESTROY), or, for
// a view of the main window, the language box is refreshed instead.
void VwReleaseViewWindow(VIEWSTATE* pView);
