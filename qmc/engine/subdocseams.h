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
