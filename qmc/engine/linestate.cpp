// linestate.cpp: the reset of the running line state at the start of a formatting pass and at
// each line start.
#include "engine/linestate.h"

#include "engine/seamlog.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "format/interp/extremes.h"

// The measures that every line starts from 0.
static void EngResetLineMeasures()
{
    FMTSTATE& f = g_fmt;
    f.lineWidth = f.lineWidth2 = 0;
    f.lineTextChars = f.lineChars = f.lineCodeChars = 0;
    f.lineSpaces = 0;
    f.lineSpaceWidth = 0;
    f.xMinPos = f.yMinPos = -1;
}

void FmtResetLineState()
{
    EngSeamRecord("FmtResetLineState");
    FMTSTATE& f = g_fmt;
    EngResetLineMeasures();
    f.xLineLeft = f.settings.wMarginLeft + (f.bIndentApplies != 0 ? f.settings.sFirstIndent : 0);
    f.iPassStart = FmtLineIndex();
}

void EngLineStartReset()
{
    FMTSTATE& f = g_fmt;
    EngResetLineMeasures();
    f.lineBreakPoints = 0;
    f.fmtChangeCount = 0;
    f.lastCharWide = 0;
    f.lineAscent = f.lineDescent = 0;
    f.lineAscent2 = f.lineDescent2 = 0;
    f.cLineFirstPos = f.docCharCount;
    f.dwBreakChance = 0xFFFFFFFF;
    f.bLineFlags = 0;
    f.bLineExtremes = 0;
    f.lineTextStates = 0;
    // The break decided for the line before and a wrap it asked for are that line's.
    f.fmtMode &= WORD(~kFmtModeBreakTaken);
    f.fWrapPending = 0;
    FmtResetLineExtremes();
    // A line is at least as tall as the font it starts in, even before its first character.
    (void)FmtExtremesFromFont();
}
