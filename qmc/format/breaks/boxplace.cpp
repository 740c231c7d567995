// boxplace.cpp: the formatter's placement steps of graphics boxes.
#include "format/breaks/boxplace.h"
#include "boxes/boxrecord.h"
#include "boxes/model/boxanchor.h"
#include "boxes/model/placeentry.h"

#include "display/lines/dsplists.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "format/breaks/boxwork.h"
#include "format/breaks/columns.h"
#include "format/breaks/flowranges.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tablerows.h"
#include "format/fmtstate.h"

#include <algorithm>

LONG FmtBoxAlignOffset(BYTE bAlign, LONG lTop, LONG lBottom, LONG lSize)
{
    const BYTE b = bAlign & kFmtBoxVAlignBits;
    LONG lAt = lBottom - lSize + 1;
    if (b != 0 && b != 4 && b != 12)
        lAt = FmtBoxCentreIn(SHORT(lTop), SHORT(lBottom), WORD(lSize));
    if (lAt < lTop)
        return lTop;
    return std::min(lAt, lBottom);
}

LONG FmtBoxVerticalAt(BYTE bAlign, const FMTBOXAREA& area, LONG lHeight)
{
    return FmtBoxAlignOffset(bAlign, area.top, area.bottom, lHeight);
}

bool FmtBoxRefArea(FMTBOXAREA* pArea)
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return false;
    pArea->left = pPage->minLeftMargin;
    pArea->right = LONG(pPage->pageWidth) - pPage->minRightMargin - 1;
    switch (g_eng.doc.wContextKind) {
    case 0:
    case 7:
    case 8:
    case 10:
    case 11:
        pArea->top = pPage->topLimit;
        pArea->bottom = pPage->bottomLimit;
        break;
    case 1:
        pArea->top = pPage->bodyOffset;
        pArea->bottom = LONG(pPage->bodyBottom) - g_fmt.noteReserve - 1;
        break;
    default:
        // FIXME: the box engine gives headers, footers and the other kinds their own areas.
        pArea->top = pPage->bodyOffset;
        pArea->bottom = LONG(pPage->bodyBottom) - 1;
        break;
    }
    return true;
}

void FmtBoxFrameOffsets(BYTE bAlign, LONG lFreeWidth, LONG lFreeHeight, LONG* plX, LONG* plY)
{
    switch (bAlign & kFmtContentHAlign) {
    case 0:
    case 1: *plX = 0; break;
    case 2: *plX = lFreeWidth / 2; break;
    default: *plX = lFreeWidth; break;
    }
    const BYTE bV = bAlign & kFmtContentVAlign;
    *plY = bV == 0 ? 0 : bV == 8 ? lFreeHeight / 2 : lFreeHeight;
}

int FmtBoxOnLine(LONG lBoxTop, LONG lLineTop, LONG lNextTop, bool fFitsColumn, bool fCompleting)
{
    if (lBoxTop > lNextTop && fFitsColumn)
        return 0;
    const DSPPAGE* pPage = FmtCurrentPage();
    const bool fAnchored = pPage != nullptr && pPage->anchoredBoxes != 0;
    if (!fCompleting && (lBoxTop < lLineTop || fAnchored))
        return kFmtBoxAboveLine;
    return kFmtBoxOnLine;
}

int FmtBoxBeyondColumn(LONG lLeft)
{
    WORD wLeft = 0;
    WORD wRight = 0;
    if (g_fmt.lTablePos != kFmtTablePosUnset) {
        // Without an open cell the limits stay as given: nothing lies beyond them.
        wRight = 0xFFFF;
        FmtCellLimits(&wLeft, &wRight);
        return lLeft > wRight ? 1 : 0;
    }
    if (g_fmt.iColumn == 0)
        return 0;
    FmtColumnLimits(g_fmt.iColumn, &wLeft, &wRight);
    return lLeft > wRight ? 1 : 0;
}

int FmtBoxTextFit(BOXRECORD* pBox)
{
    if (g_fmt.lTablePos != kFmtTablePosUnset || FmtPageHasFlowBoxes() == 0)
        return 0;
    const DSPPAGE* pPage = FmtCurrentPage();
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    const DWORD iEnd = DWORD(pPage->firstBox) + pPage->boxCount;
    int iMoved = 0;
    for (DWORD i = FmtNextFlowBox(pPage->firstBox, iEnd, kFmtFlowAroundOnly); i != kFmtNoFlowBox;
         i = FmtNextFlowBox(i + 1, iEnd, kFmtFlowAroundOnly)) {
        const auto* pEntry = static_cast<const DSPBOX*>(DAMlock(&boxes, i));
        if (pEntry == nullptr || i == pBox->iBoxNumber || (pEntry->flags & kDbAlignMask) != 0)
            continue;
        const LONG lEntryRight = LONG(pEntry->x) + pEntry->width - 1;
        const LONG lEntryBottom = LONG(pEntry->y) + pEntry->height - 1;
        if (pEntry->x > pBox->lRight || lEntryRight < pBox->lLeft || lEntryBottom < pBox->lTop
            || LONG(pEntry->y) > pBox->lBottom)
            continue;
        const LONG lHeight = pBox->lBottom - pBox->lTop;
        pBox->lTop = lEntryBottom + 1;
        pBox->lBottom = pBox->lTop + lHeight;
        iMoved = 1;
    }
    return iMoved;
}

