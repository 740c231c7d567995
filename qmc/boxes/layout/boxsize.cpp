// boxsize.cpp: a box's ranges and sizes, its content's room and size, and the room it makes
// among the page's boxes.
#include "boxes/layout/boxsize.h"

#include "boxes/content/measureseams.h"
#include "boxes/layout/placement.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/draw/areabuild.h"
#include "boxes/families/families.h"
#include "boxes/model/boxlistops.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "engine/engstate.h"
#include "display/lines/dsppage.h"
#include "format/breaks/flowranges.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"

#include <algorithm>
#include <vector>

namespace {

// Works out how wide and high a box becomes, how much of that is left for its content, and where
// it fits beside the boxes already on the page. BoxLayoutFit drives the work: it sets the ranges,
// chooses width and height, measures the content, and may then let BoxMakeRoom narrow the range or
// move the box down. BoxMakeRoom tries one band of the page after another through
// BoxScanPageBoxes. The steps share one BOXLAYOUTWORK, so each relies on the fields the earlier
// ones filled in.
inline constexpr BYTE kEditModeWholeRange = 21;
inline constexpr BYTE kWrapNoneNibble = 6;

// The room left of a measure: less both borders when it is greater than them, then less both
// inside spacings when it still is.
WORD RoomInside(WORD wMeasure, WORD wBorderA, WORD wBorderB, WORD wInsideA, WORD wInsideB)
{
    // The sums are DWORD so that two large WORD values cannot wrap. A deduction that would leave
    // nothing is skipped, so a measure above 0 never becomes 0: with measure 100, borders 10 + 10
    // and insides 50 + 50, the answer is 80.
    const DWORD borders = DWORD(wBorderA) + wBorderB;
    if (wMeasure <= borders)
        return wMeasure;
    DWORD room = wMeasure - borders;
    const DWORD inside = DWORD(wInsideA) + wInsideB;
    if (room > inside)
        room -= inside;
    return WORD(room);
}

}  // namespace

LONG BoxAreaWidth(const BOXLAYOUTWORK& w)
{
    // Both edges belong to the area, hence the + 1: 10 to 109 is 100 wide. Crossed edges give 0 or
    // less, which the callers raise to 0.
    return LONG(w.areaRight) - w.areaLeft + 1;
}

LONG BoxAreaHeight(const BOXLAYOUTWORK& w)
{
    return LONG(w.areaBottom) - w.areaTop + 1;
}

void BoxSetRange(BOXLAYOUTRANGE* pRange, SHORT start, SHORT endPlusOne)
{
    // The range stores an inclusive end but is given the one after it: start 100 and endPlusOne
    // 300 store end 299 and size 200. A caller holding an inclusive end must add 1.
    pRange->start = start;
    pRange->end = SHORT(endPlusOne - 1);
    pRange->size = SHORT(endPlusOne - start);
}

void BoxChooseWidth(const BOXPOSITIONATTR& pos, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    const bool fFull = w.bAnchor != kBoxAnchorChar && (pos.bHorzFlags & kBoxAlignToBits) != 0
        && (pos.bHorzFlags & kBoxHorzPosBits) == 0x0C;
    if (fFull || w.line.bEditMode == kEditModeWholeRange || pos.bWidthFlags == 1) {
        w.width = WORD(w.horz.size);
        return;
    }
    // The inner max keeps a negative area width from wrapping to a huge WORD: an area from 10 to 5
    // measures -4 and gives width 0.
    w.width = WORD(std::min<LONG>(w.reqWidth, std::max<LONG>(BoxAreaWidth(w), 0)));
}

void BoxChooseHeight(const BOXPOSITIONATTR& pos, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    // Unlike the width, which any anchor but the character one can stretch, the height fills its
    // range through alignment only for a page anchor.
    const bool fFull = w.bAnchor == kBoxAnchorPage && (pos.bVertFlags & kBoxAlignToBits) != 0
        && (pos.bVertFlags & kBoxVAlignBits) == kBoxVAlignBaseline;
    if (fFull || w.line.bEditMode == kEditModeWholeRange || pos.bHeightFlags == 1) {
        w.height = WORD(w.vert.size);
        return;
    }
    if (w.bAnchor == kBoxAnchorChar && LONG(w.reqHeight) > w.vert.size) {
        w.height = WORD(w.vert.size);
        return;
    }
    w.height = WORD(std::min<LONG>(w.reqHeight, std::max<LONG>(BoxAreaHeight(w), 0)));
}

void BoxContentHeightArea(BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    w.contentHeight = RoomInside(w.height, w.aBorder[kBoxEdgeTop], w.aBorder[kBoxEdgeBottom],
        w.aInside[kBoxEdgeTop], w.aInside[kBoxEdgeBottom]);
}

