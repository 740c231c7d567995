// ctxbarseams.h: the contexts whose property bar the comment and web commands show, and the
// application bar item refresh until the application bar lands.
#pragma once

#include "bars/barcontexts.h"
#include "bars/bartable.h"
#include "platform/win/wintypes.h"


// SEAM: refreshes item nItem of the application bar (54: the reveal-codes split); records it.
void BarRefreshAppBarItem(int nItem);
