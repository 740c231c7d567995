// inputseams.h: the frame's input switch and modal message loop, until the frame's modal work
// lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: disables (FALSE) or enables again (TRUE) the frame's keyboard and mouse input while the
// program waits on its own; records the switch.
void FrmEnableInput(BOOL fEnable);

// What the modal loop's stand-in runs; tests set it.
struct FRMMODALSEAMS {
    // One round of messages: FALSE when the queue has run dry (the loop then fails). Null: the
    // loop fails at once.
    BOOL (*pfnRound)();
};
extern FRMMODALSEAMS g_frmModalSeams;

// SEAM: runs a modal message loop on the frame until FrmEndModalLoop ends it; answers the
// result given there, or -1 when the loop failed. The full loop dispatches the thread's
// messages with the frame disabled; the stand-in records its call and runs g_frmModalSeams's
// rounds until the loop is ended or a round answers FALSE.
int FrmRunModalLoop();
// SEAM: ends the running modal loop with the result; records it.
void FrmEndModalLoop(int nResult);
