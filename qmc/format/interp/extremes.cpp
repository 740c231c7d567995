// extremes.cpp: the extremes of the line above and below the baseline.
#include "format/interp/extremes.h"

#include "engine/engstate.h"
#include "engine/reformat.h"
#include "format/fmtstate.h"

#include <algorithm>

namespace {

// Tracks how far the line reaches above and below the baseline, as a current and a kept extreme
// per side, with bits in g_fmt.bLineExtremes marking a side as known or pending. Items raise a
// side through FmtRaiseAbove and FmtRaiseBelow, while FmtExtremesFromFont brings in the font's
// values and leaves both sides pending. FmtLineHeightNote acts on the pending bits through
// FmtUpdateLineExtremes, which settles both sides and may ask for a line-height pass or close the
// pending reformat range.
constexpr BYTE kExtStepLineHeight = 0x20;   // step flag: the line-height pass runs at the line end
constexpr BYTE kExtStepReformat = 0x08;     // step flag: a full reformat

bool ExtAsksLineHeightPass()
{
    const FMTSTATE& f = g_fmt;
    return (f.grp.ext.bState2 & 0x01) != 0 || f.grp.ext.cLineObjects != 0 || (f.bTextState & 0x02) != 0;
}

// The floor pair of one side before an item is measured against it.
void ExtPrepareFloor(WORD wDefault, WORD* pwFloor, WORD* pwMate, BYTE bKnown, BYTE bEarlier)
{
    // With default 90, floor 100 and mate 120, the floor stays and the mate drops to 100. A
    // default of 110, or a side with neither bit set, restarts both from the default.
    if ((g_fmt.bLineExtremes & (bKnown | bEarlier)) != 0 && wDefault <= *pwFloor) {
        *pwMate = std::min(*pwMate, *pwFloor);
        return;
    }
    *pwFloor = *pwMate = wDefault;
}

// Closes the pending reformat range: formatting goes on as a full reformat from its end.
void ExtCloseRange()
{
    DOCSTATE& d = g_eng.doc;
    // A start of 500 with an extent of 120 becomes 380; a larger extent stops at 0 instead of
    // wrapping the unsigned value.
    d.dwDirtyStart = d.dwDirtyStart > d.dwDirtyExtent ? d.dwDirtyStart - d.dwDirtyExtent : 0;
    d.dwDirtyExtent = 0;
    d.bFmtFlags |= kExtStepReformat;
    EngRemeasureLine();
}

void ExtUpdateSide(WORD wLine, WORD* pwCurrent, WORD* pwKept, WORD wRef, BYTE bPending, BYTE bKnown)
{
    FMTSTATE& f = g_fmt;
    // Sampled before the known bit is set below, because only a side that was unset may close the
    // range.
    const bool bWasUnset = (f.bLineExtremes & bKnown) == 0;
    f.bLineExtremes &= BYTE(~bPending);
    if (bWasUnset || wLine > *pwCurrent) {
        *pwCurrent = wLine;
        f.bLineExtremes |= bKnown;
        if (ExtAsksLineHeightPass())
            g_eng.doc.bFmtFlags |= kExtStepLineHeight;
        const bool bTable = f.lTablePos != kFmtTablePosUnset;
        if (g_eng.doc.dwDirtyExtent != 0 && !bTable && bWasUnset && wLine != wRef)
            ExtCloseRange();
    }
    // The kept extreme follows: raised when it lay below the current, lowered when the current
    // fell below it.
    *pwKept = *pwCurrent;
}

} // namespace

void FmtKeepExtreme(WORD wValue, WORD* pwCurrent, WORD* pwKept, BYTE bSet, BYTE bKnown)
{
    FMTSTATE& f = g_fmt;
    // With current 120 and value 100, a kept 80 rises to 100 but a kept 140 comes down to 120; the
    // current extreme stays in both cases.
    if ((f.bLineExtremes & bKnown) != 0 && wValue <= *pwCurrent) {
        if (*pwCurrent < *pwKept)
            *pwKept = *pwCurrent;
        else if (wValue > *pwKept)
            *pwKept = wValue;
        return;
    }
    *pwCurrent = *pwKept = wValue;
    if (ExtAsksLineHeightPass())
        g_eng.doc.bFmtFlags |= kExtStepLineHeight;
    f.bLineExtremes |= BYTE(bSet | bKnown);
}

