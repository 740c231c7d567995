// pairregion.h: the depth of the paired regions (codes of kinds 2 and 3: an even subgroup opens,
// the next odd one closes) that enclose the cursor, kept by the formatter's steps through the
// kind hooks, and leaving such a region.
#pragma once

#include "platform/win/wintypes.h"

// A code passed forwards: an odd subgroup (a closing member) lowers the depth, never below 0;
// an even one clears the direction bit, sets kEngPairEntered when the depth was 0 and raises it.
void EngPairDepthStep(BYTE bSubgroup);
// A code passed backwards: an odd subgroup (a closing member met from behind) sets the
// direction bit and raises the depth; an even one lowers it, never below 0.
void EngPairDepthStepBack(BYTE bSubgroup);

// Called by the forward step for a variable-length code of non-zero kind (low three bits of
// bFlags): kinds 6 and 7 go to the SGML model's hook (answer 0); a code of kind 0 to 2 that the
// pair-matching test claims answers 1; otherwise kinds 2 and 3 step the depth; answer 0.
int EngCodeKindHook(WORD wCode, BYTE bFlags);
// Called by the backward step, with the code now after the cursor: kinds 6 and 7 answer
// EngKindSixSevenBack; kinds 0 to 2 are offered to the pair-matching test, whose answer is not
// used; kinds 2 and 3 then step the depth backwards; answer 0.
int EngCodeKindHookBack(WORD wCode, BYTE bFlags);
// Kind 6: the formatter's kind-6 hook with the 32-bit value in the last four data bytes of the
// code after the cursor; kind 7: its kind-7 hook. The hook's answer; 0 for other kinds or when
// the code cannot be read.
LONG EngKindSixSevenBack(WORD wCode, BYTE bKind);

// While the paired-region depth is above 0, steps with the formatter's code retreat when the
// direction bit is set, else with its code advance (their kind hooks lower the depth). 1 when the
// text ended (or the top came) first, or when the formatter's steps are not connected; else 0.
// With iFlag 0, after a walk that went backwards (whether it left the region or met the top),
// re-establishes the line (EngReformatLine) when formatting flag 0x04 is set.
int EngWalkOutOfPair(int iFlag);
// When the depth is above 0, leaves the region (EngWalkOutOfPair(0)) and answers its result;
// else 0.
int EngLeavePairRegion();
// Set (EngDirtySet) or clear (EngDirtyClear) the direction bit, then EngLeavePairRegion. Their
// names are older than their job: they do not touch the dirty range.
int EngDirtySet();
int EngDirtyClear();
