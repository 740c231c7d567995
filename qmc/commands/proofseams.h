// proofseams.h: the editing layer's part in the writing tools and the character scans: the
// line redraw after a pending pair went, the case step of a folded character, the stop test of
// the text copy and the auto-correction of typed words.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct EDTPROOFSEAMS {
    WORD wCopyStop;            // EdtCopyStopsAt answers yes for this code word (0: for none)
    BOOL fAutoCorrect;         // the auto-correction option is on
    WCHAR16 achCorrected[4];   // the characters last handed to EdtAutoCorrect
    LONG lWordStep;            // codes EdtProofWordStep moves over (negative: back)
    int iRunStart;             // EdtProofRunStart's answer
};
extern EDTPROOFSEAMS g_edtProofSeams;

// SEAM: steps the cursor over the character whose case a word scan folded (forward when
// fForward); the stand-in records the call and steps over the code.
void EdtCaseStep(BOOL fForward);
// SEAM: whether the text copy stops at the code; the stand-in answers for the code word a test
// set.
[[nodiscard]] BOOL EdtCopyStopsAt(WORD wCode);
// SEAM: the editing layer's word step of a proofing run (step kind 2); the stand-in records the
// call and moves the cursor over lWordStep whole codes.
void EdtProofWordStep();
// SEAM: lets a proofing run start for a request; non-zero refuses it. The stand-in records the
// request and answers iRunStart.
int EdtProofRunStart(WORD wRequest);
// SEAM: whether the auto-correction of typed words is on.
[[nodiscard]] BOOL EdtAutoCorrectOn();
// SEAM: corrects the word just typed from the four characters before the cursor (oldest
// first); the stand-in records the call and keeps the characters.
void EdtAutoCorrect(const WCHAR16 ach[4]);
