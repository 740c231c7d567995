// codehook.h: the SGML model's hook for the codes of kinds 6 and 7 that the cursor passes.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the document model keeps its element state in step with the codes of kinds 6 and 7 the
// cursor passes forwards; until the model is built the hook records the call and answers 0.
int SgmCodeKindHook(WORD wCode, BYTE bFlags);
