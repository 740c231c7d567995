// flowranges.cpp: the ranges boxes take from a line and the free ranges text flows into.
#include "format/breaks/flowranges.h"

#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"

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
            if (pBox == nullptr || (pBox->flags & (kDbInFront | kDbFlowThrough)) != 0 || pBox->kind == kDbSkipKind)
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

namespace {

// Whether the entry stands on the page beside the band from lTop to lBottom and text flows
// around it.
bool FlowBoxBeside(const DSPBOX& box, WORD wPageId, LONG lTop, LONG lBottom)
{
    if (box.pageId != wPageId || box.kind == kDbSkipKind || box.wrapKind == kDbWrapNone
        || (box.flags & (kDbInFront | kDbFlowThrough)) != 0)
        return false;
    return LONG(box.y) <= lBottom && lTop <= LONG(box.y) + box.height - 1;
}

}  // namespace

int FmtLineRoomBesideBoxes(LONG lLeft, LONG lRight, LONG lTop, LONG lHeight, LONG* plLeft, LONG* plRight,
                           LONG* plBelow)
{
    *plLeft = lLeft;
    *plRight = lRight;
    *plBelow = lTop;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || pPage->boxCount == 0 || FmtPageHasFlowBoxes() == 0)
        return 1;
    const LONG lBottom = lTop + std::max<LONG>(lHeight, 1) - 1;
    // Which boxes stand beside the band: none leaves the line as it is.
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    const DWORD iEnd = std::min<DWORD>(DWORD(pPage->firstBox) + pPage->boxCount, boxes.cRecords);
    bool fAny = false;
    bool fLargerSide = false;
    LONG lFirstEnd = 0;
    // The rows where a box beside the band begins (or the band's top): the free ranges of a row
    // are cut by the boxes that span it, so the line's room is what every such row leaves free.
    std::vector<LONG> rows;
    for (DWORD i = pPage->firstBox; i < iEnd; ++i) {
        DSPBOX box{};
        if (!DAMcopy(&boxes, i, &box) || !FlowBoxBeside(box, pPage->pageId, lTop, lBottom))
            continue;
        const LONG lEnd = LONG(box.y) + box.height;
        lFirstEnd = fAny ? std::min(lFirstEnd, lEnd) : lEnd;
        fAny = true;
        fLargerSide = fLargerSide || box.wrapKind == kDbWrapRange;
        rows.push_back(std::max<LONG>(lTop, box.y));
    }
    if (!fAny)
        return 1;
    const auto clamp16 = [](LONG l) { return SHORT(std::clamp<LONG>(l, 0, 0x7FFF)); };
    std::vector<FMTFLOWRANGE> free{FMTFLOWRANGE{clamp16(lLeft), clamp16(lRight), clamp16(lTop), clamp16(lBottom), 0}};
    for (const LONG lRow : rows) {
        std::vector<FMTFLOWRANGE> row;
        if (!FmtFlowRanges(clamp16(lLeft), clamp16(lRight), clamp16(lRow), clamp16(lRow), &row))
            return 1;
        std::vector<FMTFLOWRANGE> both;
        // The packed entries' fields are read by value: a reference to one may stand misaligned.
        for (const FMTFLOWRANGE& a : free)
            for (const FMTFLOWRANGE& b : row) {
                const SHORT left = std::max(SHORT(a.left), SHORT(b.left));
                const SHORT right = std::min(SHORT(a.right), SHORT(b.right));
                if (left < right)
                    both.push_back(FMTFLOWRANGE{left, right, a.top, a.bottom, 0});
            }
        free.swap(both);
    }
    const FMTFLOWRANGE* pTaken = nullptr;
    for (const FMTFLOWRANGE& r : free) {
        if (LONG(r.right) - r.left < kFmtLeastFlowRoom)
            continue;
        if (pTaken == nullptr || (fLargerSide && r.right - r.left > pTaken->right - pTaken->left))
            pTaken = &r;
    }
    if (pTaken == nullptr) {
        *plBelow = lFirstEnd;
        return 0;
    }
    *plLeft = pTaken->left;
    *plRight = pTaken->right;
    return 1;
}

namespace {

// The depth of the formatter's line for the boxes beside it: at its start nothing on it is
// measured yet, so the current font's line height stands for it until the line's own is larger.
LONG LineBandHeight()
{
    return std::max<LONG>(FmtLineHeight(), FmtFontLineHeight());
}

}  // namespace

bool FmtBoxRoomOfLine(LONG* plLeft, LONG* plRight)
{
    const FMTSTATE& f = g_fmt;
    *plLeft = f.wLimitLeft;
    *plRight = f.wLimitRight;
    if (f.lTablePos != kFmtTablePosUnset)
        return false;
    LONG lBelow = 0;
    LONG lLeft = 0;
    LONG lRight = 0;
    if (FmtLineRoomBesideBoxes(f.wLimitLeft, f.wLimitRight, f.vPos, LineBandHeight(), &lLeft, &lRight, &lBelow) == 0)
        return false;   // no room: the line start moves it below the box
    if (lLeft == *plLeft && lRight == *plRight)
        return false;
    *plLeft = lLeft;
    *plRight = lRight;
    return true;
}

namespace {

// The last line FmtMoveLineBelowBoxes moved: from where to where.
struct MOVEDLINE {
    WORD wFrom;
    WORD wTo;
    bool fMoved;
};
MOVEDLINE s_moved{};

}  // namespace

bool FmtMoveLineBelowBoxes()
{
    FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    s_moved.fMoved = false;
    if (f.lTablePos != kFmtTablePosUnset || pPage == nullptr)
        return false;
    const WORD wFrom = f.vPos;
    bool fMoved = false;
    // Each move passes at least one box's bottom: the page's box count bounds the walk.
    for (WORD i = 0; i < pPage->boxCount; ++i) {
        LONG lLeft = 0, lRight = 0, lBelow = 0;
        if (FmtLineRoomBesideBoxes(f.wLimitLeft, f.wLimitRight, f.vPos, LineBandHeight(), &lLeft, &lRight, &lBelow) != 0
            || lBelow <= LONG(f.vPos) || lBelow > 0xFFFF)
            break;
        const WORD wDelta = WORD(lBelow - f.vPos);
        f.vPos = WORD(lBelow);
        f.vPos2 = WORD(f.vPos2 + wDelta);
        fMoved = true;
    }
    if (fMoved)
        s_moved = MOVEDLINE{wFrom, f.vPos, true};
    return fMoved;
}

WORD FmtLineTopBeforeBoxes()
{
    return s_moved.fMoved && s_moved.wTo == g_fmt.vPos ? s_moved.wFrom : g_fmt.vPos;
}

bool FmtFlowChangedBy(const DSPBOX* pOld, const DSPBOX& rec)
{
    const auto flows = [](const DSPBOX& b) {
        return b.pageId != 0xFFFF && b.kind != kDbSkipKind && b.wrapKind != kDbWrapNone
               && (b.flags & (kDbInFront | kDbFlowThrough)) == 0;
    };
    const bool fOld = pOld != nullptr && flows(*pOld);
    if (!fOld && !flows(rec))
        return false;
    if (!fOld)
        return true;
    return pOld->pageId != rec.pageId || pOld->x != rec.x || pOld->y != rec.y || pOld->width != rec.width
           || pOld->height != rec.height || pOld->wrapKind != rec.wrapKind || pOld->flags != rec.flags;
}