void BoxTakeBorderExtents(const BOXATTRS& attrs, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    // Without border data the border and inside values already in the work record stay as they
    // are.
    BORDERDATA* pData = BoxBorderDataOf(attrs);
    if (pData == nullptr)
        return;
    {
        // The inner block ends the life of the built area before the border data it was made from
        // is freed.
        const BOXAREABUILD built(pData, nullptr, /*fSeparator=*/false);
        static constexpr std::pair<int, UINT> kSides[] = {
            {kBoxEdgeLeft, kBdLeft}, {kBoxEdgeTop, kBdTop}, {kBoxEdgeRight, kBdRight}, {kBoxEdgeBottom, kBdBottom}};
        for (const auto& [iEdge, uSide] : kSides) {
            const LONG lInside = pData->awInside[uSide];
            w.aInside[iEdge] = WORD(lInside);
            // The inset counts the inside spacing too, so the border is the remainder: inset 30
            // with inside 12 gives 18. An inside larger than the inset gives 0 instead of
            // wrapping.
            w.aBorder[iEdge] = WORD(std::max<LONG>(0, built.Inset(uSide, false) - lInside));
        }
    }
    BoxFreeBorderData(pData);
}

void BoxMeasureContent(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    BoxTakeBorderExtents(*pAttrs, pWork);
    w.contentWidth = RoomInside(w.width, w.aBorder[kBoxEdgeLeft], w.aBorder[kBoxEdgeRight],
        w.aInside[kBoxEdgeLeft], w.aInside[kBoxEdgeRight]);
    // A height relative to the content is settled by BoxSizeRelativeHeight, which needs the
    // content width set just above; the ordinary measuring is then skipped.
    if ((pAttrs->position.wSubMask & kBoxPosGroupRelHeight) != 0) {
        BoxSizeRelativeHeight(pAttrs, pWork);
        return;
    }
    BoxContentHeightArea(pWork);
    BoxContentSize(pAttrs->content, pAttrs->position, w.pContentCtx, &w.contentWidth, &w.contentHeight);
}

void BoxContentSize(const BOXCONTENTATTR& content, const BOXPOSITIONATTR& pos, void* pCtx,
    WORD* pw, WORD* ph)
{
    switch (content.bType) {
    case kBoxCtText:
    case kBoxCtLinkedText:
        BoxTextContentSize(content, pos.bWidthFlags, pos.bHeightFlags, pCtx, pw, ph);
        return;
    case kBoxCtImage:
        BoxImageContentSize(content, pw, ph);
        return;
    case kBoxCtEquation:
        BoxEquationContentSize(content, pw, ph);
        return;
    default:
        *pw = 0;
        *ph = 0;
        return;
    }
}

int BoxScanPageBoxes(BOXBAND* pBand, LONG first, LONG end)
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || pPage->boxCount == 0)
        return kBoxScanNone;
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    const DWORD iEnd = DWORD(pPage->firstBox) + pPage->boxCount;
    // The spans the boxes met take across the band, then the widest free span between them.
    std::vector<std::pair<LONG, LONG>> taken;
    for (DWORD i = FmtNextFlowBox(pPage->firstBox, iEnd, kFmtFlowAroundOnly); i != kFmtNoFlowBox;
         i = FmtNextFlowBox(i + 1, iEnd, kFmtFlowAroundOnly)) {
        // Skips the boxes numbered from first up to, but not including, end; a negative end skips
        // everything from first on. With 5 and 8, boxes 5, 6 and 7 are ignored.
        if (LONG(i) >= first && (end < 0 || LONG(i) < end))
            continue;
        const auto* pEntry = static_cast<const DSPBOX*>(DAMlock(&boxes, i));
        if (pEntry == nullptr)
            continue;
        const LONG lLeft = SHORT(pEntry->x);
        const LONG lRight = lLeft + pEntry->width - 1;
        const LONG lTop = SHORT(pEntry->y);
        const LONG lBottom = lTop + pEntry->height - 1;
        // Edges are inclusive, so a box sharing a single unit with the band counts as met.
        if (lRight < pBand->start || lLeft > pBand->end || lBottom < pBand->top || lTop > pBand->bottom)
            continue;
        taken.emplace_back(lLeft, lRight);
    }
    if (taken.empty())
        return kBoxScanNone;
    // The sweep needs the spans ordered by left edge. In a band 0 to 999 with 100 to 299 and 200
    // to 499 taken, it offers 0 to 99 and then 500 to 999, which wins. Between equal spans the
    // leftmost stays.
    std::sort(taken.begin(), taken.end());
    LONG lBestStart = 0, lBestEnd = -1;
    LONG lFrom = pBand->start;
    auto offer = [&](LONG a, LONG b) {
        if (b - a > lBestEnd - lBestStart) {
            lBestStart = a;
            lBestEnd = b;
        }
    };
    for (const auto& t : taken) {
        if (t.first > lFrom)
            offer(lFrom, t.first - 1);
        lFrom = std::max(lFrom, t.second + 1);
    }
    if (lFrom <= pBand->end)
        offer(lFrom, pBand->end);
    if (lBestEnd < lBestStart) {
        // Nothing is free: an empty span at the band's start.
        lBestStart = pBand->start;
        lBestEnd = pBand->start - 1;
    }
    pBand->start = SHORT(lBestStart);
    pBand->end = SHORT(lBestEnd);
    return kBoxScanMet;
}

