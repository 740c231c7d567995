// groupseams.h: the layout step of the alignment codes of group 0xE0 (tab, indent, centre, flush
// right) that the formatter's group-code row calls.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: lays out the alignment code (subgroup bSubgroup) after the cursor and answers its
// continuation action; the stand-in records the subgroup and answers 0 (move over the code).
int FmtLayoutAlignmentCode(int replay, BYTE* pFlags, BYTE bSubgroup, BYTE* pData);
