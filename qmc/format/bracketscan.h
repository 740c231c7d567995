// bracketscan.h: the formatter's scan to an end mark, which counts the opening brackets of a
// run of text that was just put into the document.
#pragma once

#include "platform/win/wintypes.h"

// Steps forward over the codes to just before the next bracket of kind 255 (the end mark) and,
// for each opening bracket (even kind) it passes whose serial has an entry in the bracket table,
// raises that entry's first count by one. 0 when it stopped before an end mark, 1 when the text
// ended first (the cursor then stands at the end).
int FmtScanToEndMark();
