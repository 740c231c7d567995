// cursor.cpp: the line limits of the running state.
#include "format/state/cursor.h"

#include "engine/compatoptions.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/seams.h"
#include "engine/textstore.h"
#include "format/breaks/flowranges.h"
#include "format/codestep.h"
#include "format/fmtstate.h"

namespace {

// Keeps the limits a line is broken against in step with the margins, the hyphenation zones and a
// box beside the line. The setters of edges, margins and zone widths store their values in g_fmt
// and then call FmtUpdateLineLimits, which derives lineLimit and lineReserve and lastly narrows
// them for a box. Two separate routines mark a one-line redraw and redo an earlier code.
constexpr BYTE kHyphOff = 0x08;
constexpr WORD kRedrawChangedRange = 0x12;
constexpr WORD kRedrawChangedOneLine = 0x1A;
constexpr WORD kCodeRowAware = 1250;   // FmtBackToCode also stops at a table row break

}  // namespace

FMTHYPHZONES g_fmtHyphZoneDefaults{};

void FmtHyphZoneWidths()
{
    FMTSTATE& f = g_fmt;
    const DWORD dwLine = f.wLimitRight > f.wLimitLeft ? DWORD(f.wLimitRight - f.wLimitLeft) : 0;
    f.hyphZoneWidth = WORD(dwLine * f.settings.bHyphZoneLeft / 256);
    const bool bNoRight = (g_eng.doc.dwCompatOptions & (1u << kEngCompatDisableRightHyphZone)) != 0;
    f.hyphOverhang = bNoRight ? 0 : WORD(dwLine * f.settings.bHyphZoneRight / 256);
    FmtUpdateLineLimits();
}

void FmtUpdateLineLimits()
{
    FMTSTATE& f = g_fmt;
    const DWORD dwSum = DWORD(f.wLimitRight) + f.hyphOverhang;
    const bool bFull = f.justifyKind == 1 || f.justifyKind == 4;
    // With a right limit of 10200, an overhang of 351 and a zone width of 914, full justification
    // gives lineLimit 10551 and lineReserve 9286; otherwise lineLimit is 10200.
    if (dwSum > 0xFFFF || (f.bHyphOptions & kHyphOff) != 0 || f.alignState != 0 || !bFull)
        f.lineLimit = f.wLimitRight;
    else
        f.lineLimit = WORD(dwSum);
    f.lineReserve = f.hyphZoneWidth < f.wLimitRight ? WORD(f.wLimitRight - f.hyphZoneWidth) : 0;
    FmtNarrowLimitsBesideBoxes();
}

void FmtNarrowLimitsBesideBoxes()
{
    FMTSTATE& f = g_fmt;
    // Beside a box the line breaks at the end of the room the box leaves it.
    LONG lLeft = 0, lRight = 0;
    // This can only tighten lineLimit, so getting the wider limit back takes a full
    // FmtUpdateLineLimits.
    if (FmtBoxRoomOfLine(&lLeft, &lRight) && lRight < LONG(f.lineLimit)) {
        f.lineLimit = WORD(lRight);
        f.lineReserve = f.hyphZoneWidth < lRight ? WORD(lRight - f.hyphZoneWidth) : 0;
    }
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

DWORD FmtMarkSingleLineRedraw()
{
    const DSPREDRAW& r = g_eng.redraw;
    if (r.flags == kRedrawChangedRange && r.redrawFirstLine == r.redrawLastLine)
        g_eng.redraw.flags = kRedrawChangedOneLine;
    return g_eng.redraw.redrawFirstLine;
}

void FmtBackToCode(WORD wCode)
{
    const BYTE hMark = EngMarkSave();
    for (;;) {
        const WORD wBefore = EngCodePeekBack();
        const BYTE bLead = BYTE(wBefore);
        if (wBefore == 0 || (bLead >= 0xAE && bLead <= 0xD0))
            break;
        // Without the hook the default of 1 lets the walk go on.
        if (wCode == kCodeRowAware && EngCallHook(g_engHooks.pfnTableNotRowBreak, 1, wBefore) == 0)
            break;
        if (FmtCodeRetreat() == 0)
            break;
        // The step back has already been made, so the redo runs with the cursor in front of the
        // code.
        if (wBefore == wCode) {
            EngRedoCode(wCode);
            g_eng.doc.bFmtFlags |= kEngFmtReformat;
            break;
        }
    }
    EngMarkReturn(hMark);
}
