// drawerseams.h: the utility drawer's automation call that takes a panel out of it, until the
// editing layer's drawer link is built.
#pragma once

#include "platform/win/wintypes.h"

struct IDispatch;

// SEAM: calls method 5 of the drawer's dispatch driver (a method call with a boolean result) with
// the panel's name and the application's name, and answers that result; the drawer link comes
// with the editing layer's drawer work. Records its call (1 with a driver, 0 without) and
// answers FALSE.
BOOL EdtDrawerInvokeRemove(IDispatch* pDrawer, const char* pszPanel, const char* pszApp);
