// dspstate.h: DSPSTATE, the display's own record: what the display drivers count and hold while
// they draw, and the invalid rectangle they gather. The engine does not read it; it resets it
// with its own record (EngStateShutdown, through the hooks record) and asks whether painting is
// held through the hooks record.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;

struct DSPSTATE {
    // The display drivers' counts and the document being drawn (display/driver/update.h).
    BYTE paintSuppressCount;   // nesting count: nothing is drawn while non-zero
    BYTE drawHoldCount;        // non-zero: the update driver stops after the current pass
    DWORD missedDrawCount;     // passes the page drawer refused while painting was held
    DOCSTATE* drawingDocument; // the document of the update driver's pass; null outside one
    BYTE inputTestHold;        // while non-zero DspInputPending answers 0
    BYTE printPreview;         // the print preview is shown: outline markers are left alone
    BYTE caretBlinking;        // the caret blinks: long drawing passes keep it blinking
    DWORD caretToggleTime;     // GetTickCount of the last toggle made while drawing
    UINT charMessage;          // the registered "QM_CHAR" message number; 0 until first asked
    BYTE keepCaretInView;      // an edit was drawn: the command's end brings the caret's line in
    // The pending invalid rectangle, document units; empty is left and top 0x7FFFFFFF, right
    // and bottom 0.
    LONG invalidLeft = 0x7FFFFFFF;
    LONG invalidTop = 0x7FFFFFFF;
    LONG invalidRight;
    LONG invalidBottom;
};

inline DSPSTATE g_dsp{};

// Puts the display's record back as it is at start-up; the engine's shutdown runs it.
inline void DspStateReset()
{
    g_dsp = DSPSTATE{};
}
