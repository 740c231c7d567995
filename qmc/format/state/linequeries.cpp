// linequeries.cpp: the line measures and limits that other subsystems ask of the running state.
#include "format/state/linequeries.h"

#include "format/fmtstate.h"
#include "format/state/cursor.h"

#include <algorithm>

namespace {

LONG g_lLeftLimitShift = 0;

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