void FmtBoxClampToArea(const FMTBOXAREA& area, LONG lWidth, LONG lHeight, LONG* plLeft, LONG* plTop)
{
    // Both the area's and the box's far edges lie inside them: the box's right edge is its left
    // plus its span. A box larger than the area keeps to its left and top.
    *plLeft = std::max(area.left, std::min(*plLeft, area.right - lWidth));
    *plTop = std::max(area.top, std::min(*plTop, area.bottom - lHeight));
}

int FmtPlaceBox(BOXRECORD* pBox, bool* pfChanged)
{
    *pfChanged = false;
    FMTBOXAREA area{};
    if (!FmtBoxRefArea(&area))
        return 0;
    const LONG lWidth = pBox->lRight - pBox->lLeft;
    const LONG lHeight = pBox->lBottom - pBox->lTop;
    LONG lLeft = 0;
    LONG lTop = 0;
    EngCallHook(g_engHooks.pfnBoxPlaceByRule, pBox, &lLeft, &lTop);
    FmtBoxClampToArea(area, lWidth, lHeight, &lLeft, &lTop);
    const BYTE bAnchor = pBox->bAttach & kBoxAnchorBits;
    if (bAnchor == kBoxAnchorParagraph) {
        // Below the boxes already standing where it would go: tried at the new place, the box's
        // own rectangle then put back so that a change is still seen below.
        const LONG alWas[4] = {pBox->lLeft, pBox->lTop, pBox->lRight, pBox->lBottom};
        pBox->lLeft = lLeft;
        pBox->lRight = lLeft + lWidth;
        pBox->lTop = lTop;
        pBox->lBottom = lTop + lHeight;
        if (FmtBoxTextFit(pBox) != 0)
            lTop = pBox->lTop;
        pBox->lLeft = alWas[0];
        pBox->lTop = alWas[1];
        pBox->lRight = alWas[2];
        pBox->lBottom = alWas[3];
    }
    if ((bAnchor == kBoxAnchorChar || bAnchor == kBoxAnchorTableChar) && FmtBoxBeyondColumn(lLeft) != 0)
        return kFmtBoxNoRoom;
    const bool fFits = lTop + lHeight <= area.bottom;
    if (bAnchor == kBoxAnchorParagraph && !fFits)
        return kFmtBoxNoRoom;
    if (lLeft != pBox->lLeft || lTop != pBox->lTop) {
        pBox->lLeft = lLeft;
        pBox->lRight = lLeft + lWidth;
        pBox->lTop = lTop;
        pBox->lBottom = lTop + lHeight;
        *pfChanged = true;
    }
    const FMTSTATE& f = g_fmt;
    // FIXME: a page being completed leaves a box above the line on it.
    return FmtBoxOnLine(lTop, f.vPos, LONG(f.vPos) + f.lineRec.heightPage, fFits, /*fCompleting=*/false);
}

namespace {

// The box engine's hand-over of a character box's line figures (BoxApplyLineFigures) to the
// current line: its running width and position grow by a box that takes room; the ascent and
// descent candidates of a box that changes the line's height come back (false when none).
bool HandFiguresToLine(const BOXRECORD& box, WORD* pwAbove, WORD* pwBelow)
{
    FMTSTATE& f = g_fmt;
    BOXLINEAPPLY ln{};
    ln.hPos = SHORT(f.wLimitLeft + f.lineWidth);
    ln.runWidth = f.lineWidth;
    EngCallHook(g_engHooks.pfnBoxHandLineFigures, box, &ln);
    const WORD wGrown = WORD(ln.runWidth - f.lineWidth);
    f.lineWidth = ln.runWidth;
    f.lineWidth2 = WORD(f.lineWidth2 + wGrown);
    *pwAbove = ln.ascentCandidate;
    *pwBelow = ln.descentCandidate;
    return ln.fCandidates != 0;
}

}  // namespace

void FmtBoxLineRoom(const BOXRECORD& box)
{
    // Only the width: a replayed line keeps the height its record holds.
    WORD wAbove = 0, wBelow = 0;
    BOXRECORD widthOnly = box;
    widthOnly.lineFigures.bFlags &= BYTE(~kBoxLineChangesHeight);
    (void)HandFiguresToLine(widthOnly, &wAbove, &wBelow);
}

