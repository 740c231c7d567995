// boxgroupcmds.h: the commands that act on several boxes selected together in the window:
// grouping them (BoxGroup, 0x857F), ungrouping a selected group (BoxSeparate, 0x8580) and
// deleting them all (the Delete key).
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
// Deletes every box of a multiple selection of the current document (each box's whole group with
// it) as one undo step, and leaves the selected-box state: TRUE when it did, FALSE (nothing done)
// without two or more boxes selected.
BOOL GfxDeleteSelectedBoxes();
