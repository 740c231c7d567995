// seams.h: stand-ins for the proofing and find tools' state whose own work is not built yet.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct PRFSEAMS {
    BOOL fComponent;           // the proofing component is present
    DWORD dwToolStates;        // bit n set: tool state n is available (states 1, 2, 4; 31 for 255)
    BOOL fFindText;            // a find text is set
    BOOL fFindCode;            // a find code is set
    BOOL fFindCodes;           // the find-codes flag
    DWORD dwPendingWork;       // the proofing state's pending-work word
};
extern PRFSEAMS g_prfSeams;

[[nodiscard]] BOOL PrfComponentPresent();
// Whether the proofing tool state is available (1 spelling as you go, 2 grammar, 4 the
// component's own tool, 255 the next-error and off commands).
[[nodiscard]] BOOL PrfToolState(int nState);
// Whether something to find is set: a text, a code or the find-codes flag.
[[nodiscard]] BOOL PrfFindIsSet();
// SEAM: whether the proofing state has work pending; answers g_prfSeams.dwPendingWork != 0.
// The proofing object keeps the word with its hold record.
[[nodiscard]] BOOL PrfHasPendingWork();
// SEAM: marks as-you-go proofing needed (1) or not needed (0) for the current document;
// records the value. The proofing object will keep the mark with the document.
void PrfSetAsYouGoNeeded(int nNeeded);
// SEAM: the proofing state forgets that its document adapter was made for the current
// document; records the call. The proofing state will clear its adapter-made field.
void PrfClearAdapterMade();
// SEAM: the proofing state forgets the words skipped in the current document; records the call.
// The proofing state will clear its word-skipped field.
void PrfClearWordSkipped();
