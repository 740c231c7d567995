// brackets.h: deletion brackets, the 5-byte 0xF1 codes (0xF1, kind, 16-bit serial, 0xF1)
// between which deleted codes stay in the text while they are kept for undo or review; the
// bracket table (the undo step table of DOCSTATE) that counts them, and the serial stack.
#pragma once

#include "engine/engstate.h"
#include "platform/win/wintypes.h"

// Kinds of a bracket (its second byte).
enum : BYTE {
    kEngBrOpen = 0,         // opens a run of kept codes
    kEngBrClose = 1,        // closes it
    kEngBrMarkOpen = 2,     // opening mark around a review-mode deletion or a re-opened bracket
    kEngBrMarkClose = 3,    // its closing mark
    kEngBrDead = 0xFF,      // a bracket that goes when it is stepped over
};
inline constexpr BYTE kEngBrMarkBit = 0x02;   // kinds 2 and 3
inline constexpr BYTE kEngBrCloseBit = 0x01;  // kinds 1 and 3
inline constexpr UINT kEngBracketSize = 5;

// Answers of EngBracketAtCursor and EngStepOverBracket.
enum : int {
    kEngBrKeep = 0,         // the bracket stays (EngStepOverBracket: and the cursor passed it)
    kEngBrRemove = 1,       // the bracket is to go (EngStepOverBracket: it went)
    kEngBrPairGone = 7,     // the bracket is gone already, with its partner
    kEngBrNothing = -1,     // EngStepOverBracket: no bracket or review mark after the cursor, or
                            // the formatter refused a review mark; nothing moved
};

// ---- The bracket table (DOCSTATE::aUndoSteps) --------------------------------------------------

// The 1-based index of the entry whose step number is wLevel, or 0 when there is none. Answers
// the index found last when it still holds the level; otherwise 0 for a level below the first
// entry's or above the last one's, else a halving search over 1 .. count.
[[nodiscard]] WORD EngUndoFindLevel(WORD wLevel);
// The entry of a serial, or null when it has none (serial 0 never has one).
[[nodiscard]] UNDOSTEP* EngUndoStepOf(WORD wSerial);
// Lowers the first count of the serial's entry (never below 0); when it reaches 0 outside an
// update batch (ENGSTATE::cUpdateBatch 0) the editing layer drops the serial's undo level
// (EdtDropUndoLevel). Nothing for a serial without an entry.
void EngUndoStepLowerCount(WORD wSerial);

// ---- The serial stack (DOCSTATE::awSerialStack) --------------------------------------------------

// Puts a serial on the stack. On a full stack the oldest serial is dropped to make room.
void EngSerialPush(WORD wSerial);
// Removes and answers the most recent serial; 0 when the stack is empty.
WORD EngSerialPop();

// Whether wSerial is the step of the running command: the pending document-changed notice is
// sent first (VwFlushDocumentChanged), which opens the command's step at its first change, so
// that the step before it (typing's) is not taken for the command's own.
[[nodiscard]] bool EngSerialIsRunningStep(WORD wSerial);

// Whether the cursor stands inside the present text of the step wSerial, at its start: the code
// before it is that step's opening bracket (kind 2), or only the runs the step kept for undo
// there (its own deletions, kind 0 to kind 1) stand between the cursor and that bracket. A code
// the step wrote and then replaced leaves such a run right behind the opening bracket. Only the
// 512 bytes before the cursor are looked at (beyond them: false). Read raw, in place where the
// text window holds those bytes; the cursor stays.
[[nodiscard]] bool EngInsideStepsPresentRun(WORD wSerial);

// ---- Writing brackets ------------------------------------------------------------------------

// Writes 0xF1, bKind, the current serial (low byte first), 0xF1 before the cursor. An even kind
// adds 1 to both counts of the serial's entry (nothing without one). Then, when the dirty range
// has an extent and bKind has bit 0x02, extends it (EngClampDirtyRange); else sets reformat flag
// 0x08. Throws CQuillmarkException(1), writing nothing, when no room can be made.
void EngWriteBracket(BYTE bKind);
// With the suppress count raised: when EngBracketFollows(bKind, wSerial, exact) finds that very
// bracket after the cursor, passes it (EngPassBracket; in review mode EngBracketFollows did) and
// writes nothing. Otherwise writes the bracket with wSerial as
// EngWriteBracket does (counts of wSerial's entry, dirty range or reformat flag).
void EngWriteBracketChecked(BYTE bKind, WORD wSerial);

// ---- Recognising and stepping over brackets --------------------------------------------------

