// revealnotice.h: telling the reveal-codes pane of the active document window that a command
// ran, so that it gathers the change notices and redraws after the commands that move through
// the codes.
#pragma once

#include "platform/win/wintypes.h"

// The moves after which the reveal-codes pane redraws at once (Undo and Redo redraw too).
inline constexpr WORD kCmdRevealMoveFirst = 50;
inline constexpr WORD kCmdRevealMoveLast = 53;

// Without an active document window showing the codes: clears g_eng.fRevealNotice. Otherwise
// sets it and, in the pane's record, ORs in the pending change notices (the high byte of
// g_eng.wUndoChange), clears kRcwFlagUpToDate and the pane's skipRefresh while a command is
// executing (g_tokDispatch.wExecuting), which also leaves the window no longer the one last
// brought up to date, sets kRcwFlagRedraw after commands 243 and 890; after those and
// commands 50 to 53, unless the window is the one last brought up to date, redraws the pane,
// sets kRcwFlagUpToDate, clears kRcwFlagRedraw and clears the executing command.
void EngNoteCommandForCodes();

// After the outermost command of a key, menu or button: a pane refresh the commands left pending
// runs now rather than at the idle jobs' pause, so the pane shows where the keys put the cursor
// (a selection's marker was shown with the cursor still at its old place until the pause was
// over). The refresh's own rules hold: nothing while input waits, painting is held or in a
// modal loop.
void EngRefreshCodesAfterCommand();
