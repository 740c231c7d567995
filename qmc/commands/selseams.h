// selseams.h: the editing routines the selection calls whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: sets the column limits of the tabular selection's two ends (the tab stops around the
// anchor's and the insertion point's x). The shared editing routines will compute them from the
// tab list; the stand-in records the call.
void EdtComputeTabularExtent();
