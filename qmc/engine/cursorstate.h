// cursorstate.h: the snapshot of the cursor's state that the editing layer takes after a
// command: the styles on either side of the insertion point and the formatter's code state.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the fields of the cursor-state snapshot that code insertion reads. The snapshot's own
// work fills it; until then it holds no style before or after the insertion point.
struct CURSORSTATE {
    WORD wStyleBefore;   // the style in effect before the insertion point; 0 none
    WORD wStyleAfter;    // the style in effect after it; 0 none
    BYTE bCodeState;     // the formatter's code-state byte when the snapshot was taken
};
// The last snapshot; tests set it.
extern CURSORSTATE g_engCursorState;
