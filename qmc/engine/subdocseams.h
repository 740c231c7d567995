// subdocseams.h: the nesting of sub-document levels that the cursor is in, and leaving one level,
// until the sub-document work lands.
#pragma once

#include "platform/win/wintypes.h"

// One level of nesting: the sub-document's kind (as the context kind) and the number of its entry
// in its parent's sub-document list.
struct ENGSUBDOCLEVEL {
    WORD wKind;
    WORD wEntry;
};
inline constexpr int kEngSubDocMaxLevels = 8;
// The levels still open above the document's own text, outermost first (test control of the
// stand-ins).
struct ENGSUBDOCCHAIN {
    int cLevels;
    ENGSUBDOCLEVEL aLevels[kEngSubDocMaxLevels];
};
extern ENGSUBDOCCHAIN g_engSubDocChain;

// The kind of the innermost open level; 0 when the cursor is in the document's own text.
[[nodiscard]] WORD EngSubDocInnermostKind();
// Leaves the innermost level for its parent and answers the entry number of the level left;
// 0 when no level is open.
WORD EngLeaveSubDocLevel();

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
