// toolpair.h: the writing tools' pending pair of state codes, as the range deletion meets it.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: removes the pending writing-tools pair of 0x5FD4 state codes at the cursor (iMode 0)
// and answers 0. The writing-tools work removes the pair and clears the pending flag; with no
// tool active and no pair pending, as here, nothing is done.
int EngRemoveCode5FD4Pair(int iMode);