void FmtRaiseAbove(WORD wValue)
{
    FMTSTATE& f = g_fmt;
    FMTEXTREMES& e = f.grp.ext;
    ExtPrepareFloor(e.aboveDefault, &f.wAboveFloor, &e.aboveFloorMate, kExtAboveKnown, kExtAboveEarlier);
    FmtKeepExtreme(wValue, &e.aboveCurrent, &f.lineAscent, kExtAbovePending, kExtAboveKnown);
}

void FmtRaiseBelow(WORD wValue)
{
    FMTSTATE& f = g_fmt;
    FMTEXTREMES& e = f.grp.ext;
    ExtPrepareFloor(e.belowDefault, &f.wBelowFloor, &e.belowFloorMate, kExtBelowKnown, kExtBelowEarlier);
    FmtKeepExtreme(wValue, &e.belowCurrent, &f.lineDescent, kExtBelowPending, kExtBelowKnown);
}

WORD FmtExtremesFromFont()
{
    FMTSTATE& f = g_fmt;
    FMTEXTREMES& e = f.grp.ext;
    e.aboveLine = std::max(e.aboveLine, f.fontAscent);
    e.belowLine = std::max(e.belowLine, f.fontDescent);
    e.lineLeadAbove = std::max(e.lineLeadAbove, e.leadAbove);
    e.lineLeadBelow = std::max(e.lineLeadBelow, e.leadBelow);
    if ((f.bLineExtremes & kExtAboveKnown) != 0) {
        f.bLineExtremes |= kExtAbovePending;
    } else {
        FmtRaiseAbove(WORD(e.aboveLine + e.lineLeadAbove));
        // The raise has just set the known bit. Clearing it leaves the side pending but unset, so
        // an update can still replace the value with the line's own, without leading.
        f.bLineExtremes &= BYTE(~kExtAboveKnown);
    }
    if ((f.bLineExtremes & kExtBelowKnown) != 0) {
        f.bLineExtremes |= kExtBelowPending;
    } else {
        FmtRaiseBelow(WORD(e.belowLine + e.lineLeadBelow));
        f.bLineExtremes &= BYTE(~kExtBelowKnown);
    }
    return e.aboveLine;
}

void FmtUpdateLineExtremes()
{
    FMTSTATE& f = g_fmt;
    FMTEXTREMES& e = f.grp.ext;
    // The pending bits survive this return, so FmtLineHeightNote tries again on later calls until
    // the width differs.
    if (f.lineWidth == e.lastWidth)
        return;
    e.lastWidth = f.lineWidth;
    ExtUpdateSide(e.aboveLine, &e.aboveCurrent, &f.lineAscent, e.refAbove, kExtAbovePending, kExtAboveKnown);
    ExtUpdateSide(e.belowLine, &e.belowCurrent, &f.lineDescent, e.refBelow, kExtBelowPending, kExtBelowKnown);
}

void FmtUpdateLineMetrics(WORD wHeight)
{
    FMTSTATE& f = g_fmt;
    // With ascent 150, descent 50 and height 300, the ascent is raised to 250. The test also keeps
    // the subtraction from going below zero.
    if (DWORD(wHeight) > DWORD(f.lineAscent) + f.lineDescent)
        FmtRaiseAbove(WORD(wHeight - f.lineDescent));
    if (f.grp.ext.cLineObjects < 0xFF)
        ++f.grp.ext.cLineObjects;
}

void FmtDropLineObject()
{
    BYTE& c = g_fmt.grp.ext.cLineObjects;
    if (c > 0)
        --c;
}

void FmtResetLineExtremes()
{
    FMTEXTREMES& e = g_fmt.grp.ext;
    e.aboveCurrent = e.belowCurrent = 0;
    e.aboveLine = e.belowLine = 0;
    e.lineLeadAbove = e.lineLeadBelow = 0;
    e.cLineObjects = 0;
    // No width seen yet: a line starting at width 0 still gets its first update.
    e.lastWidth = 0xFFFF;
}

void FmtLineHeightNote()
{
    if ((g_fmt.bLineExtremes & (kExtAbovePending | kExtBelowPending)) != 0)
        FmtUpdateLineExtremes();
}
