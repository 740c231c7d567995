// linemoves.h: the moves of the insertion point to the line above and below, which keep the
// goal column across a run of them and pass further segments of a line, lines of other
// columns, table cells and stretches the cursor cannot rest in.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// MoveDown's line-start flag: 0 after a MoveDown that only stepped over a hard return while a
// selection grew, when the goal column did not lie at the line's left edge, so that the next
// MoveDown stays on the line just entered. Program state outside the engine state; starts at 1.
extern BYTE g_bEdtLineStartFlag;

// Marks the cursor, clears the slide-back bit and settles the insertion point
// (EdtRefreshAfterDelete). When that changed the formatter's line counter, it goes back to the
// mark, sets the slide-back bit and settles again; a second change returns to the mark and
// answers 1. Otherwise 0, the cursor where settling left it.
int EdtSettleOnLine();
// Passes the further segments of the cursor's line towards the one holding the goal column:
// forward to the end of the segment; a change of vertical position, or a continuing segment
// left of the start position lStart, returns to the last segment and stops; else the cursor goes
// to lGoal in the new segment. It goes on while the text goes on and no hard break follows.
void EdtWalkSameHeight(LONG lGoal, LONG lStart);

// The handlers (0x0036, 0x0037); each answers 0.
int MoveDown(CQMToken* pToken);
int MoveUp(CQMToken* pToken);
