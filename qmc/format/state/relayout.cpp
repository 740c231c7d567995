// relayout.cpp: the page re-layout after a page definition changed, and the break classes.
#include "format/state/relayout.h"

#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/pagefill.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/interp/interp.h"

#include <algorithm>

namespace {

constexpr WORD kModeRelayoutClear = 0x0038;   // fmtMode bits a re-layout consumes
constexpr WORD kModeRelayoutForce = 0x0020;   // the page is laid out again even when unchanged
constexpr int kRelayoutPasses = 3;
constexpr BYTE kPlacementBits = 0xF0;

// A fill of page index iPage from the definition in force, after the page before it.
DSPPAGE FreshFill(DWORD iPage)
{
    DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    DSPPAGE prev{};
    const bool bPrev = iPage > 0;
    if (bPrev) {
        prev = *static_cast<const DSPPAGE*>(EngListSeek(&pages, iPage - 1));
        (void)EngListSeek(&pages, iPage);
    }
    DSPPAGE fresh{};
    EngPageRecordFill(&fresh, bPrev ? &prev : nullptr, WORD(iPage));
    return fresh;
}

// Moves the page-view tops of the lines stored from page iPage's first line on, and the running
// vertical position, by lDelta. Only in a main text: a sub-document's page (a header's, a note's)
// is not laid out by its body's top.
void FmtMovePageLines(DWORD iPage, LONG lDelta)
{
    if (lDelta == 0 || g_eng.doc.hParent != nullptr)
        return;
    DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&pages, iPage));
    DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    if (pPage != nullptr && lines.cbRecord >= sizeof(DSPLINE)) {
        for (DWORD i = pPage->firstLine; i < lines.cRecords; ++i) {
            auto* pLine = static_cast<DSPLINE*>(DAMlock(&lines, i));
            if (pLine != nullptr && pLine->heightPage != 0)
                pLine->topPage = SHORT(pLine->topPage + lDelta);
        }
    }
    (void)EngListSeek(&pages, iPage);
    FMTSTATE& f = g_fmt;
    f.vPos = WORD(LONG(f.vPos) + lDelta);
    f.lineRec.topPage = SHORT(f.lineRec.topPage + lDelta);
    f.lineRec.nextTopPage = WORD(LONG(f.lineRec.nextTopPage) + lDelta);
}

}  // namespace

int FmtBreakClass(BYTE bCode, BYTE bSubgroup, BYTE* pbClass)
{
    *pbClass = 0;
    const UINT iIndex = bCode == kEngBreakGroup ? bSubgroup : UINT(kEngBreakGroup) - bCode;
    if (bCode > kEngBreakGroup || iIndex >= kEngBreakCount)
        return 1;
    BYTE b = EngBreakFlags(iIndex);
    if (g_fmt.iColumn == 0) {
        b &= BYTE(~kEngBreakColumnEnds);
    } else {
        if (g_fmtPg.colType == kFmtColNewspaperBalanced)
            b &= BYTE(~0x01);
        if ((b & kEngBreakHardPage) != 0)
            b |= 0x02;
    }
    *pbClass = b;
    return 0;
}

bool FmtPageDefinitionSame(const DSPPAGE& a, const DSPPAGE& b)
{
    return a.paperHeight == b.paperHeight && a.paperWidth == b.paperWidth && a.pageHeightPage == b.pageHeightPage
        && a.pageWidth == b.pageWidth && a.topOffset == b.topOffset && a.leftOffset == b.leftOffset
        && a.bindingWidth == b.bindingWidth && a.topAreaHeight == b.topAreaHeight
        && a.bottomAreaHeight == b.bottomAreaHeight && a.bottomAreaTop == b.bottomAreaTop
        && a.bodyOffset == b.bodyOffset && a.bodyBottom == b.bodyBottom && a.bodyLeft == b.bodyLeft
        && a.bodyRight == b.bodyRight && a.pageMarginLeft == b.pageMarginLeft
        && a.pageMarginRight == b.pageMarginRight && a.numberPosKind == b.numberPosKind
        && a.numberFont == b.numberFont && a.numberLineHeight == b.numberLineHeight
        && a.numberAttributes == b.numberAttributes
        && std::equal(std::begin(a.numberColor), std::end(a.numberColor), std::begin(b.numberColor))
        && std::equal(std::begin(a.areaIds), std::end(a.areaIds), std::begin(b.areaIds))
        && (a.pageFlags & kPlacementBits) == (b.pageFlags & kPlacementBits)
        && (a.pageFlags3 & kDp3BindingMask) == (b.pageFlags3 & kDp3BindingMask);
}

int FmtRelayoutPage()
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    const WORD wMode = f.fmtMode;
    f.fmtMode &= WORD(~kModeRelayoutClear);
    if (s.relayoutRunning != 0)
        return 1;
    if ((wMode & kFmtModePageB) == 0 && (g_eng.doc.bFmtFlags & kEngFmtReformat) == 0 && FmtReplayNow() != 0)
        return 1;
    DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    if (pages.pCurrent == nullptr)
        return 1;
    s.relayoutRunning = 1;
    const DWORD iPage = pages.iCurrent;
    int iResult = 1;
    bool bForce = (wMode & kModeRelayoutForce) != 0;
    for (int iPass = 0; iPass < kRelayoutPasses; ++iPass) {
        const DSPPAGE fresh = FreshFill(iPage);
        auto* pPage = static_cast<DSPPAGE*>(EngListSeek(&pages, iPage));
        if (!bForce && FmtPageDefinitionSame(fresh, *pPage))
            break;
        bForce = false;
        const WORD wOldBody = pPage->bodyOffset;
        EngPageTakeDefinition(pPage, fresh);
        // The body's top moved (a header placed or taken away): what the page holds already, and
        // the line being laid out, move with it.
        FmtMovePageLines(iPage, LONG(pPage->bodyOffset) - LONG(wOldBody));
        FmtSetLineLimits();
        iResult = 2;
    }
    // FIXME: the page's lines are laid out again by the next formatting pass over the page
    // (the reformat request below) rather than by stepping back to the page start here.
    if (iResult == 2)
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
    s.relayoutRunning = 0;
    return iResult;
}

int FmtRelayoutPendingPage()
{
    FMTSTATE& f = g_fmt;
    const WORD wRequest = WORD(f.fmtMode & (kFmtModePageA | kFmtModePageB));
    if (wRequest == 0)
        return 0;
    const int iResult = FmtRelayoutPage();
    if (iResult == 1)
        f.fmtMode |= wRequest;
    return iResult;
}
