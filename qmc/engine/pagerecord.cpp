// pagerecord.cpp: the start of a page's record (its list positions, running values, areas and
// text area), the header and footer space, a page's drawing context, and the formatter's step at
// a sub-document anchor.
#include "engine/pagerecord.h"

#include "display/lines/dsplists.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/subdocs.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "format/pagelist.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <iterator>

namespace {

// The formatter states that format sub-documents, whose pages have no headers or footers.
bool SubDocState(BYTE bMode)
{
    return bMode == 0 || bMode == 2 || bMode == 14;
}

LONG AreaHeight(const FMTPAGEREC& page, int iArea)
{
    const WORD w = page.awAreaHeight[iArea];
    return w == kFmtAreaUnplaced ? 0 : LONG(w);
}

// A space of the settings: at least the least space when it is not 0, 0 when it does not fit.
LONG FitSpace(LONG lSpace, LONG lMin, LONG lRoom)
{
    if (lSpace <= 0)
        return 0;
    lSpace = std::max(lSpace, lMin);
    return lSpace <= lRoom ? lSpace : 0;
}

// The gap below the headers (above the footers): at least its least value, added only when
// there is space and the height left exceeds it.
LONG FitGap(LONG lSpace, LONG lGap, LONG lGapMin, LONG* plLeft)
{
    if (lSpace == 0)
        return 0;
    const LONG lWant = std::max(lGap, lGapMin);
    if (*plLeft <= lWant)
        return 0;
    *plLeft -= lWant;
    return lWant;
}

// The lists whose positions a page's start records.
constexpr int kRecordedLists[] = {0, 2, 4, 5, 6, 7, 12, 13, 14, 15, 16, 18, 20, 21, 24, 25, 26};
constexpr int kListOneLess = 13;

// The code word by which the style tree hears of a sub-document anchor, its named flag for a
// second packet, and the tree's answer for a packet it no longer needs.
constexpr WORD kStyAnchorCode = 215;
constexpr WORD kStyAnchorSecond = 256;
constexpr int kStyAnchorGiveUp = 2;

}  // namespace

LONG FmtHeaderFooterSpace(FMTPAGEREC* pPage, LONG lHeight)
{
    pPage->lHeaderSpace = 0;
    pPage->lFooterSpace = 0;
    if (SubDocState(g_fmt.bFmtMode))
        return lHeight;
    const LONG lHeaders = AreaHeight(*pPage, kFmtAreaHeaderA) + AreaHeight(*pPage, kFmtAreaHeaderB);
    const LONG lFooters = AreaHeight(*pPage, kFmtAreaFooterA) + AreaHeight(*pPage, kFmtAreaFooterB);
    pPage->lHeaderSpace = FitSpace(lHeaders, pPage->lMinSpace, lHeight);
    pPage->lFooterSpace = FitSpace(lFooters, pPage->lMinSpace, lHeight - pPage->lHeaderSpace);
    return lHeight - pPage->lHeaderSpace - pPage->lFooterSpace;
}

void FmtPreparePageRecord(FMTPAGEREC* pPage)
{
    FMTPAGELIST& list = g_fmtPages;
    FMTPAGEREC* pCurrent = list.iCurrent < list.aPages.size() ? &list.aPages[list.iCurrent] : nullptr;
    const bool bCopy = pCurrent != nullptr && pPage != pCurrent;
    if (bCopy) {
        *pPage = *pCurrent;
    } else {
        // Cleared, but for the position fields.
        const FMTPAGEREC keep = *pPage;
        *pPage = FMTPAGEREC{keep.yTop, keep.cyPage, keep.wPage, keep.bFlags, keep.wContinuation};
        std::fill(std::begin(pPage->awAreaHeight), std::end(pPage->awAreaHeight), kFmtAreaUnplaced);
    }
    // The running values go on from the page before (for a copy, the current page).
    const FMTPAGEREC* pPrev = bCopy ? pCurrent : nullptr;
    for (size_t i = 0; !bCopy && i < list.aPages.size() && &list.aPages[i] != pPage; ++i)
        pPrev = &list.aPages[i];
    pPage->cRunLines = pPrev != nullptr ? pPrev->cRunLines : 0;
    pPage->wRunPages = pPrev != nullptr ? pPrev->wRunPages : 0;
    const FMTPAGEFORMAT& fmt = g_fmt.pageFormat;
    pPage->cyLength = fmt.cyLength;
    pPage->yTopMargin = fmt.yTopMargin;
    pPage->yBottomMargin = fmt.yBottomMargin;
    pPage->xLeftMargin = g_fmt.settings.wMarginLeft;
    pPage->xRightMargin = fmt.xRightMargin;
    pPage->spacing = FmtSpacingDefaults();
    pPage->lMinSpace = fmt.lMinSpace;
    // The areas in their order; each stores its height.
    for (int iArea = 0; iArea < kFmtPageAreas; ++iArea) {
        if (!bCopy && (g_fmt.bAreaChanged & (1u << iArea)) == 0)
            continue;
        const LONG lHeight = EngCallHook(g_engHooks.pfnPlacePageArea, 0, pPage, iArea);
        pPage->awAreaHeight[iArea] = WORD(std::clamp<LONG>(lHeight, 0, kFmtAreaUnplaced - 1));
    }
    // The text area.
    LONG lLeft = FmtHeaderFooterSpace(pPage, pPage->cyLength - pPage->yTopMargin - pPage->yBottomMargin);
    pPage->yTextTop = pPage->yTopMargin + pPage->lHeaderSpace +
                      FitGap(pPage->lHeaderSpace, fmt.lHeaderGap, fmt.lHeaderGapMin, &lLeft);
    pPage->yTextBottom = pPage->cyLength - pPage->yBottomMargin - pPage->lFooterSpace -
                         FitGap(pPage->lFooterSpace, fmt.lFooterGap, fmt.lFooterGapMin, &lLeft);
    pPage->wPageFlags &= WORD(~kFmtPageTableHeader);
    if (g_fmt.fTableContinues != 0 && (g_fmt.bTableFlags & 0x20) != 0 && g_fmt.lTableHeader < lLeft) {
        pPage->yTextTop += g_fmt.lTableHeader;
        pPage->wPageFlags |= kFmtPageTableHeader;
    }
}

