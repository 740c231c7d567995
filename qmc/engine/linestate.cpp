// linestate.cpp: the reset of the running line state at the start of a formatting pass and at
// each line start.
#include "engine/linestate.h"

#include "engine/enghooks.h"
#include "display/lines/dspline.h"
#include "engine/fmtstaterec.h"
#include "engine/fmtgroupstate.h"

// The measures that every line starts afresh. The running widths are positions on the page, as
// the line limits they are compared with are: they start where the line starts.
static void EngResetLineMeasures()
{
    FMTSTATE& f = g_fmt;
    f.lineWidth = f.lineStartX;
    f.lineWidth2 = f.lineStartX2;
    f.lineTextChars = f.lineChars = f.lineCodeChars = 0;
    f.lineSpaces = 0;
    f.lineSpaceWidth = 0;
    f.xMinPos = f.yMinPos = -1;
    // An alignment in force (centred, right, decimal) gathers the line's text from its start.
    FMTALIGNRUN& a = f.grp.align;
    a.awStart[kAlignChars] = 0;
    a.awStart[kAlignWidth2] = f.lineWidth2;
    a.awStart[kAlignWidth] = f.lineWidth;
}

// Puts back the paragraph's alignment when an aligned run is open; the break limits follow it.
static void EngParagraphAlignment()
{
    FMTSTATE& f = g_fmt;
    if (f.alignState != EngCallHook(g_engHooks.pfnAlignStateOf, 0, f.justifyKind))
        EngCallHook(g_engHooks.pfnSetJustification, f.justifyKind);
}

void FmtResetLineState()
{
    FMTSTATE& f = g_fmt;
    // The line the cursor was brought back to starts where its start was set when it began; a
    // line of an earlier layout keeps that start in its record (the state may be a later line's).
    if ((f.lineRec.extraFlags3 & kDx3LaidOut) != 0) {
        f.lineStartX = f.lineRec.firstX;
        f.lineStartX2 = f.lineRec.firstX2;
    }
    EngResetLineMeasures();
    // Nor has the line's start a break point behind it. The walk back to it may have come over
    // line ends (whose steps back undo no counts), so a count left over belongs to other lines:
    // kept, it would wrap past 255 to none and leave the line's wrap without its spaces, and the
    // line would end inside a word.
    f.lineBreakPoints = 0;
    // The line's codes are met again on the way forward: a border code among them marks the
    // border's first line again.
    f.bLineState &= BYTE(~kFmtLineBorderFirst);
    // Before its first code the line is aligned as its paragraph is: an aligned run that a
    // centre or flush-right code opened on an earlier layout of the line is not open until the
    // code is met again (else the code would find its own run open and count as a second centre
    // with no effect).
    EngParagraphAlignment();
    f.xLineLeft = f.settings.wMarginLeft + (f.bIndentApplies != 0 ? f.settings.sFirstIndent : 0);
    f.iPassStart = EngCallHook(g_engHooks.pfnLineIndex, 0);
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
    // The break decided for the line before and a wrap it asked for are that line's. So is raw
    // stepping, which the text a hyphenation break puts before it (0xD4/0x38) starts over the
    // characters it stands for: it ends with the line, and the next line measures its text.
    f.fmtMode &= WORD(~(kFmtModeBreakTaken | kFmtModeRaw));
    f.fWrapPending = 0;
    // An aligned run ends with its line: the new line is aligned as its paragraph is until a code
    // on it opens a run. (A run left open would be settled with the new line's measures into the
    // code of the line before, moving that line's text.)
    EngParagraphAlignment();
    EngCallHook(g_engHooks.pfnResetLineExtremes);
    // A line is at least as tall as the font it starts in, even before its first character.
    (void)EngCallHook(g_engHooks.pfnExtremesFromFont, 0);
}
