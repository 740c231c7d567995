// textpackets.h: text held in prefix packets: writing the open text back into its packet, the
// end mark and the counted insertion of a run, completing a packet's data inserted at the
// cursor, the readers of indexed and keyed packets, and the sub-document note list.
//
// A text packet (flag 0x02) holds, behind its child list when flag 0x01 is set, a text header:
// a 16-bit section count s, the 32-bit offset of the text from the start of the data and s
// 32-bit section lengths. A plain text packet has the 10-byte header {1, 10, length}.
#pragma once

#include "engine/listtable.h"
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

// ---- Parked text stores (engine/parkedtext.cpp) ----------------------------------------------

// A text store set aside in a text packet's cache entry (PFXCACHEENTRY::pParked) when its
// sub-document is closed: the 27 list headers and their saved positions.
struct ENGPARKEDTEXT {
    DAMLIST aLists[kEngTextLists];
    DWORD adwPositions[kEngTextLists];
};
// The lists whose entries own blocks, released from the cut position on when a list is cut back.
inline constexpr UINT kEngTrimmedOwnerLists[] = {17, 7, 5, 21};
// The lists kept at one past the page's recorded entry, and list 3 with its own rule.
inline constexpr UINT kEngTrimListA = 13;
inline constexpr UINT kEngTrimListB = 14;
inline constexpr UINT kEngTrimListOwn = 3;
inline constexpr UINT kEngPageList = 1;
// The list that stays with the engine when a text is parked (the line records a measure reads).
inline constexpr UINT kEngLineList = 9;

// Frees a parked text store: the owned records released, the lists reset, the record freed.
// Null does nothing. The release callback of a text packet's cache entry runs it.
void EngParkedTextFree(ENGPARKEDTEXT* pParked);
// The lists of the parked text of packet wPacketId (a header's, a footer's or a note's text as it
// was laid out when it was last left), found through the prefix area bound in the current
// context; null for id 0, without a bound area, a cache entry or a parked text.
[[nodiscard]] DAMLIST* EngParkedTextLists(WORD wPacketId);
// The same text's parked record: its lists and the positions it was left at (its last laid-out
// page in adwPositions[kEngPageList]); null where EngParkedTextLists answers null.
[[nodiscard]] ENGPARKEDTEXT* EngParkedText(WORD wPacketId);

// Drops the current-record pointer of every list of lists that has blocks; the positions stay
// in the current document's lock parameters.
void EngResetTextListPositions(DAMLIST lists[kEngTextLists]);
// Calls pfnRelease on each entry of pList from first to last (last limited to the count less
// one), block by block, with iList. 0 when first is not below the count, else 1.
int EngTrimListEntries(DAMLIST* pList, UINT iList, DWORD dwFirst, DWORD dwLast,
                       void (*pfnRelease)(UINT iList, void* pRecord));
// Cuts lists back to the start of the page after the saved one (adwPositions[kEngPageList]):
// the page record's positions come into adwPositions, lists 13 and 14 one past the recorded
// entry (14 staying 0 when 0 is recorded), list 3 keeping its own position advanced by the
// formatter's trim counters; the owned records of lists 17, 7, 5 and 21 from there to their ends
// are released, and every list that has blocks is truncated there and compacted. Without such a
// page record nothing is cut.
void EngTrimTextLists(DAMLIST lists[kEngTextLists], DWORD adwPositions[kEngTextLists]);
// Parks the current document's text store in the cache entry of its text packet. Mode 1: the
// engine keeps its list 9 and gets fresh lists for the rest, the parked copy is cut back
// (EngTrimTextLists) and 1 is answered. 0, with the live lists locked again at their positions,
// when no copy can be had, the packet's entry cannot be had, fresh lists cannot be made, or the
// mode is not 1 (mode 0 would leave the engine and the packet's entry naming the same lists).
// A store parked before in the same entry is freed first.
[[nodiscard]] int EngParkTextStore(int nMode);
// Closes the open text of a sub-document: the style tree told first with fTellStyleTree, then
// the text saved into its packet and the store parked. 0 when the text could not be saved
// (nothing parked), else 1.
[[nodiscard]] int EngCloseSubDocText(int fTellStyleTree);

