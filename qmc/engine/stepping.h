// stepping.h: walks over the codes of the current text: past skip codes, fast runs of plain
// characters, to the line end and to a text offset, the short steps that end an edit, and the
// questions whether a document or the text before the cursor holds only codes.
#pragma once

#include "platform/win/wintypes.h"

// ---- Walkers: each answers the code word where it stopped, 0 at the end or top (at-end flag) --

// While the code after the cursor is a skip code, FmtCodeAdvance; the first other code.
WORD EngSkipForwardWhile();
// As EngSkipForwardWhile, but it also stops at a break code (0xAE-0xD0, skip breaks included).
WORD EngSkipForwardToBreak();
// While the code before the cursor is a skip code, FmtCodeRetreat; the first other code before
// the cursor.
WORD EngSkipBackWhile();

// ---- Fast character runs ----------------------------------------------------------------------

// Moves the plain bytes before the gap back across it (storing their table entries), lowering
// the running character count by one each, and sets formatting flag 0x04; 0. Nothing (1) with
// suppress bit 0x0200, with the fast-path-off switch, with no byte before the gap, or when the
// byte before the gap is not plain.
int EngSkipBackChars();
// Carries plain bytes forward across the gap, adding their widths to the running width; stops
// before a byte that is not plain, before a soft space when the line has no space yet and its
// room is down to the minimum or the hyphenation zone says so, and before a byte once the
// width exceeds the right limit. 1 when nothing moved (also with a suppress bit of 0x03DE, no
// byte after the gap, both attribute bits 0xC0, the fast-path-off switch, or per-code work
// pending on a line not being justified); else updates widths and counts and answers 0.
int FmtAdvanceCharRun();

// ---- Line and offset walkers ---------------------------------------------------------------------

// Moves forward with formatting to the end of the cursor's line: 1 at the end of the text, 2
// at a break that ends no page, 4 at one that ends a page; a page-list change on the way moves
// the answer one step up (1 to 2, 2 to 4). At a code other than a break, with formatting flag
// 0x02 set, it goes back to the line start, consuming the flag, and stops (2) unless that
// start follows a page end.
int EngForwardToLineEnd();
// EngForwardToLineEnd's answer at the end of the text.
inline constexpr int kEngLineEndAtTextEnd = 1;
// Walks line ends until one ends with an answer other than 2 (once with the line-walk stop
// option): 1 at the end of the text; else runs the page and line hooks when the line-walk hook
// option is on, clears the direction bit, and answers 4.
int FmtAdvanceLine();
// FmtAdvanceLine until the line counter passes its value at the call: 1 at the end of the text,
// else runs the line-count hook (unless the line starts a page) and answers 4.
int FmtAdvanceLines();
// a >= 0: back with formatting until the text offset is at most a; a < 0: forward until the
// distance to the end is at most -a. 0 when the text ended (or the top came) first, else 1.
int FmtMoveToOffset(LONG a);

// ---- After-edit steps (run by EngFinishEdit in this order) ------------------------------------

int EngAfterEditSkipMerge();
// With edit option 0x80: over skip codes, keep breaks and 0x00D0 to a mark code, over it, then
// EngDirtyClear: 1; else back to where it started: 0. The proofing hold is raised meanwhile.
int EngAfterEditSkipMarked();
int EngAfterEditSkipEmpty();
// With second edit option 0x80: forward over skip codes; stays there (1) when 0x04E2 or 0x05E2
// was passed, else goes back (0).
int EngAfterEditSkipSpecial();
// While the document state word is at least 0x10000000 and the column state's low four bits
// are 0, steps back (direction bit set) or forward: 1 when the text ended, 0 when the condition
// stopped holding.
int EngAfterEditWalkOut();

// ---- Questions about the whole text -------------------------------------------------------------

// 1 when the document holds only codes: forward from the cursor skip codes and mark codes with
// their regions, backward from the end skip codes, closing 0xDD codes whose region opens with a
// mark code, and 0x11D1; 1 at once when the document's text was released. The cursor returns.
int EngDocIsBlank();
// 1 when only skip codes, keep breaks, 0x17D4 and whole page-break pairs (0x3CD4 ... 0x3DD4)
// stand before the cursor; 0 at the first other code. The cursor ends where it started.
int EngOnlyCodesBefore();
// Steps back over the code before the cursor, and on over a run of 0xF1 brackets until the run
// is closed, adding the bytes to *pcb; stops at the top.
void EngSkipHiddenCodes(LONG* pcb);
// With load-state bit 0x02: steps over the leading skip codes and stays before a 0x08E2 found
// among them; otherwise returns to where it started.
void EngSkipLeadingCodes();
// While formatting is active and the code after the skip codes is no mark code: the negation
// of the formatter's line-start test; else 0.
int EngAtLineStartHook();
