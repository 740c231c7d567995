// anchors.h: the sub-document anchors of the key index: each anchor entry names the
// sub-documents open on one anchor of a document's text, with the anchor's value and flags.
#pragma once

#include "engine/engstate.h"
#include "engine/keyindex.h"

// An anchor entry: key {1024 + document number, anchor id, sequence, 0}; its flag word holds
// the anchor's flags; its data: the first reference (a sub-document's record, native width),
// the anchor's 32-bit value, then the further references when several sub-documents share the
// anchor. A list emptied by EngAnchorListRemove keeps its first slot, cleared. Anchor id 0 is
// the document's own record (kind 4, keys 1 to 3 zero), never an anchor.
inline constexpr WORD kEngAnchorKind = 0x400;
inline constexpr UINT kEngAnchorFirstRefAt = kKeyEntryMin;
inline constexpr UINT kEngAnchorValueAt = kEngAnchorFirstRefAt + sizeof(DOCSTATE*);
inline constexpr UINT kEngAnchorMoreRefsAt = kEngAnchorValueAt + sizeof(DWORD);
inline constexpr UINT kEngAnchorEntryMin = kEngAnchorMoreRefsAt;
// The most references one entry holds: it must fit one index block.
inline constexpr UINT kEngAnchorRefsMax = (kKeyBlockRoom - kEngAnchorEntryMin) / sizeof(DOCSTATE*) + 1;

// The number of reference slots of an anchor entry (a cleared first slot counts), or 0 when its
// length is not that of an anchor entry.
[[nodiscard]] UINT EngAnchorRefCount(const BYTE* pEntry);
// Reference slot i (0 to the count less one) of an anchor entry.
[[nodiscard]] DOCSTATE* EngAnchorRef(const BYTE* pEntry, UINT i);

// Lists hSub on the anchor wAnchor (sequence wSeq) of hSub's document number: a new entry with
// the value and flags when there is none, else the reference goes into the entry's cleared slot
// or after its others (value and flags stay). 0, or 1 when the anchor id is 0, the entry is
// full, or no index block can be had (notice 2); the index is as it was then.
[[nodiscard]] int EngAnchorAddDocument(WORD wAnchor, WORD wSeq, DOCSTATE* hSub, DWORD dwValue, WORD wFlags);

// The first anchor entry of wAnchor in the current document's index whose sequence is at least
// *pwSeq. Answers the walk's status in the low byte: 0 with *pwSeq the entry's sequence, the
// first reference (null when cleared), the value and the flags; otherwise the outputs are null
// and 0 (anchor id 0, or no document current, gives kKeyNextNone).
[[nodiscard]] int EngIndexLookupAnchor(WORD wAnchor, WORD* pwSeq, DOCSTATE** phDoc, DWORD* pdwValue, WORD* pwFlags);

// The 32-bit value of the anchor entry of wAnchor (its lowest sequence) under hDoc's document
// number, or -1 when there is none.
[[nodiscard]] LONG EngAnchorValue(DOCSTATE* hDoc, WORD wAnchor);

// Takes hSub out of the anchor entry of wAnchor that lists it (under hSub's document number):
// the entry is deleted when no reference is left, else rewritten shorter. FALSE when no entry
// of the anchor lists hSub.
BOOL EngAnchorRemoveDocument(WORD wAnchor, DOCSTATE* hSub);

// Takes hSub out of every anchor entry of its document number that lists it, whatever anchor
// id the sub-document records: each such entry is deleted when no reference is left, else
// rewritten shorter. Answers the number of entries that listed it. A released sub-document
// goes through this, so that no entry keeps a reference to freed memory.
UINT EngAnchorRemoveEverywhere(DOCSTATE* hSub);

// Removes the reference to hSub from an anchor entry held outside the index (a copy that the
// caller writes back): later references move down and the length word shrinks by one slot; the
// last reference is cleared in its slot instead, so an emptied list keeps one cleared slot.
// FALSE when the entry does not list hSub or is not an anchor entry.
BOOL EngAnchorListRemove(BYTE* pEntry, DOCSTATE* hSub);

// Lowers by cb the positions kept in the anchor entries of the current document that are
// positive (and, with fFromZero, those that are 0 too); negative positions and entries with no
// reference slot stay.
void EngShiftAnchorPositions(DWORD cb, bool fFromZero);
