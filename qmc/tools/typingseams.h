// typingseams.h: stand-ins for the proofing tools' part in typing: the word-end test, the typed
// word's processing, the pending automatic correction and the shared request block through which
// the formatter asks the proofing component for word bounds and the ordinal check.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"
#include "tools/prfrequest.h"

// What the stand-ins answer from; tests set it.
struct PRFTYPINGSEAMS {
    BOOL fWordEndTest;         // the proofing state asks for the word-end test of typed characters
    BOOL fCorrectionPending;   // an automatic correction is pending
    BOOL fCaseRefused;         // the proofing state refuses the case test
    PRFREQUESTPROC pfnRequest; // the component's request callback; null when none is loaded
    BOOL fWordEnd;             // the correction flags' word-end bit: the last typed character ended a word
};
extern PRFTYPINGSEAMS g_prfTypingSeams;

// SEAM: whether the proofing state asks typed characters to be tested against the word-end
// characters; answers g_prfTypingSeams.fWordEndTest.
[[nodiscard]] BOOL PrfWordEndTestWanted();
// SEAM: whether ch ends a word (the proofing tools' word-end characters); the stand-in answers
// for blanks and the common punctuation.
[[nodiscard]] BOOL PrfIsWordEndChar(WCHAR16 ch);
// SEAM: sets or clears the word-end bit of the correction flags (g_prfTypingSeams.fWordEnd),
// which the corrections read to know that a word was just ended.
void PrfSetWordEnd(BOOL fWordEnd);
// SEAM: processes the word just typed (kind 1 a space or soft hyphen, 3 a hard return, 4 the
// typed key that inserts 0xC7): the proofing tools will run the corrections and as-you-go
// checks; records the kind.
void PrfProcessTypedWord(int nKind);
// SEAM: runs the pending automatic correction when there is one; TRUE when it ran. Records the
// call and clears g_prfTypingSeams.fCorrectionPending.
BOOL PrfRunPendingCorrection();
// SEAM: whether the proofing state refuses the case test of a word (g_prfTypingSeams).
[[nodiscard]] BOOL PrfCaseTestRefused();
// SEAM: the proofing component's request callback, null when no component is loaded.
[[nodiscard]] PRFREQUESTPROC PrfRequestCallback();
// SEAM: checks the word at the insertion point again after the as-you-type processing changed
// the text; records its call.
void PrfRecheckWordHere();
// SEAM: the VuvuvIvovevo replacement of the word before the insertion point that request 56
// found; the proofing tools will replace it from their word list. Records its call.
void PrfVuvuvIvovevoReplace();
