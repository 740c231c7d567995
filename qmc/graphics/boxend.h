// boxend.h: ending the editing of the current graphics box: the BoxEnd command (0x82AA), which
// checks its State and the box before it hands the end to the box engine's command 0x0121, and
// the end that the rest of the program calls when an open box edit has to go.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The message recorded (error class 4) when a box cannot be ended while its caption or text is
// open as a sub-document.
inline constexpr int kGfxErrBoxTextOpen = 4113;
// The error class of the box commands' reports.
inline constexpr int kGfxErrClassBox = 4;
// The box engine's command that ends the edit of the current box (parameter 0: 1 save, 0 cancel).
inline constexpr WORD kGfxCmdBoxEditEnd = 0x0121;

// What BoxEnd reads of the program beside the box: bits of the merge's pause flags (0 while no
// merge runs; kGfxMergeKeyboardPause while it waits in a pause) and the quiet-command flag (set
// while the program runs a command on its own behalf). Both stay 0 until their owners set them.
struct GFXBOXENDSTATE {
    WORD wMergePauseFlags;
    BOOL fQuietCommand;
};
inline constexpr WORD kGfxMergeKeyboardPause = 0x0004;
extern GFXBOXENDSTATE g_gfxBoxEnd;

// BoxEnd (0x82AA; State 0 cancel, 1 save; BoxOptionsBar handed on): the proofing marked stale
// first; with two parameters and State empty, State becomes 0. -95 without a parameter or for a
// State other than 0 and 1; -96 without a box being edited or while its caption or text is open
// as a sub-document (message kGfxErrBoxTextOpen recorded unless a macro plays, the command is
// quiet or a merge runs without waiting in a pause). Otherwise 0x0121 is sent with a copy of
// every parameter, inside one level of update deferral; on 0 the caret is shown again. A box
// text still being edited afterwards has its box selected again. Answers 0x0121's result.
int GfxBoxEndCommand(CQMToken* pToken);

// Ends the editing of the current box: -93 without a current box. A box whose caption or text
// is the document being typed in is left first (as Close Box Text leaves it); then, while a box
// is still current, BoxEnd is sent with State 1 when the box changed (its flags 0x02, 0x04 or
// 0x10), else 0: directly for a box of the document, as BoxStyleEnd (0x0117) for a box style
// being edited. The pending lines are formatted and the refresh raised. Answers the command's
// result, 0 when no box was left to end.
int GfxEndBoxEditing();
