// linereformat.cpp: reformatting the current line from its start up to the cursor, when a break
// chance on it changed where the line may end.
#include "format/fonts/linereformat.h"

#include "engine/breaks.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/fmtstate.h"

namespace {
constexpr BYTE kLineReformatStep = 0x80;   // the current line is reformatted
constexpr BYTE kLineReformatChange = 0x10;     // a line change is pending

void ReformatLine(bool fWithSoftEndBefore)
{
    FMTSTATE& f = g_fmt;
    const BYTE bStartState = f.bLineState & kFmtLineStartState;
    g_eng.doc.bFmtFlags |= kLineReformatStep;
    ++f.cReentry;
    const BYTE h = EngMarkSave();
    EngBackToLineStart();
    // Stepped back over the soft line end too, the walk forward decides that line end again.
    if (fWithSoftEndBefore) {
        const WORD wBefore = EngCodePeekBack();
        if (EngBreakIndex(wBefore) != kEngNoBreak && EngIsNotHardBreak(wBefore) != 0)
            (void)FmtCodeRetreat();
    }
    // Moving back to the marker formats every code of the line again.
    EngMarkReturn(h);
    if (g_engHooks.pfnRequestLineRedraw != nullptr)
        g_engHooks.pfnRequestLineRedraw();
    --f.cReentry;
    g_eng.doc.bFmtFlags &= BYTE(~(kLineReformatStep | kLineReformatChange));
    f.bLineState = BYTE((f.bLineState & ~kFmtLineStartState) | bStartState);
}
}

void FmtReformatCurrentLine()
{
    ReformatLine(false);
}

void FmtReformatLineAndItsStart()
{
    ReformatLine(true);
}
