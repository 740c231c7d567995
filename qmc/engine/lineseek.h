// lineseek.h: walks along the current line to a horizontal position, code by code, with the
// formatter measuring each step.
#pragma once

#include "platform/win/wintypes.h"

// Moves the cursor forward along the current line until the position (the formatter's running
// width when fUseRunningWidth is set, else the line's right edge, FmtLineRightEdge) reaches x,
// ending nearer x of the positions before and after the last step (a tie keeps the later).
// With fStopAtLineEnd a line-ending code (lead byte 0xAE-0xD0) ends the walk before it and
// code 0x8F is passed raw. 0 when x was reached; 1 when the line or the text ended first.
int EngLineSeekX(LONG x, int fUseRunningWidth, int fStopAtLineEnd);
// EngLineSeekX(x, 0, 1): the cursor to the position x on its line.
int EngGotoLineX(LONG x);
// EngLineSeekX(x, 1, 0): along the line by the running width, past line ends.
int EngSeekXRunning(LONG x);
