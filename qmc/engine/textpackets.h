// textpackets.h: text held in prefix packets: writing the open text back into its packet, the
// end mark and the counted insertion of a run, completing a packet's data inserted at the
// cursor, the readers of indexed and keyed packets, and the sub-document note list.
//
// A text packet (flag 0x02) holds, behind its child list when flag 0x01 is set, a text header:
// a 16-bit section count s, the 32-bit offset of the text from the start of the data and s
// 32-bit section lengths. A plain text packet has the 10-byte header {1, 10, length}.
#pragma once

#include "engine/pfxtext.h"
#include "engine/readers.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

// ENGSTATE::bTextSaveMode: open texts are not written back to their packets.
inline constexpr BYTE kEngTextSaveOff = 16;
// The notice queued when a text cannot be written back into its packet.
inline constexpr WORD kEngNoticeTextNotSaved = 26;
// The sub-document note list starts with room for 16 pairs and grows by 16.
inline constexpr WORD kEngSubDocNotesStep = 16;

// Writes the whole open text into the current text packet (the current document's text id in
// the bound area) after formatting it to the end: the header {1, 10, length}, then the text, so
// that the packet's size is length + 10. With ENGSTATE::bTextSaveMode kEngTextSaveOff nothing is
// written and the answer is 1. 0, with notice kEngNoticeTextNotSaved, when there is no packet,
// its size cannot be set or a write falls short: the text is then still only in the open text.
[[nodiscard]] int EngSaveTextToPacket();

// Writes a bracket of kind 255 before the cursor and moves back over it, so that it stands just
// after the cursor as an end mark. Throws CQuillmarkException(1) as EngWriteBracket.
void EngBracketEndMark();
// Inserts cb bytes of pSource from iStart at the cursor, which ends before them, and counts up
// in the bracket table each opening bracket of the run whose serial has an entry. Answers 0.
// Throws CQuillmarkException(1) with the text as it was when no room can be made.
int EngInsertTextCounted(const BYTE* pSource, DWORD cb, DWORD iStart);
// Completes a packet's whole data (*plTotal bytes) just inserted at the cursor in front of an end
// mark: with kPfxFlagChildList every child id gets one more use; without kPfxFlagText *plTotal
// becomes 0 and the answer is 0; with it the cursor moves to the start of the text and the
// opening brackets of the text (the length of every section) are counted as EngInsertTextCounted
// counts them. 1 for damaged data (a child list, header or text reaching past *plTotal, or a
// text shorter than the data): the cursor is back where it was and nothing was counted.
int PfxTextDataAdopt(LONG* plTotal, BYTE bFlags);

// Block b of an indexed packet (behind its n child ids a block count and 8-byte entries
// {offset, size}, entry b at 2n + 4 + 8b) of the file's packet when pFile is not null, else of
// the area's: a new engine-heap copy, its size in *plSize. Null (and *plSize 0) for a size of 0,
// a block number not below the count, an entry or block reaching past the packet, or no memory.
[[nodiscard]] BYTE* PfxReadIndexedBlock(WFILE* pFile, PFXAREA* pArea, DWORD dwId, DWORD dwBlock, LONG* plSize);
// The child id of a keyed child list (n ids followed by n keys) standing at the first key equal
// to wKey; 0 when none, for a packet without kPfxFlagChildList, or a list reaching past the packet.
[[nodiscard]] WORD PfxChildByKey(PFXAREA* pArea, DWORD dwId, WORD wKey);
// 1 when the packet has a child under key 1, else 0.
[[nodiscard]] int EngPacketFlagsTest(PFXAREA* pArea, DWORD dwId);

// Adds a pair {id, flag} to the sub-document note list, growing it by kEngSubDocNotesStep pairs
// when full; bit 0x01 of ENGSTATE::bSubDocState takes the flag. 1, with nothing stored, when the
// list cannot grow; else 0.
int EngSubDocListAdd(WORD wId, WORD wFlag);
