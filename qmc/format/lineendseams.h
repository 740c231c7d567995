// lineendseams.h: stand-ins for the page-number work that storing a break code runs and for the
// page-tail reformat of the page re-check, until their owner lands. It records its call through EngSeamRecord and changes nothing, so that tests see
// the order of a line end.
#pragma once

#include "format/state/pagebalance.h"   // FmtBalancePage, for callers that still include this header
#include "platform/win/wintypes.h"

// SEAM: the page-number step of a line end of kind bKind; the full routine counts the page
// numbers shown on the line. Records the kind.
void FmtPageNumberStep(BYTE bKind);
// SEAM: the page-tail reformat of the page re-check (FmtRecheckPage's second pass); the full
// routine formats the rest of the page after the cursor again and comes back. Records its call
// and moves nothing.
void FmtPageTailReformat();
