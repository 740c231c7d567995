// codestackfind.h: looking a code word up in the formatter's window of open paired codes.
#pragma once

#include "platform/win/wintypes.h"

// Searches the formatter's window of the newest open codes (g_fmt.codeStack) from the newest
// entry down; subgroup 0xFF in wKey matches every subgroup of its group. 2 with the entry's
// text offset in *pdwValue and its index in *piIndex (either may be null); 1 when absent. The
// older entries that overflowed the window live in the document's list of open codes, which
// EngCodeStackFind searches first (answering 4).
int FmtCodeStackFind(WORD wKey, DWORD* pdwValue, WORD* piIndex);
