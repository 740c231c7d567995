// markers.h: position markers, ENGMARK, the marker table of a document family with its used and
// free chains, and the operations that save, free, compare and move to markers.
#pragma once

#include "platform/win/wintypes.h"

#include <cstdint>

// Handles run from 1 to 63; 64 is the no-marker value; 0 ends a chain.
inline constexpr BYTE kEngMarkSlots = 64;     // slots laid out; slot 0 is never used
inline constexpr BYTE kEngMarkNone = 64;      // answered when no slot is free; every operation ignores it
inline constexpr BYTE kEngMarkChainEnd = 0;

// Bits of ENGMARK::bFlags.
enum : BYTE {
    kEngMarkFollows = 0x01,       // text inserted at the marker lands before it (normal mode)
    kEngMarkFollowsFrozen = 0x02, // the same in frozen-sides mode: the marker lay after the cursor
    kEngMarkReselect = 0x08,      // moving to it re-selects its document when another context is current
    kEngMarkSuspended = 0x10,     // edits never adjust its distance
    kEngMarkFound = 0x40,         // set for the find engine, cleared by editing commands
    kEngMarkInUse = 0x80,
};

// Bit of ENGMARKTABLE::bMode.
inline constexpr BYTE kEngMarkModeFrozen = 0x20;

// One marker: where a position lies, as the number of text bytes between it and the end of its
// text, so that edits after it leave it alone.
struct ENGMARK {
    BYTE bFlags;     // kEngMark* bits
    WORD wTextId;    // the text the position lies in: 0 the main text, else a sub-document's packet id
    DWORD dwDist;    // bytes from the position to the end of that text
};

// The marker table of a document family, kept in its prefix block (DOCPFXSTATE).
struct ENGMARKTABLE {
    ENGMARK aMarks[kEngMarkSlots];
    BYTE abLink[kEngMarkSlots];   // next handle in the chain a slot is on; 0 ends it
    BYTE bUsedHead;               // most recently saved marker; 0 when none is in use
    BYTE bFreeHead;               // most recently freed slot; 0 when the table is full
    BYTE cInUse;
    BYTE bMode;                   // kEngMarkModeFrozen
};

// Sets a table up as a new document's: nothing in use, count 0, frozen-sides mode off, free
// chain 1, 2, ..., 63.
void EngMarkTableInit(ENGMARKTABLE* pTable);

// All of these work on the current document family's table (g_eng.pfx.marks) and the current
// text. Handles go in and out as bytes.

// Takes the most recently freed slot, puts it on the used chain with flags 0x80, the current
// text id and the cursor distance, raises the in-use count and, past it, the engine-wide
// highest count. 64 with nothing changed when every slot is in use.
BYTE EngMarkSave();
// EngMarkSave with flags 0x81: text inserted at the marker lands before it.
BYTE EngMarkSaveBefore();
// EngMarkSave.
BYTE EngMarkHere();
// Unlinks h from the used chain, puts it at the head of the free chain, clears 0x80 and lowers
// the count. A handle that is not in use (64, a slot freed already) changes nothing.
void EngMarkFree(BYTE h);
// EngMarkFree on a given table, current or not: a released sub-document's markers are freed in
// its family's table wherever that table is kept at the time.
void EngMarkFreeIn(ENGMARKTABLE* pTable, BYTE h);

// Frees a marker when it goes out of scope, an engine failure's unwinding included.
struct FMTMARKHOLD {
    explicit FMTMARKHOLD(BYTE h) : hMark(h) {}
    ~FMTMARKHOLD() { EngMarkFree(hMark); }
    FMTMARKHOLD(const FMTMARKHOLD&) = delete;
    FMTMARKHOLD& operator=(const FMTMARKHOLD&) = delete;
    BYTE hMark;
};

// The markers of the current text at dwDist (bytes to its end) that edits move (not suspended),
// as a set with bit h for handle h.
[[nodiscard]] uint64_t EngMarksAt(DWORD dwDist);
// Puts each marker of the set that is still in use and lies in the current text at dwDist.
void EngMarksPlace(uint64_t set, DWORD dwDist);

// Moves to the marker with formatting (EngMarkGoto), then frees it. A handle not in use
// neither moves the cursor nor changes the chains.
void EngMarkReturn(BYTE h);
// Sets the marker's text id to the current one and its distance to the cursor's.
void EngMarkUpdate(BYTE h);
// Where the marker lies against the cursor: 0 in another text, 1 before the cursor, 2 at it,
// 4 after it. 2 for 64 and up and for a slot that is not in use.
[[nodiscard]] int EngMarkCompare(BYTE h);
// Moves the cursor to the marker without formatting, switching to the marker's text first;
// nothing when that does not make the text current or the handle is not in use.
void EngMarkSeek(BYTE h);
// EngMarkSeek, then EngMarkFree.
void EngMarkSeekFree(BYTE h);
// A new marker with the flags, text id and distance of h (taken as EngMarkSave takes a slot).
// 64 with nothing changed when no slot is free or h is not in use.
BYTE EngMarkCopy(BYTE h);
// Set or clear 0x01 on a marker in use; answer its flags (0 when not in use).
BYTE EngMarkSetGravity(BYTE h);
BYTE EngMarkClearBefore(BYTE h);
// Sets 0x40 on a marker in use.
void EngMarkSetFlag40(BYTE h);
// Records for every marker in use whether it lies after the cursor (0x02 set) and turns the
// frozen-sides mode on; answers the cursor distance.
DWORD EngMarkFreezeSides();
// Turns the frozen-sides mode off.
void EngMarkThawSides();

// The slot of a handle in use, or null (64 and up, a free slot). For the engine's own readers.
ENGMARK* EngMarkSlot(BYTE h);

// The adjustments that insertions and deletions make. For n bytes about to be inserted at the
// cursor (c: the cursor distance before the insertion): every marker of the current text that
// is not suspended moves by n when it lies before the cursor, or at it without the gravity bit
// of the current mode.
void EngMarksAdjustInsert(DWORD n);
// For n bytes next to the cursor that are gone (c: the cursor distance after the deletion):
// every marker of the current text that is not suspended and lies before the cursor gets
// max(d - n, c).
void EngMarksAdjustDelete(DWORD n);
