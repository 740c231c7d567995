// rangedelete.h: the larger deletions that the editing commands run: the Delete key, the
// editing step that deletes the code after the cursor with paired codes and page-text regions
// taken into account, the deletion between two position markers and of the selection, and two
// small requests of the formatter.
//
// The characters next to a range (EngDeleteBetweenMarks): A is the character after the second
// marker and B the one before it, C the character before the first marker and E the one after
// it; F and D are the classes of A and C (EngCharCallback), 0 when there is no character.
#pragma once

#include "platform/win/wintypes.h"

// Bit of ENGSTATE::bDeleteMode: the mode bit S that EngSetReformatFlag and EngSetReformatGrouped
// set before they run EngDeleteStep, which clears it again.
inline constexpr BYTE kEngDeleteModeS = 0x01;

// Options of EngDeleteBetweenMarks and EngDeleteSelection.
enum : WORD {
    kEngRangeNoRecord = 0x01,     // no grouping in the undo stream: no recorder raise, no pair
                                  // table, no pending step
    kEngRangeKeepStep = 0x08,     // the undo step stays open
    kEngRangeJoin = 0x10,         // join the paragraphs after a hard return
    kEngRangeWordSpace = 0x20,    // word-space clean-up at the edges
    kEngRangeKeepFormat = 0x40,   // delete through the formatting-preserving step
    kEngRangeHardReturn = 0x80,   // record a hard return (0xCC) after the range; keeps the step open
};
// Answers of EngDeleteBetweenMarks and EngDeleteSelection.
enum : int {
    kEngRangeDone = 0,
    kEngRangeNoMemory = 1,        // the pair table could not be made: no text changed
};
// EngDeleteRunAndCode's and EngDeleteRequestDone's answer.
inline constexpr int kEngDeleteRequestAnswer = 0x20;

// The Delete key: deletes the code after the cursor and answers its word, 0 when nothing was
// deleted. A member of a paired region (a variable-length code of kind 2 or 3) hands the whole
// region to the formatter (FmtDeletePairedRegion): 0 when that answers non-zero, else the word.
// With the mode bit S set a table break is refused (0; a row break whose break kinds meet 0x0A
// is first stepped over with EngDeleteStepAndCheck). Otherwise EngDeleteCodeChecked; after
// 0x00D7 in a document with notes, or 0x09D8, the formatter backs up to the balanced-column
// start and the redraw request becomes 0x04 (keeping 0x80). In a table the table packet is
// made sure of.
WORD EngDeleteForward();
// EngDeleteForward with the recorder state raised; the silent form with the silent counter
// raised as well.
WORD EngDeleteForwardNested();
WORD EngDeleteForwardSilent();
// The editing step on the code after the cursor: paired codes (EngCodeKindAt answers 1) go to
// EngDeletePairedCode (answer 0 when that answers non-zero, else the word); with S set 0x16D1
// and 0x17D1 remove their 0x15D1 codes and answer 0x15D1, 0x2AD4 goes to
// EngDeleteForwardNested; every other code to EngDeleteForward. S and the recorder's grouping
// bit are clear afterwards in every case, and the reformat range covers the cursor.
WORD EngDeleteStep();
// A formatter request: the codes back to the previous break go (FmtDeleteBackToBreak), then the
// code after the cursor (EngDeleteCodeSilent); ends as EngDeleteRequestDone.
int EngDeleteRunAndCode();
// Raises request bit 0x02 of the formatter, finishes the request (FmtRequestFinish); 0x20.
int EngDeleteRequestDone();
// Deletes code by code (EngDeleteCodeSilentNested) from the marker nearer the top to the other
// one, or to the end of the text; a bracket met on the way is stepped over (EngStepOverBracket,
// bracket-step bit 0x02 raised for the call), and 0x44D4 and 0x2AD4 tell the table layer first.
// The cursor ends at the later marker's position.
void EngDeleteToMark(BYTE hFirst, BYTE hSecond);
// Deletes everything between the two markers (in either order) with the options above. Answers
// kEngRangeDone, or kEngRangeNoMemory when the pair table could not be made (then no text has
// changed, the counters are put back and the range-deleted flag stays clear).
[[nodiscard]] int EngDeleteBetweenMarks(WORD wOptions, BYTE hFirst, BYTE hSecond);
// Deletes the selection between the insertion marker and the selection anchor
// (EngDeleteBetweenMarks with the options), clears the selection state and marks the whole
// document for re-proofing. Passes EngDeleteBetweenMarks' answer on; on failure the selection
// stays.
[[nodiscard]] int EngDeleteSelection(WORD wOptions);
