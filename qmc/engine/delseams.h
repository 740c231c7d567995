// delseams.h: engine routines of later work that code deletion calls: closing the sub-document
// a deleted code keyed.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: closes the open sub-document whose packet is wKey, when one is open; the full routine
// leaves and releases it. The stand-in records the key.
void EngCloseSubDocByKey(WORD wKey);
