// codetests.h: the code tests that typing, the typeover step, the cursor moves and the outline
// commands share. Each takes a code word: lead byte low, subgroup high.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// The variable-length code after the cursor as the editing commands read it.
struct EDTVARVIEW {
    WORD wCode;                // lead byte low, subgroup high
    const BYTE* pData;         // the data, behind the flags, the packet list and the data-size word
    UINT cbData;               // the data-size word's count, checked against the code
    const BYTE* pEnd;          // where the code's trailing size word starts (end of its saved area)
};
// Reads the code after the cursor: FALSE at the end, for a code that is not variable-length or
// whose data-size word claims more than the code holds.
[[nodiscard]] BOOL EdtVarCodeAfter(EDTVARVIEW* pView);

// A tab: an alignment code of group 0xE0 whose subgroup has bit 0x10 or 0x20; with fTabsOnly
// the indents (subgroups 0x30 to 0x3F) are not tabs.
[[nodiscard]] BOOL EdtIsTabCode(WORD wCode, BOOL fTabsOnly);
// Only the back tab, the code word 0x00E0.
[[nodiscard]] BOOL EdtIsBackTabCode(WORD wCode);
// Whether a typed character ch (0 from the typeover blanking) may replace the code after the
// insertion point in typeover mode: never inside a hidden run; always a character; a tab when its
// subgroup has 0x04 or 0x08, or when the stop it aligns to lies before the running position plus
// a space and the character; a break that is not hard; the text codes 0x80, 0x81, 0x83, 0x84,
// 0x85 and 0xF0. The tab's measure is read from the code after the cursor.
[[nodiscard]] BOOL EdtCodeReplaceable(WORD wCode, WCHAR16 ch);
