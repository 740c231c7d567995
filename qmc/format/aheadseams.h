// aheadseams.h: the formatter's lay-out-ahead service, until the formatter lays out by height.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: lays the text out from the cursor down to vertical position yBottom (document units from
// the document's top) and returns the cursor to its place; records the call with yBottom.
void FmtLayOutAhead(LONG yBottom);
