// modalloop.h: the main frame's input switch and the modal message loop that the display's pause
// and its wait for a key run while the program waits on its own.
#pragma once

#include "platform/win/wintypes.h"

// Switches the main frame's keyboard and mouse input off (FALSE) or on again (TRUE); nothing
// without a main window.
void FrmEnableInput(BOOL fEnable);

// Runs a modal message loop: the main frame's input is off while the loop takes and dispatches
// the thread's messages, until FrmEndModalLoop ends it (its result is the answer) or the queue
// ends (WM_QUIT, which is posted again for the outer loop: the answer is -1). Loops nest: an
// end ends the innermost loop.
int FrmRunModalLoop();
// Ends the innermost running modal loop with the result; nothing when none runs.
void FrmEndModalLoop(int nResult);
