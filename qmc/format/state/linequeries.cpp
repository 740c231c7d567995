// linequeries.cpp: the line measures and limits that other subsystems ask of the running state.
#include "format/state/linequeries.h"

#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/stepping.h"
#include "format/breaks/linemeasure.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/cursor.h"

#include <algorithm>

namespace {

LONG g_lLeftLimitShift = 0;

// Codes stepped back over to come back before the first line's end: the line end and the codes
// a line start puts after it.
constexpr int kFirstLineRetreatLimit = 64;

WORD Clamp16(LONG l)
{
    return WORD(std::clamp<LONG>(l, 0, 0xFFFF));
}

} // namespace

LONG FmtCurrentLineHeight()
{
    const FMTSTATE& f = g_fmt;
    if (f.settings.wLineHeight != 0)
        return f.settings.wLineHeight;
    return std::max(LONG(f.lineAscent) + LONG(f.lineDescent), LONG(f.minHeight));
}

void FmtQueryFontExtent(LONG n, LONG* plWidth, LONG* plHeight, LONG* plExtra)
{
    const FMTSTATE& f = g_fmt;
    const FMTFONTREC* pFont = f.pFontCur;
    const LONG lWidth = n * LONG(pFont != nullptr ? f.spaceWidth : f.fixedWidth);
    const LONG lHeight = pFont != nullptr ? pFont->lAscent + pFont->lDescent : LONG(f.fontAscent) + LONG(f.fontDescent);
    const LONG lExtra = pFont != nullptr ? pFont->lSpacing : 0;
    if (plWidth != nullptr)
        *plWidth = lWidth;
    if (plHeight != nullptr)
        *plHeight = lHeight;
    if (plExtra != nullptr)
        *plExtra = lExtra;
}

void FmtRestoreBaseLimits()
{
    FMTSTATE& f = g_fmt;
    g_lLeftLimitShift = LONG(f.wLimitLeft) - LONG(f.wColLeft);
    f.marginChangeKind = 0;
    f.wLimitLeft = f.wColLeft;
    f.limitLeft2 = f.wColLeft;
    f.wLimitRight = f.wColRight;
    f.limitRight2 = f.wColRight;
    // FIXME: the display hears of the new left limit once it keeps the line's left edge apart.
    FmtUpdateLineLimits();
}

LONG FmtLeftLimitShift()
{
    return g_lLeftLimitShift;
}

void FmtMeasureFirstLine(LONG n, WORD* pwA, WORD* pwB, WORD* pwC, WORD* pwD)
{
    FMTSTATE& f = g_fmt;
    const BYTE hBack = EngMarkSave();
    EngGotoTop();
    f.cLines = 0;
    f.dwLineNumber = 0;
    EngMarkDirtyHere();
    // Over the first line end only: the walk would otherwise go on to the next page break.
    const BYTE bWalkStop = g_eng.bLineWalkStop;
    g_eng.bLineWalkStop = 1;
    (void)FmtAdvanceLines();
    g_eng.bLineWalkStop = bWalkStop;
    // Back before that line end. Stepping back over a break leaves the running measures of the
    // line after it (its width counted down from 0 wraps), so the first line is measured again
    // from its start up to its end.
    for (int i = 0; i < kFirstLineRetreatLimit && f.cLines > 0; ++i)
        if (FmtCodeRetreat() == 0)
            break;
    EngRemeasureLine();

    const DSPPAGE* pPage = FmtCurrentPage();
    const LONG lBodyTop = pPage != nullptr ? pPage->bodyOffset : 0;
    const LONG lTop = f.lineRec.topPage > 0 ? LONG(f.lineRec.topPage) : lBodyTop;
    const LONG lBottom = lTop + FmtCurrentLineHeight();
    const LONG lWidth = LONG(f.lineWidth) - LONG(f.lineStartX);
    LONG lFontWidth = 0, lFontHeight = 0;
    FmtQueryFontExtent(n, &lFontWidth, &lFontHeight, nullptr);
    if (pwA != nullptr)
        *pwA = Clamp16(std::max(lWidth, lFontWidth));
    if (pwB != nullptr)
        *pwB = Clamp16(std::max(lBottom, lFontHeight));
    if (pwC != nullptr)
        *pwC = Clamp16(lBottom - lTop);
    if (pwD != nullptr)
        *pwD = Clamp16(lBodyTop / 2);
    // The step back over the line end does not give back the vertical position either (the page
    // would end a line short), so the text is formatted again from its top to its end.
    EngGotoTop();
    EngMarkDirtyHere();
    FmtRunToEnd();
    EngMarkReturn(hBack);
}
