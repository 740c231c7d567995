// lineendseams.h: stand-ins for the page-number and table work that storing a break code runs,
// until their owners land. Each records its call through
// EngSeamRecord and changes nothing, so that tests see the order of a line end.
#pragma once

#include "format/state/pagebalance.h"   // FmtBalancePage, for callers that still include this header
#include "platform/win/wintypes.h"

// SEAM: the page-number step of a line end of kind bKind; the full routine counts the page
// numbers shown on the line. Records the kind.
void FmtPageNumberStep(BYTE bKind);
// SEAM: the cell-end bookkeeping of a line end that ends a table cell; the full routine closes
// the cell's record and its depth. Records its call.
void FmtCellEndBookkeeping();
