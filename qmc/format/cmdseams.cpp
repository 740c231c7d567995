// cmdseams.cpp: formatter routines the command frame calls: the line-update repeat loop, and
// stand-ins (SEAM below) that record their calls in the seam log.
#include "format/cmdseams.h"

#include "frame/seams.h"

#include "format/codesearch.h"
#include "engine/codestepping.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/hold.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"
#include "engine/stepping.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "tools/proofhold.h"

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
            if (wCode == 0 || wCode != kFmtCodeRegionOpen) {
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

namespace {

// The context kind of the text of a sub-document kind (DOCSTATE::wContextKind): 1 and 14 are
// footnote texts, 2 endnotes, 3 and 4 headers, 5 and 6 footers, 21 the header-like page text,
// 7 and 8 watermarks, 12 a box's content, 13 comments; the main text and the other kinds 0.
WORD SubDocContextKind(WORD wSubDoc)
{
    switch (wSubDoc) {
    case 1: case 14: return kFmtCtxFootnote;
    case 2: return kFmtCtxEndnote;
    case 3: case 4: case 21: return kFmtCtxHeader;
    case 5: case 6: return kFmtCtxFooter;
    case 7: case 8: return kFmtCtxWatermark;
    case 12: return kFmtCtxBox;
    case 13: return kFmtCtxComment;
    default: return kFmtCtxMain;
    }
}

}   // namespace

WORD FmtContextKind(LPSTR pszText, int cb)
{
    if (pszText != nullptr && cb > 0)
        pszText[0] = '\0';
    if (g_eng.pDocCur == nullptr)
        return kFmtCtxMain;
    const DOCSTATE& d = g_eng.doc;
    if ((d.bTableState & (kEngTableIn | kEngTableFloatingCell)) != 0)
        return kFmtCtxTable;
    if (g_eng.pEditedBox != nullptr)
        return kFmtCtxBox;
    if (const WORD wKind = SubDocContextKind(d.wContextKind); wKind != kFmtCtxMain)
        return wKind;
    if (d.wContextKind == 0 && (d.bDocMode & kEngDocModeWeb) != 0)
        return kFmtCtxWebMain;
    return kFmtCtxMain;
}

// SEAM: the formatter keeps the slot with the window's view; the stand-in reads it from the
// current window's binding.
DWORD FmtCurrentWindowDocSlot()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr && pInfo->binding != nullptr ? pInfo->binding->slot : 0;
}
