// availseam.h: the availability test that the dispatcher and the executor ask, until the
// availability work publishes its own.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct CMDENTRY;

// 1 when the token's command is available now, else 0.
[[nodiscard]] int TokCheckAvailable(CQMToken* pToken);
// The availability mask of a product command against the current document (the executor's own
// part of the test): 1 available, 0 not.
[[nodiscard]] int TokProductAvailable(CQMToken* pToken, const CMDENTRY& entry);

// Test control of the stand-ins: the numbers they refuse (0 ends the list).
extern WORD g_awAvailSeamRefused[8];
