// prooftext.h: the text of a proofing run: the text of one proofing step converted into the
// run's buffer.
#pragma once

#include "tools/proofrunrec.h"

// Step kind of the shared step routine that reads from the cursor to the end of the text.
inline constexpr WORD kProofStepToEnd = 25;

// Converts the text of one proofing step of wKind into pBuffer (cSize units of the run's
// converter) and answers the units written. The step runs from the cursor placed by
// EngProofGotoWord to the end placed by EngProofGotoStepEnd (kind 25: from the cursor to the end
// of the text). The converter's results: 0 and 3 add the units written, 5 and 9 go on, 6 starts
// the count again, 8 with flags bit 0x01 leaves the paired region (not past the step's end) and
// starts again, 10 walks over the 0x11D4 regions and starts again, going on only while the
// step's end is not before the cursor; 1, 2, 4, 7 and any other finish. Reading stops once the
// reader is at or past the step's end. A last result 1 outside kind 25 gives 0 units. The run's
// marker ends at the reader's offset; the cursor ends at the step's start; the count is stored in
// the run. 0 for a run without a converter.
UINT EngProofFillBuffer(PRFRUN* pRun, void* pBuffer, UINT cSize, WORD wKind);
// EngProofFillBuffer with step kind 25.
UINT EngProofStep25(PRFRUN* pRun, void* pData, UINT cValue);
// Converts the text around the cursor into pBuffer (cSize units) for a check as the user types
// and answers the units written. It reads from two words before the word at the cursor to two
// words on (over the word's end and the next word), giving in *piWordLength the units from the
// start of the word at the cursor and in *piTailLength those from the cursor (both -1 until
// known, 0 when the cursor's position never came into the buffer). A busy run with tools not
// active gets a kind 3 code for them first. The converter's results: 0 and 3 add the units
// written, 5 goes on, 6 adds them and finishes once the cursor's position is known (else starts
// again), 8 with flags bit 0x01 leaves the paired region (finishing once the cursor's position
// is known), 9 (busy runs) takes the serial of a kind 0 code, replaces a kind 2 code of a new
// serial by a kind 0 code carrying it, and closes the stretch at a kind 2 code of the same serial
// or a kind 3 code; 10 (busy runs, the cursor's position not known) brackets the 0x11D4 regions
// with a kind 2 and a kind 3 code; 1, 2, 4, 7 and any other finish. A last result 1 drops the
// tail. The cursor ends at the start of the word; the run keeps the word length. 0 for a run
// without a converter.
UINT EngProofFillContext(PRFRUN* pRun, void* pBuffer, UINT cSize, int* piWordLength, int* piTailLength);
