// codestack.h: the formatter's stack of open paired codes (the open highlight and its kin):
// the newest entries, each a code word and the text offset of the code.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kFmtCodeStackMax = 20;
// The entry of the open highlight: the highlight-on code 0xFB.
inline constexpr WORD kFmtStackHighlight = 0xFB;

struct FMTCODEENTRY {
    WORD wCode;
    DWORD dwOffset;            // text offset of the opening code
};
struct FMTCODESTACK {
    FMTCODEENTRY aEntries[kFmtCodeStackMax];   // oldest first
    UINT cEntries;
};

// Pushes wCode at dwOffset: 0. A full window first gives its oldest entry to the document's
// stack of open codes (EngCodeStackOverflow); -1 with nothing changed when that stack cannot
// grow.
int FmtCodeStackPush(WORD wCode, DWORD dwOffset);
// Removes the newest entry of wCode, closing the gap; an entry the window gave up is removed
// from the document's stack (EngCodeStackDrop). 0, or -1 when none is held.
int FmtCodeStackRemove(WORD wCode);
