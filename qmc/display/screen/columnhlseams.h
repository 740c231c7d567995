// columnhlseams.h: the page display's highlight of tabular columns, which the selection calls,
// until the display draws it.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: inverts the tabular columns between the two ends' column limits. Records the call.
void DspHighlightTabularColumns(LONG xFirst, LONG xLast);