int BoxMakeRoom(const BOXPOSITIONATTR& /*pos*/, const BOXWRAPATTR& wrap, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    const BOXLAYOUTLINE& l = w.line;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || pPage->boxCount == 0)
        return 0;
    if (l.fRestrictedScan != 0) {
        const LONG lLast = LONG(pPage->firstBox) + pPage->boxCount - 1;
        // When the skipped numbers cover the page's whole run of boxes, none is left to meet. For
        // boxes 4 to 6, a skip from 4 to 7 is enough, as its end is exclusive.
        if (w.aSkip[0] <= LONG(pPage->firstBox) && (w.aSkip[1] < 0 || w.aSkip[1] > lLast))
            return 0;
    }
    // A range below twice the minimum span could never pass the test in the loop, however far down
    // the band moved.
    if (LONG(w.horz.size) < 2 * LONG(l.minSpan))
        return 0;
    // The skip end may be opened to -1 for this search only, so each return after this point must
    // put it back.
    const LONG lKeptEnd = w.aSkip[1];
    if (l.fRestrictedScan != 0 && (wrap.bWrap & 0x0F) == kWrapNoneNibble)
        w.aSkip[1] = -1;
    BOXBAND band{w.horz.start, w.horz.end, SHORT(w.reqY + w.lineOffset), 0};
    band.bottom = SHORT(band.top + w.height - 1);
    // The step is the current line height; a zero one (no fixed height, no font or minimum
    // height) would never leave the band's place, so it is at least 1.
    LONG lStep = l.fixedHeight != 0 ? l.fixedHeight
                                    : std::max<LONG>(LONG(l.fontAscent) + l.fontDescent, l.minLineHeight);
    lStep = std::max<LONG>(lStep, 1);
    const SHORT topWas = band.top;
    int iAnswer = 0;
    for (;;) {
        // The scan narrows the band in place, so every try starts again from the full range.
        band.start = w.horz.start;
        band.end = w.horz.end;
        (void)BoxScanPageBoxes(&band, w.aSkip[0], w.aSkip[1]);
        if (LONG(band.end) - band.start + 1 >= 2 * LONG(l.minSpan))
            break;
        if (LONG(band.top) + lStep > w.areaBottom) {
            // No room down to the area's bottom: the box stays where it was.
            w.aSkip[1] = lKeptEnd;
            return 0;
        }
        band.top = SHORT(band.top + lStep);
        band.bottom = SHORT(band.bottom + lStep);
    }
    if (band.top != topWas) {
        // The request moves by the distance the band moved: from 500 to 620 adds 120.
        w.reqY = SHORT(w.reqY + (band.top - topWas));
        w.aOutside[kBoxEdgeTop] = 0;
    }
    if (band.start != w.horz.start || band.end != w.horz.end) {
        if (band.start != w.horz.start)
            w.areaLeft = band.start;
        if (band.end != w.horz.end)
            w.areaRight = band.end;
        // Area and range are narrowed together, and the answer 1 tells BoxLayoutFit that the sizes
        // must be chosen again.
        BoxSetRange(&w.horz, band.start, SHORT(band.end + 1));
        iAnswer = 1;
    }
    w.aSkip[1] = lKeptEnd;
    return iAnswer;
}

void BoxLayoutFit(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork)
{
    BOXLAYOUTWORK& w = *pWork;
    const BOXPOSITIONATTR& pos = pAttrs->position;
    // The anchor's line is the line being formatted: its height so far.
    w.lineOffset = w.line.lineHeight;
    BoxSetRange(&w.vert, w.areaTop, SHORT(w.areaBottom + 1));
    const bool fAligned = (pos.bHorzFlags & kBoxAlignToBits) != 0;
    BoxHorzRange(pWork, pos.bHorzFlags, pos.bLeftColumn, pos.bRightColumn);
    if (fAligned) {
        w.areaLeft = w.horz.start;
        w.areaRight = w.horz.end;
    }
    // The order matters: content room is computed from the chosen width and height, and the outer
    // size comes last.
    auto size = [&] {
        BoxChooseWidth(pos, pWork);
        BoxChooseHeight(pos, pWork);
        BoxMeasureContent(pAttrs, pWork);
        FmtBoxOuterSize(pWork);
    };
    size();
    if (fAligned && (pos.bAnchor & kBoxAnchorOverlap) == 0 && BoxMakeRoom(pos, pAttrs->wrap, pWork) == 1)
        size();
}
