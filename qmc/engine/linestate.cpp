// linestate.cpp: the reset of the running line state at the start of a formatting pass.
#include "engine/linestate.h"

#include "engine/seamlog.h"
#include "format/fmtstate.h"

void FmtResetLineState()
{
    EngSeamRecord("FmtResetLineState");
    FMTSTATE& f = g_fmt;
    f.lineWidth = f.lineWidth2 = 0;
    f.lineTextChars = f.lineChars = f.lineCodeChars = 0;
    f.lineSpaces = 0;
    f.lineSpaceWidth = 0;
    f.xMinPos = f.yMinPos = -1;
    f.xLineLeft = f.xLeftMargin + (f.bIndentApplies != 0 ? f.xFirstIndent : 0);
    f.iPassStart = f.iLineCurrent;
}
