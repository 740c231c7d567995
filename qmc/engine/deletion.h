// deletion.h: removing the code after the cursor. One core routine takes the code out, or,
// while deleted codes are kept for undo or review, leaves it between a pair of deletion
// brackets (engine/brackets.h) and passes it; around that it saves the code for undo, deletes
// or hides the packets it lists, raises the reformat requests it calls for and tells the SGML
// tree. Entry points wrap it for silent and nested removals.
//
// Keeping or removing: a deletion is physical while the silent counter is raised, and when no
// change notice was pending (VwFlushDocumentChanged opened no step) and the open serial is not
// below the current serial; otherwise the code stays, bracketed with the current serial.
#pragma once

#include "platform/win/wintypes.h"

// Packet operations of PfxApplyToCodePackets.
enum : BYTE {
    kPfxOpHide = 0,          // hidePrefix
    kPfxOpDelete = 1,        // deletePrefix
    kPfxOpDeleteHidden = 2,  // deleteHiddenPrefix
    kPfxOpAddHidden = 0xFD,  // addHiddenPrefixCount by 1
    kPfxOpIncrement = 0xFE,  // incrementPrefixCount
    kPfxOpUnhide = 0xFF,     // unhidePrefix
};

// Answers of EngPrepareDeleteBracket.
enum : int {
    kEngDeleteKeep = 0,
    kEngDeletePhysical = 1,
};
// Bit of EngPrepareDeleteBracket's status: with no open serial, in a range deletion, the run the
// current serial kept right before the cursor lost its closing bracket and continues with the code.
inline constexpr BYTE kEngDeleteRunContinued = 0x02;

// ---- Entry points on the code after the cursor (each answers the code word deleted, 0 when
// nothing was) ----

// The core deletion with packet handling on.
WORD EngDeleteCode();
// The core deletion (steps in deletion.cpp): with fPackets 0 the packets the code lists are left
// alone (the formatter's own removals). Nothing (0) at the end of the text.
WORD EngDeleteCodeCore(int fPackets);
// Re-establishes the embedded objects (EngReestablishEmbedded); 0 at the end and for the bracket 0xF1 and
// the words 0x01E2, 0x02E2 and 0x0DE2 (nothing changed); otherwise EngDeleteCode, answering 1
// when that answered 0.
WORD EngDeleteCodeChecked();
// With the recorder state raised (and the silent counter too for a skip code by
// EngIsSkipCodeBase, a break whose kind has bit 0x02, or 0x85): EngDeleteCode.
WORD EngDeleteCodeSilent();
// EngDeleteCodeChecked with the silent counter and the recorder state raised.
WORD EngDeleteCodeCheckedNested();
// EngDeleteCodeSilent with the silent counter raised.
WORD EngDeleteCodeSilentNested();
// Notes the word of the code after the cursor with bit 0x100 set (its closing partner), moves
// over that code raw, then deletes code by code (EngDeleteCodeCheckedNested) until the partner
// or the end; a refused code is moved over raw. A raw move takes one code, or for an opening
// bracket (kind 0) the whole run to its closing bracket (inner kind-0 brackets counted, kinds 2
// and 3 ignored). Answers the bytes moved over raw; 0 at the end.
DWORD EngDeleteUntilPartner();
// Removes n (16-bit) bytes after the cursor in pieces no larger than what is loaded after the
// gap (EngDeleteBytes), refilling between pieces; stops early at the end of the text. Nothing
// for 0.
void EngDeleteBytesChunked(DWORD n);
// The same for a 32-bit count (a span past 64 KB), in 16-bit pieces.
void EngDeleteBytesLong(DWORD n);
// Moves the cursor raw over the code after it (not a deletion); its size, 0 at the end.
DWORD EngTextSkipCode();

// ---- Brackets of a kept deletion --------------------------------------------------------------

// When the 0xF1 code before the cursor matches (kind and serial; in review mode as the table of
// deletion.cpp says, taking a revision mark with it), removes the matched bytes (fRemove 1,
// EngRemoveBytesBefore) or steps back over each matched code (FmtCodeRetreat) and answers 1;
// else 0, nothing changed.
int EngTakeBackBracket(BYTE bKind, WORD wSerial, int fRemove);
// Decides whether the deletion is physical (kEngDeletePhysical) or kept (kEngDeleteKeep), and
// for a kept one writes the opening brackets before the code; *pbStatus gets bit 0x01 when the
// previous run's closing bracket was taken back (the run continues). With no open serial, during
// a range deletion (ENGSTATE::cRangeDelete raised), a run of the current serial that ends right
// before the cursor continues so (also kEngDeleteRunContinued), unless the change kind keeps runs
// apart: no opening bracket is written.
int EngPrepareDeleteBracket(BYTE* pbStatus);
// Closes the brackets of a kept deletion after the code (nothing while silent).
void EngCloseDeleteBracket(BYTE bStatus);

// ---- Packets and requests ---------------------------------------------------------------------

// Applies a packet operation (kPfxOp*) to every non-zero id that the variable-length code after
// the cursor lists, with the bookkeeping of deletion.cpp; answers the code word (0 at the end).
// A code whose list does not fit its stored size is damaged: no id of it is used.
WORD PfxApplyToCodePackets(BYTE bOperation);
// Raises the reformat requests that removing the code calls for (R2, P1, P2, H1, H2, the box
// rules, the redraw request); nothing for a variable-length code whose flags byte has 0x40, read
// from the code after the cursor when it is that code.
void EngNoteDeletedCode(WORD wCode);
