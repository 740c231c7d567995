// settingvalue.h: the value in force of a setting, as the data of the code that gives it.
#pragma once

#include "platform/win/wintypes.h"

// The value of setting wCode in force at the cursor, as the data bytes of a code of that word
// that would set it (at most cbOut into pOut): justification (0x05D3) and hyphenation (0x06D3),
// one byte each, left and right margins (0x00D2, 0x01D2, two bytes), line spacing (0x01D3,
// 16.16 in four bytes), and every other setting row of the margin and paragraph groups (0xD2,
// 0xD3: line height, hyphenation zones, leading, first-line indent, margin adjustments, ...) as
// its fields lie in the code's data. The count written; 0 for any other code or when cbOut is too
// small.
UINT FmtValueInForce(WORD wCode, BYTE* pOut, UINT cbOut);
// Whether a restore copy (kind 6) of wCode carries the value it gives back (FmtValueInForce keeps
// a value for the word): such a copy holds without its opening on the open-code stack.
[[nodiscard]] bool FmtRestoresByValue(WORD wCode);
