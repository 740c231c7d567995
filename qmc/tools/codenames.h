// codenames.h: the display names of document codes.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The display name of a code as 16-bit text on the engine heap, in square brackets
// when bBracketed; null when memory runs out.
LPWSTR16 FndCodeNameText(UINT uCode, BOOL bBracketed);
