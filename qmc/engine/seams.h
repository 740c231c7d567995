// seams.h: stand-ins for engine routines whose own work is not built yet, and the packet-type
// test of the current prefix.
#pragma once

#include "engine/engstate.h"

// What the stand-ins answer from; tests set it.
struct ENGSEAMS {
    int iPairingRefuses;       // EngPairingAccepts answers 0 when set
};
extern ENGSEAMS g_engSeams;

// Whether the current document's prefix area holds a packet of the type (retired packets do not
// count); FALSE while no document's area is bound.
[[nodiscard]] BOOL EngHasPacketOfType(BYTE bType);

// Starts the current text as the text of a document being filled from a template.
void EngTextTemplateStart();

// SEAM: the engine's pairing test of a code word: 1 when the code may stand where it is, 0 when
// it is refused; answers from g_engSeams.iPairingRefuses and records its call with the word.
[[nodiscard]] int EngPairingAccepts(WORD wCode);
// SEAM: the engine's redo routine of a code the formatter stepped back over (FmtBackToCode);
// records its call with the code word.
void EngRedoCode(WORD wCode);


// The shared window procedure of the windows on the program's subclass-hook list, offered
// every message of the main frame first: non-zero when it consumed the message, 0 when the hook
// is inactive or the window is not on the list.
// SEAM: the hook list is kept by the engine's window services; until it is, no window is on it
// and every message is answered 0 (the call is not recorded: it runs for every message).
LRESULT EngSubclassHookProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
extern BOOL g_fEngSeamSubclassHookTakes;   // tests: the hook consumes every message
