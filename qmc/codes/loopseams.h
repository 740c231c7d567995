// loopseams.h: the pending hypertext jump, as the idle jobs call it, until the codes work lands.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct CODLOOPSEAMS {
    BOOL fJumpPending;          // a hypertext or bookmark jump is recorded
};
extern CODLOOPSEAMS g_codLoopSeams;

void CodRunPendingJump();
