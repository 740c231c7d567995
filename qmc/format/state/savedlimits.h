// savedlimits.h: the line limits a code of the limit-changing family saves in a slot behind its
// fixed part, and the step back over such a code, which puts those limits back in force.
#pragma once

#include "platform/win/wintypes.h"

// The fixed part's size behind a code's data, by subtype: 17 with bit 0x02, else 8 with any of
// bits 0xC0, else 2.
[[nodiscard]] WORD FmtLimitsFixedPart(BYTE bSubtype);

// The saved-limits slot of the code ending at pCodeEnd (its start plus the total size at its
// offset 2) whose data part ends at pDataEnd: *ppSlot = pDataEnd + the fixed part of bSubtype,
// stored in any case. Answers the low 16 bits of pCodeEnd - slot - 3, which is 0 exactly when the
// code carries no slot. A slot whose four words would reach into the code's closing bytes (a
// damaged code) also answers 0.
[[nodiscard]] WORD FmtSavedLimitsSlot(const BYTE* pDataEnd, BYTE bSubtype, const BYTE* pCodeEnd, const BYTE** ppSlot);

// Steps back over the code at pCode (subtype bSubtype, data at pData with its 16-bit size just
// before it): with a limits mode in force (marginChangeKind not 0) and a subtype of 0x30 to 0x3F
// the base limits (the page margins, mode 0) come back first; then, when the code has a slot, its
// four words (left, right, left companion, right companion) go to the limit setter
// (FmtSetLineEdges: the left pair always, the right pair and mode 2 when the right differs from
// the page's right margin, else mode 1). Then the alignment byte is cleared, the limits
// recomputed (FmtUpdateLineLimits), the moved-raw bit 0x04 of the step flags set and the line's
// code count lowered by one (not below 0), with or without a slot.
void FmtRetreatLimitsCode(const BYTE* pCode, BYTE bSubtype, const BYTE* pData);
