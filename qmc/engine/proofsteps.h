// proofsteps.h: the engine's steps of a proofing run: closing a stretch at the reader, going to
// the top for the run and stepping back to a marker, removing the pending pairs met.
#pragma once

#include "engine/readers.h"
#include "tools/proofrunrec.h"

// Moves the cursor code by code to the text offset dwTo (or the nearest code edge before it).
void EngProofMoveTo(DWORD dwTo);
// Steps forward while a paired region is open (and the text has not ended).
void EngProofLeavePairs();
// Moves the cursor to the reader's position, steps back one code and clears the reader. When a
// state code follows: the current serial becomes the run's first stored serial, the run's tools
// are trimmed from the code; kinds 2 and 3 add the run's tools to the active mask, kind 4 clears
// the bits left in the code from the pending mask; with fRewrite the proofing layer closes the
// stretch and, when it answers 0, codes are skipped on (EngProofSkipCodes(0)). Else the cursor
// steps forward again. The reader is opened again at the cursor.
void EngProofCloseStretch(PRFRUN* pRun, CODEREADER* r, BOOL fRewrite);
// Sets a proofing run up for a request. The run's tools come from the low two bits of its
// options word when its mask is empty (the busy and no-write flags cleared when that gives
// none); *pfBusy gets the busy flag; cursor modes above 2 become 2, except 4 and 5 (which becomes
// 4). The converter of the run's text kind is made once (16 for a kind without one). While the
// editing state is 16 a request 4 becomes 21; a refusal of the editing layer is answered. When
// every tool of the run is active and none pending the run is done (state its tools, status 9);
// else it is open (status 0): request 8 first undoes the run's line, the state is the run's
// active tools and, for a busy run with tools not active, a kind 3 state code before the cursor
// takes the run's tools or a kind 3 code for the missing tools is written, the cursor after it.
// Then the run copies the word counter and the current serial (both stored serials) and goes to
// the view and the proofing layer: 0.
int EngProofRunBegin(PRFRUN* pRun, WORD wRequest, BYTE* pfBusy, WORD* pwCursorMode);
// Ends a proofing run: deletes the converter EngProofRunBegin made and frees the run's marker,
// leaving neither behind. A run without them is left as it is.
void EngProofRunEnd(PRFRUN* pRun);
// Goes to the top, over a following mark code and any paired region; over a kind 3 state code
// that follows, setting the run's state to its mask and the active mask.
void EngProofGotoTop(PRFRUN* pRun);
// Steps back code by code (at least once) until the cursor is at or before the marker, removing
// without rewrite each pending pair met; returns to the cursor. 1 when a pair was removed.
int EngProofBackToMark(PRFRUN* pRun, BYTE hMark);
// One step of a run into sub-documents: enters the sub-document of the code after the cursor
// (to its top; the run's state its mask and the active mask, the status 9 when no tool is
// missing, else 0 with, for a busy run, a kind 3 code for the missing tools stepped over) and
// answers 0. At a box code 0xDF the first call answers -1 and the second 1 (telling the
// proofing layer the mask when the run's box flag is set and it is busy). Otherwise the cursor
// advances over the code and any open paired region: 1.
int EngProofStepSubDoc(PRFRUN* pRun);
// Moves the cursor to the end of a proofing step of a kind: 1 over codes to the word end (flags
// 0x51); 2 to text and the sentence end; 3 the paragraph end; 5 back to the marker (freed); 8 one
// step of lines; 10 as many steps of lines as the page dialog answers (1 when it was cancelled, 3
// for 0, both without the paired-region step); 26 the line end; 4, 9 and any other kind out of
// the sub-documents and to the end of the document. Then forward while a paired region is open:
// 0.
int EngProofGotoStepEnd(PRFRUN* pRun, WORD wKind, BYTE hMark);
// In cursor mode 1 skips codes forward (flags 0x51) and answers 1 when a word character follows;
// else steps out of any open paired region, skips again and answers whether a word character
// follows. Other cursor modes go to the end of the step of that kind (answering 0).
int EngProofStepLine(PRFRUN* pRun);
// The word step of cursor mode 1: EngProofStepLine's step by word, whatever the run's mode.
int EngProofWordForward();
// Undoes a run's line: in cursor mode 1 skips codes back (0x50) and, unless a word character is
// before the cursor, steps back out of any paired region and skips with flags 0; then over a
// following mark code, a following kind 3 state code and any paired region. Other cursor modes
// position by EngProofGotoWord with the mode as the step kind.
void EngProofUndoLine(PRFRUN* pRun);
// The backward word step of cursor mode 1: EngProofUndoLine's step by word.
void EngProofWordBack();
// Positions the cursor for the run by a step kind: 1 back over codes to the word start (flags
// 0x50) and the edit state reset; 2 the editing layer's word step, undone when it went forward;
// 3 back over breaks; 4 out of sub-documents to their anchors (the run's sub-document flag
// raised), then the top; 5 the marker; 8 and 10 the start of the balanced-column area; 9 the
// run's own cursor mode; 26 the line start; any other kind the top. Then over a following mark
// code and any paired region, and over a kind 3 state code that follows (the run's state its
// mask and the active mask).
void EngProofGotoWord(PRFRUN* pRun, WORD wKind, BYTE hMark);
