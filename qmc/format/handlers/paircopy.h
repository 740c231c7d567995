// paircopy.h: the generic copy that keeps a paired code's closing copy in step with its opening
// copy (the per-kind copies still standing in are in format/pairseams.h).
#pragma once

#include "platform/win/wintypes.h"

struct VARCODEVIEW;

// Copies the opening code's data (its cbOpen bytes at pOpen) over the data of the closing code
// after the cursor (pFlags and pData point into it). A closing code with less data grows to
// take all of it: its data-size word and both size words follow, and its saved area stays
// behind the data. Nothing changes when the opening code does not parse, the closing code is not
// the code after the cursor or no room can be made. Answers 0: no packet id changes.
int FmtPairCopyData(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
// 1 when the two codes' packet-id lists differ (in count or in any id).
[[nodiscard]] int FmtPairIdsDiffer(const VARCODEVIEW& a, const VARCODEVIEW& b);
// Gives the closing code after the cursor the packet-id list of the opening code (open): the
// code is rewritten with its data and saved area kept, the new ids gain a use and the old ones
// lose one. 1 when the list changed, 0 when it was the same or the closing code is not whole.
int FmtCopyPacketIds(const VARCODEVIEW& open);
// The copy of the flags byte (headers and footers): the closing code takes the opening's flags
// but for the bit that says a packet list follows. Answers 0.
int FmtPairCopyFlags(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
// The copy of the id list (number sets): FmtCopyPacketIds; 1 when the ids changed.
int FmtPairCopyIds(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
