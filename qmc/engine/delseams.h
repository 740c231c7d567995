// delseams.h: engine routines of later work that code deletion calls: closing the sub-document
// a deleted code keyed, and the writing-tools edit marking.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: closes the open sub-document whose packet is wKey, when one is open; the full routine
// leaves and releases it. The stand-in records the key.
void EngCloseSubDocByKey(WORD wKey);
// SEAM: marks the word of the edit for proofing; with no writing tool active the full routine
// does nothing and answers 0, which the stand-in does, recording its call.
int EngProofMarkEdit();
