// pairdelete.h: the deletion routines that the Delete key, the range deletion and the formatter
// share: paired codes deleted together with their partners through the pair table, the
// character loop of the formatting-preserving deletion, which codes a range deletion keeps,
// raw removals, and the kept copy of a code about to change.
#pragma once

#include "engine/engstate.h"
#include "platform/win/wintypes.h"

#include <vector>

// The pair table starts with room for this many entries and grows by as many.
inline constexpr WORD kEngPairTableGrowth = 64;
// Bits of DOCSTATE::bTableState that the range deletion uses beside kEngTableIn.
enum : BYTE {
    kEngTableKeepStep = 0x02,     // a range deletion leaves the undo step open
    kEngTableRangeDelete = 0x08,  // a range deletion runs outside a table: nothing is protected
    kEngTableRangeCells = 0x10,   // cleared at the end of a range deletion
    kEngTableBlockRange = 0x20,   // the cell handling of a range deletion
};
// The table cell code, which a range deletion keeps unless it runs outside a table.
inline constexpr WORD kCodeWordTableCell = 0x2AD4;

// Answers of EngPairTableReset.
enum : int {
    kEngPairTableReady = 0,
    kEngPairTableNoMemory = 1,
};

// Makes the pair table (room for 64 entries on the engine heap) or empties the one there. 0, or
// 1 when it cannot be made (no table then).
[[nodiscard]] int EngPairTableReset();
// Frees the pair table.
void EngPairTableFree();
// The entry of a pair (group, the subgroup of its opening member, pair id), or, with fAdd, a
// new entry with both counts 0 (the table grows by 64 entries when full); null when there is
// none or the table cannot grow.
PAIRCOUNT* EngPairTableEntry(BYTE bGroup, BYTE bSubgroup, WORD wPairId, bool fAdd);

// Deletes the paired code after the cursor (word wCode, kind bKind, member byte bMember from
// EngCodeKindAt) together with its partner. The pair table counts the members met: an opening
// member is counted (and a closing one, unless it cancels a pending opening count, or in the
// recorder's grouped mode an opening one that cancels a pending closing count); a counted code
// is recorded in the undo stream as a paired code (pair id, subgroup, group, member byte, 252)
// and stays (answer 1). A cancelling code is deleted (EngDeleteCode), and its partner is
// searched forwards (backwards for a second member) over the codes, nested members of the same
// pair counted, and deleted at depth 0. The subgroups 0x64 and 0x65 of group 0xD4 are paired
// codes only before an 0xC2 code (else 1 at once). Answers 0 when a code was deleted, else 1.
// Without a pair table (none can be made) it answers 1, deleting nothing. An attribute code
// (0xF2, 0xF3) or a highlight code (0xFB, 0xFC) the Delete key deletes on its own
// (cDeleteKeyNesting raised, no range deletion running) is not counted: it goes with its partner
// at once, so the text between them loses the attribute or the highlighting. A highlight code's
// partner is the next highlight code the other way, whatever its colour; a code of its own kind
// met first means it has none, and it goes alone. So does a variable-length code of kind 2: a
// link's start or end code goes with its partner, each taking the kind-2 copy written right
// after it (word + 0x100); a code whose closing copy of kind 3 follows it directly (a paragraph
// number's begin and end) is a region of its own, which the formatter's region deletion takes.
int EngDeletePairedCode(WORD wCode, BYTE bKind, BYTE bMember);
// A style's on code (0x04DD) or off code (0x05DD) after the cursor that the Delete key deletes,
// on its own or within the selection it deletes (cDeleteKeyNesting raised, no paired deletion
// running), goes with the whole of its style, whatever of it lies outside the selection: the on code and the codes of the style's first section after it, the off code
// and the codes of its second section before it (the codes are matched one by one against the
// style packet's sections and stop at the first that differs). The off code is searched forwards
// from the on code (the on code backwards from an off code), codes of the same style nesting;
// a paragraph style's search ends at a hard break. Each code is deleted as EngDeleteCode
// deletes it, so Undo brings them back together. The cursor ends where it was. false, nothing
// done, for any other code or deletion.
bool EngDeleteStyleWithCodes();

// The text follows a change of style wId's codes: after each on code (0x04DD) of the style the
// codes of its first section that match oldOn one by one, and before each off code (0x05DD) the
// codes that match oldOff, are deleted (EngDeleteCode, kept for Undo) and the style's present
// codes (EngStyleOnCodes, EngStyleOffCodes) go in instead. Codes kept for Undo are passed. The
// cursor ends where it was. Answers how many style codes were restated.
int EngRestateStyleCodes(WORD wId, const std::vector<BYTE>& oldOn, const std::vector<BYTE>& oldOff);

// The character loop of the formatting-preserving deletion: deletes codes below 0xD0 after the
// cursor (EngDeleteCode each) until n bytes of them went, a code of 0xD0 or above follows, or
// the text ends. With revision marking on, the revision pair around the cursor is refreshed
// (EngAfterEditUpdate) afterwards. Answers the bytes deleted.
DWORD EngDeleteCharsKeepFormat(DWORD n);
// 1 when a deletion between marks must step over the code instead of deleting it (table state
// byte: 0x01 in a table, 0x08 a range deletion outside one, 0x10, 0x20):
//  - 0x2AD4: 1 when bits 0x08 and 0x10 are both clear, else 0;
//  - any other code: 0 outside a table or with bit 0x08; 1 when bit 0x20 is clear and
//    EngTableStateBit2 gives 0; otherwise 1 exactly for a table break and 0x2AD4-0x2CD4.
[[nodiscard]] int EngRangeProtectsCode(WORD wCode);
// 1 for the codes a paragraph join deletes: 0xF2, 0xF3, the words 0x00D7, 0x02D7, 0x00DD,
// 0x00DF, 0x01DF, 0x04DD, 0x06DD and 0x17D3, and the group 0xD4 codes outside the list in
// pairdelete.cpp (0x05D4 and 0x25D4 not in a document whose mode byte is 5); 0 otherwise.
[[nodiscard]] int EngCodeInKeepSet(WORD wCode);
// Steps over the code after the cursor, runs the review hook, steps back and asks for a
// whole-window redraw.
void EngDeleteStepAndCheck();
// Deletes n bytes after the cursor in loaded pieces (EngDeleteBytesChunked); answers the bytes
// deleted (fewer when the text ends first; 0 for n 0).
DWORD EngDeleteTextBytes(DWORD n);
// Removes the code after the cursor without the deletion handlers, by the class of its lead
// byte: a single-byte code as its byte, a fixed-length code by its size, a variable-length code
// by its size after deleting its hidden packets (PfxApplyToCodePackets 2). A character stays.
void EngDeleteCodeRaw();
// Keeps the present state of the code after the cursor in a kept run before it is changed:
// nothing while the silent counter is set; otherwise sends the pending document-changed notice
// (VwFlushDocumentChanged) and, while the open serial is below the current serial, leaves
// bracket 2, a copy of the code, bracket 3, bracket 0, the code, bracket 1, with the code's
// packets hidden once for the kept copy and the cursor before the code.
void EngKeepCodeCopy();
