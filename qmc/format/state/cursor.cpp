// cursor.cpp: the line limits of the running state.
#include "format/state/cursor.h"

#include "format/fmtstate.h"

namespace {

constexpr BYTE kHyphOff = 0x08;

}  // namespace

void FmtUpdateLineLimits()
{
    FMTSTATE& f = g_fmt;
    const DWORD dwSum = DWORD(f.wLimitRight) + f.hyphOverhang;
    const bool bFull = f.justifyKind == 1 || f.justifyKind == 4;
    if (dwSum > 0xFFFF || (f.bHyphOptions & kHyphOff) != 0 || f.alignState != 0 || !bFull)
        f.lineLimit = f.wLimitRight;
    else
        f.lineLimit = WORD(dwSum);
    f.lineReserve = f.hyphZoneWidth < f.wLimitRight ? WORD(f.wLimitRight - f.hyphZoneWidth) : 0;
}

void FmtSetLineEdges(WORD wLeft, WORD wRight, WORD wLeftAlt, WORD wRightAlt)
{
    FMTSTATE& f = g_fmt;
    f.wLimitLeft = wLeft;
    f.limitLeft2 = wLeftAlt;
    if (wRight == f.wColRight) {
        f.marginChangeKind = 1;
    } else {
        f.wLimitRight = wRight;
        f.limitRight2 = wRightAlt;
        f.marginChangeKind = 2;
    }
    FmtUpdateLineLimits();
}

void FmtSetMargins(const WORD* pwRecord)
{
    FMTSTATE& f = g_fmt;
    f.wColLeft = pwRecord[0];
    f.wColRight = pwRecord[1];
    f.wLimitLeft = pwRecord[2];
    f.wLimitRight = pwRecord[3];
    FmtUpdateLineLimits();
}
