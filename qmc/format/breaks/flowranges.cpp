// flowranges.cpp: the ranges boxes take from a line and the free ranges text flows into.
#include "format/breaks/flowranges.h"

#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "format/breaks/linemeasure.h"

#include <algorithm>

int FmtRangesOverlap(const FMTFLOWRANGE& a, const FMTFLOWRANGE& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom ? 1 : 0;
}

void FmtFlowRangeListInit(DAMLIST* pList)
{
    DAMinit(pList, sizeof(FMTFLOWRANGE), kFmtFlowRangesPerBlock * sizeof(FMTFLOWRANGE));
}

int FmtAddRange(const FMTFLOWRANGE& range, BYTE bKind, DAMLIST* pList)
{
    FMTFLOWRANGE r = range;
    r.kind = bKind;
    return DAMadd(pList, &r) != nullptr ? 1 : 0;
}

int FmtRangeFromBox(const DSPBOX& box, FMTFLOWRANGE* pFree, DAMLIST* pList)
{
    const FMTFLOWRANGE taken{SHORT(box.x), SHORT(box.x + box.width - 1), SHORT(box.y), SHORT(box.y + box.height - 1), 0};
    if (FmtRangesOverlap(taken, *pFree) == 0)
        return 0;
    switch (box.wrapKind) {
    case kDbWrapRange:
    case kDbWrapRange4:
    case kDbWrapRange5:
        (void)FmtAddRange(taken, 0, pList);
        break;
    case kDbWrapBefore: pFree->right = SHORT(taken.left - 1); break;
    case kDbWrapAfter: pFree->left = SHORT(taken.right + 1); break;
    case kDbWrapLine: pFree->right = pFree->left; break;
    default: break;
    }
    if (pFree->right > pFree->left)
        return 0;
    pFree->right = pFree->left;
    return 1;
}

void FmtSplitFreeRange(const FMTFLOWRANGE& range, DAMLIST* pList, DWORD iStart, std::vector<FMTFLOWRANGE>* pOut)
{
    for (DWORD i = iStart; i < pList->cRecords; ++i) {
        const auto* pTaken = static_cast<const FMTFLOWRANGE*>(DAMlock(pList, i));
        if (pTaken == nullptr || pTaken->kind != 0)
            continue;
        if (pTaken->top > range.top || pTaken->bottom < range.bottom || FmtRangesOverlap(*pTaken, range) == 0)
            continue;
        // The entry cuts the range: what lies before it and after it is tried against the rest.
        const FMTFLOWRANGE taken = *pTaken;
        if (taken.left > range.left) {
            FMTFLOWRANGE before = range;
            before.right = SHORT(taken.left - 1);
            FmtSplitFreeRange(before, pList, i + 1, pOut);
        }
        if (taken.right < range.right) {
            FMTFLOWRANGE after = range;
            after.left = SHORT(taken.right + 1);
            FmtSplitFreeRange(after, pList, i + 1, pOut);
        }
        return;
    }
    pOut->push_back(range);
}

DWORD FmtNextFlowBox(DWORD iFrom, DWORD iTo, int iMode)
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return kFmtNoFlowBox;
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    const DWORD iEnd = std::min(iTo, boxes.cRecords);
    for (DWORD i = iFrom; i < iEnd; ++i) {
        DSPBOX box{};
        if (!DAMcopy(&boxes, i, &box) || box.pageId != pPage->pageId)
            continue;
        if (iMode == kFmtFlowAroundOnly
            && (box.wrapKind == kDbWrapNone || (box.flags & (kDbInFront | kDbFlowThrough)) != 0))
            continue;
        return i;
    }
    return kFmtNoFlowBox;
}

int FmtPageHasFlowBoxes()
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || pPage->boxCount == 0)
        return 0;
    return FmtNextFlowBox(pPage->firstBox, DWORD(pPage->firstBox) + pPage->boxCount, kFmtFlowAroundOnly)
                   != kFmtNoFlowBox ? 1 : 0;
}

bool FmtFlowRanges(SHORT left, SHORT right, SHORT top, SHORT bottom, std::vector<FMTFLOWRANGE>* pOut)
{
    pOut->clear();
    FMTFLOWRANGE free{left, right, top, bottom, 0};
    const DSPPAGE* pPage = FmtCurrentPage();
    DAMLIST taken{};
    FmtFlowRangeListInit(&taken);
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    bool fEmpty = false;
    if (pPage != nullptr) {
        const DWORD iEnd = DWORD(pPage->firstBox) + pPage->boxCount;
        for (DWORD i = FmtNextFlowBox(pPage->firstBox, iEnd, kFmtFlowAnyBox); i != kFmtNoFlowBox && !fEmpty;
             i = FmtNextFlowBox(i + 1, iEnd, kFmtFlowAnyBox)) {
            const auto* pBox = static_cast<const DSPBOX*>(DAMlock(&boxes, i));
            if (pBox == nullptr || (pBox->flags & (kDbInFront | kDbFlowThrough)) != 0)
                continue;
            const DWORD cBefore = taken.cRecords;
            const FMTFLOWRANGE before = free;
            fEmpty = FmtRangeFromBox(*pBox, &free, &taken) != 0;
            // A box that takes its range but could not be entered would let text run under it.
            const bool fTakesRange = pBox->wrapKind == kDbWrapRange || pBox->wrapKind == kDbWrapRange4
                || pBox->wrapKind == kDbWrapRange5;
            const FMTFLOWRANGE box{SHORT(pBox->x), SHORT(pBox->x + pBox->width - 1), SHORT(pBox->y),
                                   SHORT(pBox->y + pBox->height - 1), 0};
            if (fTakesRange && FmtRangesOverlap(box, before) != 0 && taken.cRecords == cBefore) {
                DAMreset(&taken);
                return false;
            }
        }
    }
    if (!fEmpty)
        FmtSplitFreeRange(free, &taken, 0, pOut);
    DAMreset(&taken);
    return true;
}
