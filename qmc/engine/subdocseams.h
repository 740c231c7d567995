// subdocseams.h: the engine's sub-document words that the window's sub-document switch reads and
// sets, until the sub-document display work lands.
#pragma once

#include "platform/win/wintypes.h"

// The engine's sub-document words that the window's sub-document switch reads and sets.
// SEAM: they join the engine state with the sub-document work; tests set them.
struct ENGSUBDOCSTATE {
    WORD wState;               // 2: the window already shows the current sub-document's state
    BYTE bOptions;             // bit 0x02 passed to the box entry; bit 0x04 the find's switch option
    BYTE bBits;                // bits 0x03: a sub-document is edited with its own status line
    BOOL fSwitching;           // set while the window's sub-document state is being switched
    BOOL fShowPositionPending; // a request to show the current position waits
};
extern ENGSUBDOCSTATE g_engSubDocState;
