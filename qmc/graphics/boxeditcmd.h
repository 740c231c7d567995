// boxeditcmd.h: the commands that take up an existing graphics box for editing from the menus,
// toolbars and macros (BoxEdit by its number, BoxEditByCounter by its counter's value) and the
// command that deletes a box by its number (BoxDelete); the steps to the next and the previous
// box (BoxEditNext, BoxEditPrevious).
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The box engine's commands these hand their parameters to.
inline constexpr WORD kGfxCmdBoxEditAndDelete = 0x011A;   // deletes box n (its number, from 1)
inline constexpr WORD kGfxCmdBoxEditNumber = 0x011B;      // takes up box n for editing
inline constexpr WORD kGfxCmdBoxEditCounter = 0x011E;     // takes up the box of a counter value

// BoxEdit (0x82A4, parameter: the box number from 1) and BoxEditByCounter (0x82A9, parameters:
// the counter and its level values). A token whose first parameter is missing is taken as one
// without parameters. While a box is being edited: 0 when a mode owns the cursor (bit 0x02 of
// the program's mode word) and the one parameter names the box being edited (its caret is
// hidden again and the box dialog refreshed), else -96. Otherwise the box engine's command
// (0x011B for BoxEdit, 0x011E for BoxEditByCounter) is sent with a copy of every parameter; on
// its 0 the box taken up (envBoxNumber) becomes the current box number and is selected, the
// caret is hidden (the caret flag cleared) and the box dialog refreshed. Answers the engine's
// result; -96 for any other command number.
int GfxBoxEditCommand(CQMToken* pToken);

// BoxDelete (0x82B1, parameter: the box number from 1): -96 while a box or a graphics line is
// being edited. Otherwise the selected-box state is left and the box engine's 0x011A deletes the
// box (its code through the recorded delete, so Undo brings it back); on its 0 the caret flag is
// set and the caret shown. The pointer gets the default cursor. Answers 0x011A's result.
int BoxDelete(CQMToken* pToken);

// The messages (error class 4) when there is no next or no previous box to step to.
inline constexpr int kGfxErrNoNextBox = 3894;
inline constexpr int kGfxErrNoPreviousBox = 3895;

// BoxEditNext (0x8171) and BoxEditPrevious (0x8173): the box after (before) the one being
// edited, else from the box whose code stands at the cursor (none: the first box, for
// BoxEditPrevious the last; 0 at once when the document has no box); a step back from the first
// box goes round to the last. When that box exists, the
// image tools palette closes, the box and graphics-line editing end and BoxEdit takes the box up;
// its result is answered. Else the message kGfxErrNoNextBox (kGfxErrNoPreviousBox) is recorded,
// the box dialog bracket ended and -96 answered.
int GfxBoxEditStepCommand(CQMToken* pToken);
