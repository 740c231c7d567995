// reformat.h: reformat and redisplay requests: what an edit records instead of reformatting at
// once (formatting flags, the dirty range, the update request, undo batches, refresh holds),
// the routines that honour them at the cursor, and EngFinishEdit, which ends every edit.
#pragma once

#include "engine/engstate.h"
#include "platform/win/wintypes.h"

// Bits of DOCSTATE::bFmtFlags beside kEngFmtMovedRaw (0x04) and kEngFmtReformat (0x08).
// 0x01: the line at the cursor changed (cleared by EngReformatLine); 0x02: line walks go back
// to the line start at the next code.
inline constexpr BYTE kEngFmtLineChanged = 0x01;
inline constexpr BYTE kEngFmtToLineStart = 0x02;
// Bits of ENGSTATE::bUpdateRequest and of the change-notice byte (the undo change word's high
// byte).
inline constexpr BYTE kEngUpdatePending = 0x01;
inline constexpr WORD kEngChangeViews = 0x0200;
// Bits of the edit option bytes.
enum : BYTE {
    kEngEditConfirmCodeDelete = 0x02,   // deleting a code asks first ("Confirm on Code Deletion")
    kEngEditWalkHardBreak = 0x10,   // EngFinishEdit first walks forward to a hard break
    kEngEditSkipMarked = 0x80,      // EngAfterEditSkipMarked runs
    kEngEditHoldMask = 0x84,        // the formatter holds: EngClampDirtyRange closes the range
    kEngEdit2SkipSpecial = 0x80,    // (second byte) EngAfterEditSkipSpecial runs
    kEngEdit2WalkOption = 0x01,     // (second byte; 0x100 of the option word) EngWalkWhileOption walks
};
// Results of EngBackToLineStart.
enum : int {
    kEngLineAtTop = 1,
    kEngLineAfterBreak = 2,
    kEngLineAfterPageEnd = 4,
};

// Records that the text from n - 1 bytes after the cursor needs reformatting. With q = cursor
// distance - n + 1: flag 0x08 set, or q at most the dirty start, restarts the range at q with
// extent 0; q beyond start + extent with extent 0 restarts it at q; otherwise the extent
// becomes q - start. When flag 0x08 was set it also records where reformatting starts for the
// formatter, clears the flag and, unless formatting is suspended, has the formatter store the
// line's differences. Answers q.
DWORD EngMarkDirty(LONG n);
// Sets flag 0x08 and answers EngMarkDirty(0): the range becomes the point at the cursor.
DWORD EngMarkDirtyHere();
// Nothing (0) while flag 0x08 is set. Nothing (the dirty start) while the cursor distance c
// lies below start + extent. Otherwise sets flag 0x08 when an edit option bit of 0x84 is set or
// the page-list index has reached the page where reformatting starts; else, when the start is
// below c + 1, the extent becomes c - start + 1. Answers the dirty start.
DWORD EngClampDirtyRange();
// Sets flag 0x08 and moves to marker h with formatting (EngMarkGoto).
void EngMarkGotoReformat(BYTE h);

// Re-establishes the formatting at the cursor after raw moves; nothing while flag 0x04 is clear.
// Covers the cursor first when flag 0x08 is set; then, with the direction bit kept, the engine's
// proofing hold raised, the selection-keep byte cleared and the reformat depth raised, puts a
// placeholder 0x00 after the cursor, goes back to the line start and returns, and deletes a
// 0x00 found after the cursor. Refreshes the reveal-codes display when it is shown; clears flag
// 0x01.
void EngReformatLine();
// Measures the current line again after the formatter closed its reformat range: the running
// state is marked stale and EngReformatLine goes back to the line start and formats forward to
// the cursor again.
void EngRemeasureLine();
// Moves back to the start of the cursor's line: 1 at the top of the text (line-start bit 0x02
// cleared, 0x04 set); after a break 4 when it ends a page (bit 0x04 set), else 2 (bit 0x04
// cleared), with bit 0x02 set when it is no hard break. An empty code 0x00 is stepped over
// like any code that is no break. Then resets the line state, clears flag 0x04 and covers the
// cursor.
int EngBackToLineStart();
// Goes to the top of the text: first to the line start when flag 0x08 is set; in a sub-document
// or a special editing state by stepping back; otherwise clears the after-top display bit and
// commits the text before the cursor (EngTextCommitAll). Then EngBackToLineStart, its answer.
int EngGotoTop();
// No attribute counted on in the document: the counts, the second counts and the mask cleared,
// as at the top of its text.
void EngClearAttributeCounts(DOCSTATE& d);
// No highlight open in the document: its open flag and colour cleared and the highlight's entry
// taken off the formatter's stack of open paired codes, as at the top of its text.
void EngCloseOpenHighlight(DOCSTATE& d);

// Raises the update batch count and answers its previous value; the outermost begin sets the
// update request and closes the pending undo step.
WORD EngBatchBegin();
// Above 1 only lowers the count; otherwise (1, or 0 for an end without a begin) sets it to 0,
// sets the update request and closes the pending undo step. Answers 0.
int EngBatchEnd();
// Sets the views-changed notice and the update request; answers 1.
int EngRequestRedisplay();
// Lowers the refresh hold count (a release at 0 leaves it 0); when it is 0, refreshes at the
// engine's saved insertion marker with the refresh depth raised, and returns the cursor.
void EngRefreshHoldRelease();
// Sets the hold count to 0 and refreshes at once as the release does.
void EngRefreshHoldReset();
// The refresh held for the life of the holder and released (EngRefreshHoldRelease) whatever way
// its scope ends.
class CEngRefreshHold {
public:
    CEngRefreshHold() { ++g_eng.cRefreshHold; }
    ~CEngRefreshHold() { EngRefreshHoldRelease(); }
    CEngRefreshHold(const CEngRefreshHold&) = delete;
    CEngRefreshHold& operator=(const CEngRefreshHold&) = delete;
};

// Ends an edit, in this order: the hard-break walk (edit option 0x10), leaving the paired
// region, the four after-edit steps, EngSkipLeadingCodes with the display's and then the
// formatter's after-edit hooks, and EngAfterEditWalkOut.
void EngFinishEdit();