DWORD FmtBeginPageRecord(WORD wFlags, WORD wMode)
{
    FMTPAGELIST& list = g_fmtPages;
    if (list.iCurrent >= list.aPages.size())
        return 0;
    FMTPAGEREC* pPage = &list.aPages[list.iCurrent];
    const bool bHeld = (g_fmt.bPageHolds & 0x01) != 0 ||
                       ((g_fmt.bPageHolds & 0x02) != 0 && (wFlags & kFmtBeginOverHold2) == 0);
    if (bHeld)
        return pPage->dwTextStart;
    g_fmt.bPageFlags &= BYTE(~0x0A);
    FmtPreparePageRecord(pPage);
    pPage->dwTextStart = EngTextCursorOffset();
    for (const int iList : kRecordedLists) {
        DWORD dwPos = g_eng.doc.aLists[iList].iCurrent;
        if (iList == kListOneLess && (wMode & kFmtBeginListBack) != 0 && dwPos > 0)
            --dwPos;
        pPage->adwListPos[iList] = dwPos;
    }
    pPage->cRunLines = g_fmt.cLines;
    pPage->wRunPages = EngCallHook(g_engHooks.pfnPageCounter, 0);
    pPage->wPageBase = EngCallHook(g_engHooks.pfnPageCounter, 0);
    g_eng.dwPageTextStart = pPage->dwTextStart;
    g_eng.wPageBase = pPage->wPageBase;
    return pPage->dwTextStart;
}

int FmtDrawContextInit(FMTDRAWCONTEXT* pContext, const FMTPAGEREC& page)
{
    *pContext = FMTDRAWCONTEXT{};
    pContext->pItems = DAMalloc(sizeof(FMTDRAWITEM), sizeof(FMTDRAWITEM) * kFmtDrawBlockEntries);
    if (pContext->pItems == nullptr)
        return 1;
    // Document positions are moved up by the page's top to become the page's own.
    pContext->aXforms[0] = FMTXFORM{kFmtFixedOne, 0, 0, kFmtFixedOne, 0, -page.yTop};
    pContext->cXforms = 1;
    pContext->wPage = page.wPage;
    pContext->cyPage = page.cyPage;
    return 0;
}

void FmtDrawContextFree(FMTDRAWCONTEXT* pContext)
{
    DAMfree(pContext->pItems);
    *pContext = FMTDRAWCONTEXT{};
}

int FmtSubDocStep(const FMTANCHOR& anchor, DWORD /*dwPosition*/)
{
    const bool bTreeOn = EngCallHook(g_engHooks.pfnStyleTreeInUse, FALSE) != FALSE;
    if ((g_eng.doc.bFmtFlags & kEngFmtReformat) != 0 || anchor.fNew != 0) {
        EngCallHook(g_engHooks.pfnSgmlPositionOnSubdoc, anchor.wPacketId);
        if (anchor.wSecondId != 0 && (!bTreeOn || EngCallHook(g_engHooks.pfnStyleTreeQueryPacket, 0, anchor.wSecondId) == kStyAnchorGiveUp))
            (void)deletePrefix(g_eng.pfx.pArea, anchor.wSecondId);
        EngCallHook(g_engHooks.pfnTablePlaceAnchor, anchor.wPacketId, EngTextCursorOffset());
    }
    // The page counts the anchor; a page with nothing before it has no text of its own.
    FMTPAGELIST& list = g_fmtPages;
    if (list.iCurrent < list.aPages.size()) {
        FMTPAGEREC& page = list.aPages[list.iCurrent];
        ++page.cSubDocs;
        if (EngTextCursorOffset() <= page.dwTextStart)
            page.bFlags |= kFmtPageSkip;
    }
    if (g_eng.pDocCur == nullptr || EngAnchorListAdd(g_eng.pDocCur, anchor.hSub, anchor.wPacketId,
                                                     EngTextCursorOffset()) == 0)
        return 1;
    (void)EngCallHook(g_engHooks.pfnListAdvance, nullptr, kDspListLines);
    if (bTreeOn)
        EngCallHook(g_engHooks.pfnStyleTreeSetCurrent, anchor.wPacketId, kStyAnchorCode,
                    DWORD(anchor.wSecondId != 0 ? kStyAnchorSecond : 0), FALSE);
    return 0;
}
