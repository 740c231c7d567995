// linestyleseams.h: the graphics styles the table bar's line lists show, until the graphics
// style lists are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the style id of the line style chosen in a list of kind nKind (2 all lines, 3 a side) at
// item nItem; the style lists will answer their entry's id. Answers nItem.
[[nodiscard]] int GfxGetStyleId(int nKind, int nItem);
