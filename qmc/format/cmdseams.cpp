// cmdseams.cpp: formatter routines the command frame calls: the line-update repeat loop, and
// stand-ins (SEAM below) that record their calls in the seam log.
#include "format/cmdseams.h"


#include "engine/enghooks.h"
#include "format/codesearch.h"
#include "engine/codestepping.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/hold.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"
#include "engine/stepping.h"
#include "engine/deletion.h"
#include "engine/textstore.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "tools/proofhold.h"

namespace {

// Whether a region's closing code lies ahead of the cursor in the text; the cursor stays. The
// region's open code is also a paragraph style's begin (a list item's level style opens with
// it): one with no close after it opens no region, and the cursor in front of it (the
// document's top of a list) stays there, not carried to the text's end looking for the close.
bool RegionCloseAhead()
{
    const DWORD dwAt = EngTextCursorOffset();
    bool fClose = false;
    while (!fClose && !EngTextCursorAtEnd()) {
        fClose = EngCodePeek() == kFmtCodeRegionClose;
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwAt);
    return fClose;
}

}  // namespace

void FmtLineUpdateStep()
{
    EngNestPush(PrfHoldRecord(), kPrfHoldEngine);
    const bool fBack = (g_eng.bPairFlags & kEngPairBack) != 0;
    bool fStop = false;
    if ((g_eng.bEditState & kEngEditStateLineUpdate) == 0) {
        if (EngLineSettle() != 0) {
            fStop = true;
        } else {
            const BYTE hMark = EngMarkHere();
            EngSkipForwardOverAttrs();
            const WORD wCode = EngSkipForwardWhile();
            if (wCode == 0 || wCode != kFmtCodeRegionOpen || !RegionCloseAhead()) {
                EngMarkReturn(hMark);
                fStop = true;
            } else {
                FmtCodeAdvance();
                EngMarkFree(hMark);
            }
        }
    }
    if (!fStop) {
        if (fBack) {
            EdtFindCodeWordBack(kFmtCodeRegionOpen);
            if (EngBackToLineStart() == kEngLineAtTop)
                EngFindCodeForward(kFmtCodeRegionClose);
            else if ((g_eng.bRevealCodes & kFmtRevealShown) != 0)
                FmtCodeRetreat();
        } else {
            EngFindCodeForward(kFmtCodeRegionClose);
        }
        EngFinishEdit();
    }
    EngNestPop(PrfHoldRecord(), kPrfHoldEngine);
}

void FmtRepeatUpdate()
{
    for (;;) {
        WORD wLast = 0;
        EngWalkWhileOption(&wLast);
        FmtLineUpdateStep();
        if (EngLineSettle() == 0 && g_fmt.cLines == 0) {
            EngSkipForwardOverAttrs();
        } else if (EngSkipBackOverAttrs() != 0) {
            EngSkipForwardOverAttrs();
        }
        if (EngAfterEditSkipMarked() != 1)
            return;
        g_eng.bPairFlags &= BYTE(~kEngPairBack);
    }
}

void FmtRepeatUpdateFromHere()
{
    FmtFinishEditReset();
    FmtRepeatUpdate();
}

// SEAM: records the entry; the sub-document machinery will re-enter it.
void FmtSelectSubDocEntry(int n)
{
    EngSeamRecord("FmtSelectSubDocEntry", n);
}

int FmtAtHypertext()
{
    // The hypertext begin code the formatter passed opens the run, its end code closes it.
    constexpr BYTE kHypertextRunOpen = 0x01;
    return (g_fmt.settings.bHypertext & kHypertextRunOpen) != 0 ? 1 : 0;
}

// SEAM: the formatter keeps the slot with the window's view; the stand-in reads it from the
// current window's binding, which start-up hands over through the engine's hooks.
DWORD FmtCurrentWindowDocSlot()
{
    return EngCallHook(g_engHooks.pfnCurrentWindowDocSlot, DWORD(0));
}
