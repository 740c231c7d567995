// lineendseams.h: the stand-in for the page-number work that storing a break code runs, until its
// owner lands. It records its call through EngSeamRecord and changes nothing, so that tests see
// the order of a line end.
#pragma once

#include "format/state/pagebalance.h"   // FmtBalancePage, for callers that still include this header
#include "platform/win/wintypes.h"

// SEAM: the page-number step of a line end of kind bKind; the full routine counts the page
// numbers shown on the line. Records the kind.
void FmtPageNumberStep(BYTE bKind);
