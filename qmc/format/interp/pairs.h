// pairs.h: keeping the closing copy of a paired code in step with its opening copy.
#pragma once

#include "platform/win/wintypes.h"

// Gives a code the packet id wId in its second data word (cbData bytes at pData): when it held
// another id, the old packet is deleted, the new one's use count raised, and the answer is 1;
// with the same id, or data too short to hold the word, 0.
int FmtSwapCodePacket(WORD wId, BYTE* pData, UINT cbData);
