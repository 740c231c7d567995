// loopseams.h: the pending hypertext jump and the reveal-codes caret, as the idle jobs call
// them, until the codes work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct CODLOOPSEAMS {
    BOOL fJumpPending;          // a hypertext or bookmark jump is recorded
    BOOL fRevealCaret;          // the reveal-codes window needs a caret update
};
extern CODLOOPSEAMS g_codLoopSeams;

void CodRunPendingJump();
void CodUpdateRevealCaret();
