// bracketseams.h: stand-ins for the editing layer's part in deletion brackets: the undo levels
// that own the bracket table's entries, the review layer's bracket check, the dissolving of
// partner brackets at the cursor. Each records its call
// in the seam log; answers come from g_edtSeams.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: drops the undo level of a serial whose brackets are all gone from the text. The full
// routine removes the level's entry from the step table; the stand-in records the serial.
void EdtDropUndoLevel(WORD wSerial);
// SEAM: the review layer's check before a backward bracket skip; answers
// g_edtSeams.iReviewBracketCheck (0: step back).
[[nodiscard]] int EdtReviewBracketCheck();
// SEAM: dissolves a pair of partner brackets of one serial that meet at the cursor (kinds 0 and
// 1, or 2 and 3, one on each side): both go and their entry's counts are lowered. The stand-in
// records the call and changes nothing.
void EdtDissolvePartnerBrackets();
// SEAM: opens the next undo step (a new entry of the step table, the step counter raised). The
// stand-in records the call.
void EdtOpenUndoStep();
