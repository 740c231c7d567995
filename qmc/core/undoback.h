// undoback.h: undoing back to a step of the undo list.
#pragma once

#include "platform/win/wintypes.h"

struct EDTUNDOSTEP;
inline constexpr WORD kCmdUndo = 0x00F3;
inline constexpr WORD kAppRedrawUndone = 4;
inline constexpr WORD kAppRedrawKeep = 0x80;

// Undoes back to a step: 0 when undo is off, the step is not undoable (flag 0x02 clear or 0x80
// set) or its level is not below the current count; otherwise the step is marked spent, the
// selection's undo path runs (with a selection) or the Undo handler with the levels between the
// current count and the step's undo position (0 when that position is 0), the display is
// refreshed when fRefresh asks, and the answer is 1.
int EngUndoBackTo(EDTUNDOSTEP* pStep, BOOL fRefresh);