void FmtApplyBoxLineFigures(BOXRECORD* pBox)
{
    // A box at a margin takes no room on the line and leaves it as it is.
    if ((pBox->lineFigures.bFlags & kBoxLineTakesRoom) == 0)
        return;
    WORD wAbove = 0, wBelow = 0;
    if (!HandFiguresToLine(*pBox, &wAbove, &wBelow))
        return;
    FMTSTATE& f = g_fmt;
    f.lineAscent = std::max(f.lineAscent, wAbove);
    f.lineDescent = std::max(f.lineDescent, wBelow);
    // The box stands as far above the line's baseline as its layout put it, also where the area's
    // top held it lower: its top is the line's top plus the (raised) ascent less its extent above.
    // Under a fixed line height the baseline does not move.
    if (f.settings.wLineHeight != 0)
        return;
    const LONG lTop = LONG(f.vPos) + f.lineAscent - wAbove;
    pBox->lBottom += lTop - pBox->lTop;
    pBox->lTop = lTop;
}

namespace {

// The page id of a list entry that stands on no page.
constexpr WORD kBoxNoPage = 0xFFFF;
// The box code's lead byte, the low byte of a page entry's kind word.
constexpr WORD kBoxCodeWord = 0x00DF;

}  // namespace

WORD BoxPageKindWord(BYTE bAnchor)
{
    switch (bAnchor & kBoxAnchorBits) {
    case kBoxAnchorPage: return WORD(0x0100 | kBoxCodeWord);
    case kBoxAnchorParagraph: return WORD(0x0200 | kBoxCodeWord);
    default: return kBoxCodeWord;
    }
}

void FmtFillBoxPlacement(const BOXRECORD& box, BOXPLACEENTRY* pEntry)
{
    *pEntry = BOXPLACEENTRY{};
    const FMTSTATE& f = g_fmt;
    pEntry->awLine[0] = f.vPos;
    pEntry->awLine[1] = f.vPos2;
    pEntry->wTextKind = g_eng.doc.wContextKind;
    pEntry->wPage = FmtPageIndex();
    pEntry->wCode = BoxPageKindWord(box.bAttach);
    if (box.bContentKind == kBoxContentText)
        pEntry->abFlags[0] |= kBoxPlaceWrapsContents;
    EngCallHook(g_engHooks.pfnBoxFillPlacementAttrs, box, pEntry);
}

void FmtFillBoxPageRecord(DSPBOX* pRecord, const BOXRECORD& box)
{
    *pRecord = DSPBOX{};
    const DSPPAGE* pPage = FmtCurrentPage();
    pRecord->pageId = pPage != nullptr ? pPage->pageId : kBoxNoPage;
    pRecord->x = WORD(box.lLeft);
    pRecord->y = WORD(box.lTop);
    pRecord->width = WORD(box.lRight - box.lLeft + 1);
    pRecord->height = WORD(box.lBottom - box.lTop + 1);
    pRecord->wrapKind = BYTE(box.bWrapMode & 0x0F);
    pRecord->kind = BoxPageKindWord(box.bAttach);
    pRecord->contentRef = -1;
    pRecord->contentLink = nullptr;
    // A character box the line gives room to: the line's drawing steps past it.
    if ((box.lineFigures.bFlags & kBoxLineTakesRoom) != 0)
        pRecord->drawFlags |= kDbTakesLineRoom;
    EngCallHook(g_engHooks.pfnBoxFillPageRecordAttrs, box, pRecord);
}

int BoxAddToPageList(const DSPBOX& record, DWORD iBox)
{
    DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || iBox == kBoxNoNumber || iBox > 0xFFFF)
        return 0;
    DAMLIST& boxes = g_eng.doc.aLists[kDspListBoxes];
    const DWORD cBefore = boxes.cRecords;
    auto* pAt = static_cast<DSPBOX*>(EngListSeek(&boxes, iBox));
    void* pWork = iBox < cBefore ? pAt->contentLink : nullptr;
    *pAt = record;
    pAt->contentLink = pWork;
    pAt->contentRef = -1;
    // The entries the list grew by stand on no page until a box of their number is placed.
    for (DWORD i = cBefore; i < boxes.cRecords; ++i) {
        if (i == iBox)
            continue;
        auto* pGap = static_cast<DSPBOX*>(DAMlock(&boxes, i));
        if (pGap == nullptr)
            continue;
        *pGap = DSPBOX{};
        pGap->pageId = kBoxNoPage;
        pGap->kind = kDbSkipKind;
        pGap->contentRef = -1;
    }
    const DWORD dwFirst = pPage->boxCount == 0 ? iBox : std::min<DWORD>(pPage->firstBox, iBox);
    const DWORD dwEnd = pPage->boxCount == 0 ? iBox + 1 : std::max<DWORD>(DWORD(pPage->firstBox) + pPage->boxCount, iBox + 1);
    pPage->firstBox = WORD(dwFirst);
    pPage->boxCount = WORD(dwEnd - dwFirst);
    return 1;
}
