// linereformat.cpp: reformatting the current line from its start up to the cursor, when a break
// chance on it changed where the line may end.
#include "format/fonts/linereformat.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"

namespace {
constexpr BYTE kLineReformatStep = 0x80;   // the current line is reformatted
constexpr BYTE kLineReformatChange = 0x10;     // a line change is pending
}

void FmtReformatCurrentLine()
{
    FMTSTATE& f = g_fmt;
    const BYTE bStartState = f.bLineState & kFmtLineStartState;
    g_eng.doc.bFmtFlags |= kLineReformatStep;
    ++f.cReentry;
    const BYTE h = EngMarkSave();
    EngBackToLineStart();
    // Moving back to the marker formats every code of the line again.
    EngMarkReturn(h);
    if (g_engHooks.pfnRequestLineRedraw != nullptr)
        g_engHooks.pfnRequestLineRedraw();
    --f.cReentry;
    g_eng.doc.bFmtFlags &= BYTE(~(kLineReformatStep | kLineReformatChange));
    f.bLineState = BYTE((f.bLineState & ~kFmtLineStartState) | bStartState);
}
