// proofcodes.h: the writing-tools state codes 0x5FD4 as the engine keeps them in the text: the
// reader before the cursor, the trimmers, the removal of the pending 5/4 pair, the marking of an
// edited word and the code skip of the proofing steps.
#pragma once

#include "engine/toolsstate.h"
#include "platform/win/wintypes.h"

// Kinds of the state code.
inline constexpr BYTE kToolsKindSerials = 0;   // carries the run serials
inline constexpr BYTE kToolsKindOpen = 2;      // opens an examined stretch
inline constexpr BYTE kToolsKindClose = 3;     // closes it
inline constexpr BYTE kToolsKindPairEnd = 4;   // ends the pending pair of an edit
inline constexpr BYTE kToolsKindPairStart = 5; // starts it
// Every tool: a trim with it takes the whole state code away.
inline constexpr BYTE kToolsAll = 0xFF;

// Bits of EngProofSkipCodes' flags.
enum : BYTE {
    kProofSkipForward = 0x01,   // forward (else backward)
    kProofSkipNeutral = 0x02,   // a code that is not neutral passed makes the answer 0
    kProofSkipKeep = 0x04,      // the cursor returns where it was
    kProofSkipPassPair = 0x10,  // a kind 4 state code is passed as any other code
    kProofSkipTrimPair = 0x20,  // a kind 4 state code loses all its bits (without 0x10)
    kProofSkipPassOpen = 0x40,  // a kind 2 state code is passed
};

// The state byte's bit raised while a pending pair is removed.
inline constexpr BYTE kToolsStateRemoving = 0x02;

// When the code before the cursor is a 0x5FD4 code, fills *pState from it and answers 1; else
// 0 with *pState untouched. The cursor stays where it was.
int EngReadCode5FD4Before(TOOLSSTATECODE* pState);
// The state code after the cursor loses the bits of bMask from its tools mask: it is deleted
// and, when bits remain, written again with both serials the current serial and stepped over.
// Answers its kind (as stored); 255, nothing changed, when no state code follows the cursor.
BYTE EngCode5FD4ClearAfter(BYTE bMask);
// EngCode5FD4ClearAfter with all bits: the state code after the cursor goes.
BYTE EngCode5FD4DropAfter();
// The same for the state code before the cursor; a code with bits left keeps its serials and
// the cursor ends in front of it. 255, nothing changed, when there is none.
BYTE EngCode5FD4ClearBefore(BYTE bMask);
// The serial stamped into every new state code.
[[nodiscard]] WORD EngCurrentProofSerial();

// Removes the pending pair of state codes around the cursor: nothing (0) unless a pair is
// pending. Steps back to the kind 5 code (at the top: back to the cursor, 0, the pending mask
// kept) and removes it, then on to the kind 4 code and removes it; with iRewrite they become a
// kind 2 and a kind 3 code with the active mask. The pending mask is cleared, the cursor returns
// and the line redraw is asked; 1 when both codes were found, 0 when the kind 4 code was not.
int EngRemoveCode5FD4Pair(int iRewrite);
// Marks the word of an edit for the writing tools (after insertions and deletions): nothing
// while an insertion is open, a sub-structure is edited or the formatter excludes it. With
// tools active a pending pair is removed with rewrite, else the word at the cursor is bracketed
// by a kind 2 and a kind 3 code with the active mask and the line reformatted; with no tool
// active a pending pair is removed without rewrite. The cursor returns. 1 when anything was
// done, else 0.
int EngProofMarkEdit();
// Skips codes for a proofing step in the direction of bit 0x01 (kProofSkip* flags), stopping at
// the end, at a word separator (a soft break whose kind has bit 0x02 is passed), at a higher
// level code and at the codes that bound a proofing stretch; a kind 2 state code stops unless
// flag 0x40, a kind 4 one unless flag 0x10 or 0x20. After 0x84 a second loop stops at every
// code that is not neutral (unless the pass-over word is set). 0 when a code that is not
// neutral was passed with flag 0x02, else 1.
int EngProofSkipCodes(BYTE bFlags);
