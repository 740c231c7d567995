// paircopy.h: the generic copy that keeps a paired code's closing copy in step with its opening
// copy (the per-kind copies still standing in are in format/pairseams.h).
#pragma once

#include "platform/win/wintypes.h"

// Copies the opening code's data (its cbOpen bytes at pOpen) over the data of the closing code
// after the cursor (pFlags and pData point into it). A closing code with less data grows to
// take all of it: its data-size word and both size words follow, and its saved area stays
// behind the data. Nothing changes when the opening code does not parse, the closing code is not
// the code after the cursor or no room can be made. Answers 0: no packet id changes.
int FmtPairCopyData(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
