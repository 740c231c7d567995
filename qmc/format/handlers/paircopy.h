// paircopy.h: the copies that keep a paired code's closing copy in step with its opening copy:
// the generic data copy and the per-kind copies that FmtSyncPairedCode chooses by code kind.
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
// The copy of a numbering method (group 0xD9): its counted name, which is the code's data
// counted by its data-size word, and the numbering packet its id list names. The data is copied as
// FmtPairCopyData copies it (the closing copy grows to take it), the ids as FmtCopyPacketIds.
// 1 when the ids changed.
int FmtPairCopyName(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
// The copy of prefixed data (0xD1/0x03 page-number position, 0xD3/0x12 line numbering): the data
// together with the prefix packets its id list names. 1 when the ids changed.
int FmtPairCopyPrefixed(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
// The copy of the header block (0xD3/0x0E outline definition): the code's head (its flags byte,
// the bit that says a packet list follows set by the list it gets, and its id list, the outline
// style packet first) and the definition's data. 1 when the ids changed.
int FmtPairCopyHeader(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
// The copy of a border code of kind iKind (1 page 0xD1/0x10, 2 paragraph 0xD3/0x0F, 3 column
// 0xD2/0x03): when the two copies name different style and fill packets the closing copy is
// rebuilt from the opening one (the border record's source: its id list and data) and a full
// reformat is asked for (DOCSTATE::bFmtFlags kEngFmtReformat); 1 then. The same ids, a kind
// other than 1 to 3 or a closing code that is not the code after the cursor: 0, nothing changes.
int FmtPairCopyBorder(int iKind, const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, BYTE* pData);
// The total sizes of the opening code (cbOpen bytes at pOpen) and of the closing code after the
// cursor, into *pcbOpen and *pcbClose; false, both 0, when either is not a whole code.
bool FmtPairSizes(const BYTE* pOpen, UINT cbOpen, UINT* pcbOpen, UINT* pcbClose);
