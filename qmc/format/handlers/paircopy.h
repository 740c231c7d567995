// paircopy.h: the copies that keep a paired code's closing copy in step with its opening copy:
// the generic data copy and the per-kind copies that FmtSyncPairedCode chooses by code kind.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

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

// Where an SGML end code keeps its copy of the opening code: behind the 14-byte measurement
// block at the head of its saved area.
inline constexpr UINT kFmtPairCopyAt = 14;

// A copy of the opening code waiting for the closing code's saved area to grow: it goes at
// kFmtPairCopyAt once the area holds cbSaved bytes. Empty bytes: nothing waits.
struct FMTPAIRSTAGE {
    UINT cbSaved = 0;
    std::vector<BYTE> bytes;
};

// The saved area an SGML end code after the cursor needs beside its opening code (the whole
// opening code, cbOpen bytes at pOpen; pFlags is the end code's flags byte), and the copy of the
// opening code that it keeps from kFmtPairCopyAt on, with 4 bytes of room for the pair behind:
// - element begin 0xE1/0x20: 29 + the bytes of its name (the terminator not counted); the copy
//   is the element-state byte that follows the name (0 in the short form), the element number,
//   layout stamp and rule index of the begin's saved area (offsets 14, 17 and 21; a begin whose
//   area does not hold them gives 32760, 0 and 0xFFFE: not declared, no layout, no rule), then
//   the name with its terminator;
// - marked section start 0xE1/0x2A: 26, + 1 + 2n with a list of n ids; the copy is its flags
//   byte, its id list (count byte and ids) and its 7 data bytes (missing ones 0);
// - any other opening code: 21; the copy is its first packet id (0 without one) and bits 0x03
//   of its first data byte (the hiding state).
// The size goes to *pcbSize. When the closing code's area already holds it the copy is made at
// once and the answer is 0; otherwise the copy is staged in *pStage and the answer is 1: the
// caller grows the area to the size and then places it (FmtPairPlaceStaged). Answers 0 with
// nothing changed when the opening code does not parse, the end code is not the whole code
// after the cursor, or the area would take the code past its 16-bit size.
int FmtPairSavedSize(const BYTE* pOpen, UINT cbOpen, BYTE* pFlags, UINT* pcbSize, FMTPAIRSTAGE* pStage);
// Writes a staged copy at kFmtPairCopyAt of the saved area of the code after the cursor. False,
// nothing written, when nothing is staged or that area is shorter than the stage's size.
bool FmtPairPlaceStaged(const FMTPAIRSTAGE& stage);