// 0 when the code after the cursor is the bracket asked for, 1 otherwise. Outside review mode:
// a 5-byte 0xF1 code of that kind and, when fExact, that serial. In review mode the kinds 0 to
// 3 are matched by kind (and serial when fExact); a kind-2 mark matches only when the code
// after it is a review mark 0x56D4, 0x58D4 or 0x59D4, and for 0x58D4 and 0x59D4 only when a
// kind-3 mark of the same serial follows that mark. On a match in review mode the cursor passes
// the bracket, which stays (EngPassBracket): stepping over it with EngStepOverBracket would
// dissolve the very bracket the caller found in place.
[[nodiscard]] int EngBracketFollows(BYTE bKind, WORD wSerial, int fExact);
// Decides on the bracket after the cursor (its kind byte is bKind) and answers kEngBrPairGone,
// kEngBrRemove or kEngBrKeep:
//  1. kind 0xFF: remove.
//  2. mode 0, suppress count 0: when the bracket is directly followed by its partner of the
//     same serial (0-1, 1-0, 2-3, 3-2; 2-3 only when no 0x58D4 or 0x59D4 stands before the
//     cursor), both go and the serial's first count is lowered (EngUndoStepLowerCount): gone.
//  3. kinds 0 and 1: a closing bracket is to be removed. An opening bracket whose run joins the
//     next run of its serial (EngBracketRunJoin mode 0) is kept; one whose run holds no code
//     (mode 1) goes with its partner (gone); otherwise its first count is lowered: remove.
//  4. kinds 2 and 3 outside review mode: a kind 2 whose serial's second count is below the
//     first becomes the open serial (the previous one pushed, the second count raised): keep;
//     a kind 3 takes the previous open serial back from the stack: keep. In review mode a kind
//     2 lowers the first count. Every other case: remove.
[[nodiscard]] int EngBracketAtCursor(int iMode, BYTE bKind);
// The merge test of a run of kept codes that starts with the opening bracket after the cursor.
// Mode 0 joins it with the next run of its serial when only empty pairs of that serial (0 then
// 1) lie between the two: the run's closing bracket, the empty pairs and the next run's opening
// bracket go (the first count lowered for each opening bracket removed), so the next run's
// closing bracket closes the joined run; 1 when joined. Mode 1: 1 when the run holds no code
// (its closing bracket directly follows). 0 otherwise, nothing changed; also for a bracket
// whose closing partner is not found inside the loaded text.
[[nodiscard]] int EngBracketRunJoin(int iMode);
// Steps over what follows the cursor when it is a bracket or a review mark:
//  - a review mark 0x56D4, 0x58D4 or 0x59D4: when the formatter's review-mark test gives 0,
//    the cursor moves over it without formatting (kEngBrKeep); else kEngBrNothing;
//  - a bracket: EngBracketAtCursor(0, kind); kEngBrPairGone: nothing more; kEngBrRemove: its 5
//    bytes are deleted (EngDeleteBytes); kEngBrKeep: markers at its position move behind it,
//    the cursor passes it, and a marker inside it comes to the cursor.
// Answers what was done; kEngBrNothing when fewer than 5 bytes or no such code follows.
int EngStepOverBracket();
// Moves over the 5-byte bracket after the cursor, keeping it: markers at its position and
// inside it end at the cursor's new place, behind it.
void EngPassBracket();
// Direction 1: runs the review layer's bracket check (RefReviewBracketCheck) and, when it gives
// 0, steps back one code (FmtCodeRetreat); answers the check's result. Otherwise steps over
// every following kind-2 or kind-0 bracket of any serial together with the code after it, and
// answers 1 when neither follows any more.
int EngSkipBracketRun(int iDirection);

// ---- Reading the code after or before the cursor ---------------------------------------------

// The kind and serial of the bracket directly after the cursor: TRUE when a 0xF1 code lies
// there whole (loading text as needed).
BOOL EngBracketAfter(BYTE* pbKind, WORD* pwSerial);
// The same for the kEngBracketSize bytes at p, read where they lie.
BOOL EngBracketAt(const BYTE* p, BYTE* pbKind, WORD* pwSerial);
// The same for the bracket directly before the cursor.
BOOL EngBracketBefore(BYTE* pbKind, WORD* pwSerial);
// For a raw walk forward: when a bracket lies after the cursor, *piDepth counts the runs of kept
// (deleted, held for undo) text open there: an opening bracket of a kept run raises it, a closing
// one lowers it (never below 0), other kinds leave it. TRUE when a bracket lay there.
BOOL EngTrackKeptRunAfter(int* piDepth);
// The same for a raw walk backward, which has just stepped back before the bracket: a closing
// bracket of a kept run raises *piDepth, an opening one lowers it (never below 0).
BOOL EngTrackKeptRunBack(int* piDepth);
// When the code before the cursor closes a run of kept (hidden) codes, steps back over the whole
// run to before its opening bracket (FmtCodeRetreat, inner runs of the serial counted) and
// answers 1; else 0, the cursor unmoved. A kept deletion leaves the cursor behind the run it
// made: a walk going backward passes the run this way instead of meeting its codes again.
int EngStepBackOverHiddenRun();
// When the code after the cursor opens a run of kept (hidden) codes, steps over the whole run to
// behind its closing bracket (FmtCodeAdvance, inner runs of the serial counted) and answers 1;
// else 0, the cursor unmoved. A walk going forward passes what a deletion hides this way: the
// insertion point never stands inside it.
int EngStepOverHiddenRun();
