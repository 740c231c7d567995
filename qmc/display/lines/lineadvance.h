// lineadvance.h: the display walkers' forward step of a LINESTATE.
#pragma once

#include "display/lines/dspline.h"
#include "engine/linestaterec.h"
#include "platform/win/wintypes.h"

// The forward step (EngLineStateStep with +1), then for a table line that closes a column
// segment under a row placement (kDlContinuedAreaLine) and stands on a page before iPage, the
// page being drawn, the text-area word (and with kDlColSetLast the column-set word) goes back by
// one: such a line closed its area on the earlier page, not on this one. Answers pLine.
const DSPLINE* VwLineStateAdvance(LINESTATE* pState, const DSPLINE* pLine, DWORD iPage);
