// pfxtext.h: text held in prefix packets: small packets read whole, runs of text cut or
// copied into text packets (type 8) and put back.
#pragma once

#include "platform/win/wintypes.h"

// The largest packet PfxReadSmallPacket reads.
inline constexpr LONG kPfxSmallPacketMax = 65535;

// A new engine-heap block holding the whole packet dwId of the bound area (PfxBoundArea), its
// size in *plSize; the caller frees it with EngHeapFree. Null for id 0, with no area bound, for
// a packet of no size or of more than kPfxSmallPacketMax bytes (never read), or when the block
// cannot be had or the read falls short. *plSize is 0 whenever the answer is null.
[[nodiscard]] BYTE* PfxReadSmallPacket(DWORD dwId, LONG* plSize);

// A text packet: type 8, flags 0x06, the 10-byte header {u16 piece count 1, u32 text offset 10,
// u32 text length} and the text.
inline constexpr BYTE kPfxTextPacketType = 8;
inline constexpr BYTE kPfxTextPacketFlags = 0x06;
inline constexpr DWORD kPfxTextHeader = 10;
// Fills the kPfxTextHeader bytes at p with the header of a text of cbText bytes.
void PfxTextHeaderMake(BYTE* p, DWORD cbText);

struct PFXAREA;

// Inserts the whole data of packet dwId of pArea after the cursor (the cursor stays before it)
// and answers 0 with its length in *pcb; 1, with the text and markers as they were, when the
// packet is missing or a read falls short or no room can be made.
int PfxCopyPacketToText(PFXAREA* pArea, DWORD dwId, DWORD* pcb);
// Inserts the 10-byte header of a run of *pcb bytes after the cursor (the cursor stays before
// it) and adds 10 to *pcb. Throws CQuillmarkException(1) when no room can be made.
void EngInsertTextPacketHeader(DWORD* pcb);
// Writes the *pcb bytes after the cursor into packet dwId of the document's area from its start,
// deleting them from the text (fDelete) or stepping over them. 0 when all went; 1 when a write
// falls short, *pcb then holding the bytes written (those are deleted or stepped over).
int PfxWriteTextRun(DWORD dwId, DWORD* pcb, BOOL fDelete);
// Moves the run of cb bytes after the cursor into a new text packet of the document's area: 0
// with its id in *pdwId and the run gone from the text. 1 when the packet cannot be made or
// written: the run then stays in the text as it stood (no header left) and no packet is left.
int PfxCutTextToPacket(DWORD cb, DWORD* pdwId);
// As the cut, but the run stays in the text and each packet listed by a variable-length code in
// it gains a use; hMark (a marker at the run's end) is freed. 0 with the id, or 1 (the cursor
// back at the run's start, no packet left).
int PfxCopyTextToPacket(DWORD cb, BYTE hMark, DWORD* pdwId);
// Puts the run of text packet dwId (of the document's area) back after the cursor, without its
// header; each packet listed by a variable-length code in it gains a use, the text now holding
// those codes again. The cursor stays before the run. 1 when the packet cannot be read or
// inserted (the text as it was), else 0.
int PfxRestoreTextFromPacket(DWORD dwId);

// The codes of the text of packet dwId of pArea that pfnCounts accepts (given the code's bytes
// and size), counted at nesting level 0 only: a deletion bracket opens a level and its closing
// one ends it, so the codes a deletion keeps hidden are not counted. The text is the pieces of
// the packet's text directory (a 16-bit piece count, the 32-bit offset of the text, a 32-bit
// size per piece), after a child list of count x 2 + 2 bytes when the packet's flag 0x01 says
// it has one. Every size and offset is checked against the packet; a damaged directory counts
// nothing, a damaged piece ends the count there.
[[nodiscard]] LONG PfxCountTextCodes(PFXAREA* pArea, DWORD dwId, bool (*pfnCounts)(const BYTE* pCode, UINT cbCode));

