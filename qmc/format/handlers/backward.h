// backward.h: the backward entries of the code handlers of this directory, by code word, for
// the backward restore's handler rows.
#pragma once

#include "platform/win/wintypes.h"

// Runs the backward entry of the code wCode when a handler of this directory has one: true with
// the restore's result kind (0) in *piKind; false for any other code.
bool FmtHandlerBack(WORD wCode, BYTE* pFlags, BYTE* pData, int* piKind);
