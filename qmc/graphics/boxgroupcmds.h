// boxgroupcmds.h: the commands that act on several boxes selected together in the window:
// grouping them (BoxGroup, 0x857F), ungrouping a selected group (BoxSeparate, 0x8580) and
// deleting them all (the Delete key); and the order of the current box among its page's boxes
// and the text.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// BoxGroup (0x857F): the selected boxes become one group (BoxGroupCreate). -96 when they cannot
// be grouped (fewer than two selected, or all of one group already); else 0. The boxes stay
// selected.
int GfxBoxGroupCommand(CQMToken* pToken);
// BoxSeparate (0x8580): the selected group is ungrouped (BoxGroupDissolve): each box goes back to
// the group it belonged to before. -96 unless the selection is one group; else 0.
int GfxBoxSeparateCommand(CQMToken* pToken);
// The box order commands: BoxToFront, BoxToBack, BoxForwardOne and BoxBackwardOne restack the
// current box among the boxes of its page (the stacking order command 0x03F2 with 0, 1, 2 or 3),
// BoxAboveText and BoxBelowText put it in front of the text or behind it (the layer command
// 0x03F1 with 0 or 1); each then brings the box's display up to date (BoxUpdateDisplay).
// -96 without a current box, else the first command's result.
int GfxBoxOrderCommand(CQMToken* pToken);
// Deletes every box of a multiple selection of the current document (each box's whole group with
// it) as one undo step, and leaves the selected-box state: TRUE when it did, FALSE (nothing done)
// without two or more boxes selected.
BOOL GfxDeleteSelectedBoxes();
