// insrecord.h: the working record of one code insertion (CODEINSERT), its builder and the
// list of code words that the new code supersedes.
#pragma once

#include "platform/win/wintypes.h"

struct CODEPROPS;   // a code's insertion properties (codeprops.h)

// Flags of CODEINSERT::bFlags.
inline constexpr BYTE kInsBoundary = 0x01;      // the backward walk met its boundary (with 0x40)
inline constexpr BYTE kInsApplied = 0x02;       // the apply step wrote the code
inline constexpr BYTE kInsAdjusted = 0x04;      // wAdjusted differs from wCode
inline constexpr BYTE kInsPaired = 0x08;        // a paired code (kind above 1)
inline constexpr BYTE kInsAdjustedLower = 0x10; // wAdjusted sorts below wCode
inline constexpr BYTE kInsRunning = 0x20;       // the insert handlers are running
inline constexpr BYTE kInsFirstBoundary = 0x40; // the walk met its first boundary
inline constexpr BYTE kInsPageLevel = 0x80;     // the code takes effect at a page (level above 3)

// The "no marker" / "no saved position" value of the marker bytes.
inline constexpr BYTE kInsNoMark = 255;

// The superseded-code list starts with room for this many words and grows by as many.
inline constexpr WORD kInsIdListStep = 50;

// A buffer of collected codes (whole code images one after another) on the engine heap.
struct INSCODEBUF {
    BYTE* pb;        // null while nothing is collected
    WORD cbUsed;     // bytes of pb in use
};

// One buffer of page text chained to the record by the page-text handlers: one engine-heap
// block (EngHeap), this header followed directly by cbText bytes of text. EngFreeInsertionRecord
// frees every buffer of the chain with EngHeapFree.
struct INSPAGETEXT {
    WORD wPage;              // the buffer's page value
    INSPAGETEXT* pPrev;
    INSPAGETEXT* pNext;
    WORD cbText;             // bytes of text after the header
    BYTE* Text() { return reinterpret_cast<BYTE*>(this + 1); }
    const BYTE* Text() const { return reinterpret_cast<const BYTE*>(this + 1); }
};

// The working record of one insertion, allocated zero-filled from the engine heap by
// EngBuildInsertionRecord and freed by EngFreeInsertionRecord.
struct CODEINSERT {
    BYTE bFlags;                 // kIns* above
    INSCODEBUF collected;        // codes collected outside paired regions
    INSCODEBUF collectedPaired;  // codes collected inside paired regions
    BYTE bSavedMark;             // a saved position, kInsNoMark for none
    BYTE bInsertMark;            // the insertion point
    BYTE bRangeEndMark;          // the far end of the range (the insertion point without a selection)
    WORD wSize;                  // the size argument of the code
    WORD wCode;                  // the code word (group low byte, subgroup high byte)
    WORD wAdjusted;              // the code word with its subgroup adjusted to its kind
    BYTE bCodeFlags;             // the flags byte of a variable-length code (kInsPaired's source)
    const BYTE* pData;           // the caller's data (not owned)
    BYTE bPropsFlags;            // copy of the CODEPROPS flags byte
    const CODEPROPS* pProps;     // the code's descriptor
    WORD wPageLow;               // lower page bound of the page-text handlers
    WORD wPageHigh;              // upper page bound (the formatter's page counter)
    WORD wPageValue;             // 0x15D1: the data word at offset 6 plus the engine's page base
    WORD wKeptIds[2];            // packets kept by the page-text handlers, one use each (0: none)
    INSPAGETEXT* pPageTexts;     // chain of page-text buffers
    BYTE* pRefBlock;             // the reference block: a copy of the text of the style the code
                                 // refers to (0x34D4, opening 0xDD codes), whose codes the handlers
                                 // restate; null when there is none
    UINT cbRefBlock;             // its bytes
    WORD* pwIds;                 // the superseded-code list: code words, no duplicates
    WORD cIds;                   // words in pwIds
    WORD cIdsCapacity;           // room in pwIds
};

// Builds the record of a code to insert. bGroup is the code's group or lead byte, bSubgroup its
// subgroup (for a fixed-length code 0xF0 to 0xFF other than 0xFB and 0xFC the subgroup is taken
// from its first data byte instead), wSize the size argument, pData the caller's data (the
// flags byte first for a variable-length code). Looks up the descriptor (EngCodeProps), copies
// its flags, sets kInsPageLevel for a level above 3 (0x15D1 also gets wPageValue), kInsPaired
// for a variable-length code of kind above 1, and the adjusted word (EngCodeCounterpart's rule
// with that kind) with kInsAdjusted / kInsAdjustedLower. bSavedMark is kInsNoMark. Without a
// selection (g_eng.doc.wSelection 0, or no anchor marker) both marker bytes are one new marker
// at the cursor; with one, bInsertMark is a new marker at the selection's earlier end and
// bRangeEndMark a new marker at its later end (the cursor and a copy of the anchor). Both are
// the driver's to free: once when they are equal, each when they differ. *ppRecord and
// *ppProps are set on success.
// Answers 0, or 1 when the record or its marker cannot be had (nothing is left allocated and
// *ppRecord is null).
[[nodiscard]] int EngBuildInsertionRecord(BYTE bGroup, BYTE bSubgroup, WORD wSize,
                                          const BYTE* pData, CODEINSERT** ppRecord,
                                          const CODEPROPS** ppProps);

// Frees the record's buffers (collected codes, page texts, the reference block, the superseded
// list), gives up one use
// of each kept packet, frees the saved-position marker, and frees the record. The insertion-point
// and range-end markers stay: the driver frees them. Null is allowed.
void EngFreeInsertionRecord(CODEINSERT* pRecord);

// Frees the record (EngFreeInsertionRecord) and the driver's markers: the insertion point and,
// when it is another one, the range end. Null is allowed.
void EngFreeInsertionAndMarks(CODEINSERT* pRecord);

// Builds the record's superseded-code list from scratch: empty for a descriptor with flag 0x01;
// else the descriptor's own word list, or the code word plus (with kInsAdjusted) the adjusted
// word, every attribute word of the family for 0xF2/0xF3; then for 0x34D4 the codes of the style
// of system number 23 and for an opening 0xDD code (subgroup bit 0x01 clear) those of its own
// style, each with its counterpart. Answers 0, or 1 when the list cannot grow (the list then
// holds what was added so far).
[[nodiscard]] int EngCodeBuildIdList(CODEINSERT* pRecord, const CODEPROPS* pProps);

// Adds wCode to the record's superseded list unless it holds it already, growing the list by
// kInsIdListStep words when full. 0, or 1 when the list cannot grow.
[[nodiscard]] int EngIdListAdd(CODEINSERT* pRecord, WORD wCode);

// 1 when wCode is in the record's superseded list.
[[nodiscard]] bool EngIdListHas(const CODEINSERT* pRecord, WORD wCode);
