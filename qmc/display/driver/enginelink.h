// enginelink.h: the display listens to the engine's change notice (engine/changenotice.h).
#pragma once

#include "display/docviews.h"
#include "display/driver/drawformat.h"
#include "display/driver/drawpages.h"
#include "display/driver/drawreq.h"
#include "display/driver/update.h"
#include "display/lines/scrollcursor.h"
#include "display/dspseams.h"
#include "display/dspstate.h"
#include "display/pagepointseams.h"
#include "display/pairwalk.h"
#include "display/scrollby.h"
#include "display/viewcaret.h"
#include "display/screen/pagepicture.h"
#include "engine/changenotice.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"

// The update driver, with the insertion point kept: the passes format ahead of the lines they
// draw, and the cursor goes back where the edit left it, for the command's end to record and
// the next key to land at.
inline void DspUpdateDisplayAtCursor()
{
    const BYTE hCursor = g_eng.pText != nullptr ? EngMarkSave() : kEngMarkNone;
    DspUpdateDisplay();
    EngMarkReturn(hCursor);
}

// The display's answer to a change notice: the update driver serves the redraw request the
// edit left (ENGSTATE::redraw), so every kind of change is drawn the same way; the insertion
// point's line is brought into the window at the command's end.
inline void DspOnEngineChange(const ENGCHANGE& /*change*/)
{
    DspUpdateDisplayAtCursor();
    g_dsp.keepCaretInView = 1;
}

// Asks for the insertion point's line to be brought into the window at the command's end
// (DspKeepCaretAfterEdit): the command moved it.
inline void DspKeepCaretInView()
{
    g_dsp.keepCaretInView = 1;
}

// At a command's end, after its last refresh placed the caret (a page the edit began is laid out
// by then): an edit's insertion point line is brought into the window. Scrolls that edit nothing
// (the wheel, a drag) leave the view where they put it.
inline void DspKeepCaretAfterEdit()
{
    if (g_dsp.keepCaretInView == 0)
        return;
    g_dsp.keepCaretInView = 0;
    DspKeepCursorLineInView();
}

// Draws the current document's lines [dwFirstLine, dwLastLine] in drawing mode wMode: the page
// drawer over a request of that line range, for the engine's document range drawing.
inline void DspDrawLineRange(DWORD dwFirstLine, DWORD dwLastLine, WORD wMode)
{
    DRAWREQ req{};
    req.mode = wMode;
    req.firstLine = dwFirstLine;
    req.lastLine = dwLastLine;
    (void)DspDrawPages(&req);
}

// Whether painting is held, for the engine's scroll range update.
inline int DspPaintSuppressed()
{
    return g_dsp.paintSuppressCount != 0 ? 1 : 0;
}

// The engine's interrupt hold over the display's input test: 0 raises it, 1 lowers it (never below 0).
inline void DspHoldInput(int nLower)
{
    if (nLower == 0)
        g_dsp.inputTestHold = BYTE(g_dsp.inputTestHold < 0xFF ? g_dsp.inputTestHold + 1 : 0xFF);
    else if (g_dsp.inputTestHold != 0)
        --g_dsp.inputTestHold;
}

// Frees the off-screen picture a pending drag holds, for a deletion about to change the text
// under it.
inline void DspReleaseDragPicture()
{
    if (g_dspDrag.fDragPending && g_dspDrag.fOffscreenHeld)
        DspReleaseOffscreenDC();
}

// Moves the cursor to the text under the page point (x, y), y in the page layout's units.
inline void DspGotoLayoutPoint(LONG x, LONG y)
{
    DspGotoPagePoint(x, DspPageLayoutY(y));
}

// Registers DspOnEngineChange as the notice's display listener and fills the display's slot of
// the engine's hooks record. Start-up runs it before any edit; again, it changes nothing.
inline void DspConnectEngine()
{
    (void)EngListenForChanges(kEngListenDisplay, DspOnEngineChange);
    g_engHooks.pfnDrawLines = DspDrawLineRange;
    g_engHooks.pfnDrawPrintPass = DspDrawPrintPass;
    g_engHooks.pfnPaintSuppressed = DspPaintSuppressed;
    g_engHooks.pfnHoldInput = DspHoldInput;
    g_engHooks.pfnStateReset = DspStateReset;
    g_engHooks.pfnAfterEditDisplay = DspAfterEditHook;
    g_engHooks.pfnTakeRecordData = DspTakeRecordData;
    g_engHooks.pfnReleaseDocumentViews = DspReleaseDocumentViews;
    g_engHooks.pfnReleaseDragPicture = DspReleaseDragPicture;
    g_engHooks.pfnSubDocStateRestore = DspSubDocStateRestore;
    g_engHooks.pfnGotoPagePoint = DspGotoLayoutPoint;
    g_engHooks.pfnHeaderLineSync = EngHeaderLineSync;
    g_engHooks.pfnScrollViewBy = EngScrollViewBy;
    g_engHooks.pfnUpdateScrollRange = EngUpdateScrollRange;
}
