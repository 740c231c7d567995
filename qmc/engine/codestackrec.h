// codestackrec.h: the record of the formatter's stack of open paired codes (FMTSTATE::codeStack):
// a window of the newest entries, each a code word and the text offset of the code. Its routines
// are the formatter's (format/state/codestack.h).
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