// ---- Measuring a sub-document in place (engine/subdocmeasure.cpp) ---------------------------

// Offsets in a record of the line list (list 9) that a measure writes in the parent's record.
inline constexpr UINT kEngLineRecWidthAt = 2;       // 16 bits: the current width
inline constexpr UINT kEngLineRecPacketAt = 8;      // 16 bits: the packet id
inline constexpr UINT kEngLineRecCountAt = 10;      // 16 bits: the line count
inline constexpr UINT kEngLineRecOffsetAt = 2;      // 16 bits: a note's offset d (the same word)
inline constexpr UINT kEngLineRecAreaTopAt = 16;    // 16 bits: a note's computed vertical start
inline constexpr UINT kEngLineRecClearedAt[] = {0, 4, 6};   // cleared with fMeasureClearsWords
// Bit 0x08 of ENGSTATE::bEditFlags: the display is redrawn after a measure.
inline constexpr BYTE kEngEditFlagRedisplay = 0x08;

// Formats the sub-document of the structure code at the cursor and brings its line records
// into the current document: the packet id is the code's first id (its second, noted in the
// note list, when linked sub-documents are allowed, ENGSTATE::bHeaderState bit 0x01, and the
// code lists two or more). An open sub-document of the packet is selected, marked and measured
// from its top; otherwise one is opened here, given its line list's block and its text. After
// formatting to the end, the line count goes into word 10 of its line list's current record; a
// sub-document opened here is saved and parked (its line list stays), an open one returns to its
// marker. Then the first count + 1 line records are copied into the current document's line
// list at its current record, which takes the count, the packet id and the width (words 0, 4 and
// 6 cleared with ENGSTATE::fMeasureClearsWords); bit 0x01 of ENGSTATE::bSubDocState comes back,
// the redisplay bit is raised and a sub-document opened here is released. 1 when done; 0 when
// there is no such code, the sub-document cannot be opened, given its block, saved (it stays
// open, notice 26), or the parent cannot be made current or given its block.
[[nodiscard]] int EngMeasureSubDoc();

struct ENGNOTELAYOUTREQ;
// A note whose text EngLayoutNoteText lays out (our own record: no caller's layout is given).
struct ENGNOTETEXT {
    WORD wId;                  // the note's packet
    WORD wSecondId;            // its second id, noted in the note list; 0 none
    WORD awValues[2];          // copied into the engine's note state
    BYTE abState[10];
    WORD cLines;               // out: the line records handed to the document
};
// Bit of FMTSTATE::bNoteState that the formatter sets while laying out a note whose count must
// not be kept.
inline constexpr BYTE kEngNoteFlagNoCount = 0x01;
// Lays out the text of note (kind 14) and hands its line records to the current document: the
// layout window set (EngNoteLayoutBegin with req); the open note (EngFindOpenSubDoc) selected
// with the layout window kept, marked, at its top in one column, or one opened here, given its
// note list's block, its second id noted and its text inserted; the note list's current record
// takes the offset, the engine's note state the note's values, the formatter's finish gives the
// vertical start; formatted to the end, the count kept in the record; an open note returns to its
// marker, one opened here is saved and parked; count + 1 records go into the document's note list
// at its current record, which takes the count (0 when the formatter set kEngNoteFlagNoCount),
// and a note opened here is released. 1; 0 when the note cannot be opened, given its block or
// text, saved (it stays open, notice 26), or the document made current again or given its block.
[[nodiscard]] int EngLayoutNoteText(ENGNOTETEXT& note, ENGNOTELAYOUTREQ& req);
