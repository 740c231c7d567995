// pagefill.cpp: a new page record filled from the page definition in force.
#include "engine/pagefill.h"

#include "engine/enghooks.h"
#include "display/lines/dsppage.h"
#include "format/breaks/pagestate.h"
#include "engine/fmtstaterec.h"
#include "format/interp/papercode.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

void EngPageRecordFill(DSPPAGE* pPage, const DSPPAGE* pPrev, WORD wIndex)
{
    const FMTSTATE& f = g_fmt;
    const FMTSETTINGS& st = f.settings;
    std::memset(pPage, 0, sizeof *pPage);
    // The page's own number is its index: a box's page record names the page it stands on by it.
    pPage->pageId = wIndex;
    const WORD wDefLength = WdsGetU16(st.abPageDef + kFmtPaperLength);
    const WORD wDefWidth = WdsGetU16(st.abPageDef + kFmtPaperWidth);
    pPage->paperHeight = wDefLength != 0 ? wDefLength : kEngDefaultPaperHeight;
    pPage->paperWidth = wDefWidth != 0 ? wDefWidth : kEngDefaultPaperWidth;
    pPage->pageHeightPage = pPage->paperHeight;
    pPage->pageWidth = pPage->paperWidth;
    const WORD wTop = st.wMarginTop != 0 ? st.wMarginTop : WORD(f.pageFormat.yTopMargin);
    const WORD wBottom = st.wMarginBottom != 0 ? st.wMarginBottom : WORD(f.pageFormat.yBottomMargin);
    pPage->topAreaHeight = wTop;
    pPage->bottomAreaHeight = wBottom;
    pPage->bodyOffset = wTop;
    pPage->bodyBottom = WORD(std::max<LONG>(wTop, LONG(pPage->pageHeightPage) - wBottom));
    pPage->bottomAreaTop = pPage->bodyBottom;
    pPage->pageMarginLeft = st.wMarginLeft != 0 ? st.wMarginLeft : kEngDefaultLeftMargin;
    pPage->pageMarginRight = st.wMarginRight != 0 ? st.wMarginRight : WORD(f.pageFormat.xRightMargin);
    pPage->bodyLeft = pPage->pageMarginLeft;
    pPage->bodyRight = WORD(std::max<LONG>(pPage->bodyLeft, LONG(pPage->pageWidth) - pPage->pageMarginRight));
    pPage->numberPosKind = g_fmtPg.pageNumberPos.kind;
    EngCallHook(g_engHooks.pfnPageNumberFill, pPage);
    pPage->formIndex = 0xFF;
    pPage->borderRef = 0xFFFFFFFF;
    std::fill(std::begin(pPage->areaIds), std::end(pPage->areaIds), kDpAreaNone);
    if (pPrev != nullptr) {
        // The running values go on from the page before.
        std::copy(std::begin(pPrev->numbers), std::end(pPrev->numbers), pPage->numbers);
        std::copy(std::begin(pPrev->numberStyles), std::end(pPrev->numberStyles), pPage->numberStyles);
        ++pPage->numbers[0];
        ++pPage->numbers[1];
        pPage->setupAlign = pPrev->setupAlign;
        pPage->depthAdjust = pPrev->depthAdjust;
        pPage->pageFlags2 = BYTE(pPrev->pageFlags2 & kDp2TwoSidedMask);
        pPage->sheetId = pPrev->sheetId + 1;
    } else {
        pPage->numbers[0] = 1;
        pPage->numbers[1] = 1;
        pPage->numbers[2] = 1;   // chapter and volume start at 1 as their counters do
        pPage->numbers[3] = 1;
    }
    if ((pPage->numbers[0] & 0x01) != 0)
        pPage->pageFlags2 |= kDp2OddPage;
    EngPageCentringAtStart(pPage);
    pPage->pageFlags |= kDpEdgeTop | kDpEdgeBottom | kDpEdgeLeft | kDpEdgeRight;
    EngCallHook(g_engHooks.pfnLabelCellPlace, pPage, wIndex);
    EngCallHook(g_engHooks.pfnSubdividedCellPlace, pPage, wIndex);
    EngCallHook(g_engHooks.pfnBindingOffset, pPage);
    EngCallHook(g_engHooks.pfnPlacePageAreas, pPage);
    EngPageBoxLimits(pPage);
}

void EngPageCentringAtStart(DSPPAGE* pPage)
{
    // Centring every page holds from a page's start; the current page's centring belongs to the
    // page its code stands on, which flags the page when the formatter meets it.
    pPage->pageFlags2 = BYTE(g_fmt.settings.bCenterPages != 0 ? pPage->pageFlags2 | kDp2Centred
                                                              : pPage->pageFlags2 & ~kDp2Centred);
}

void EngPageBoxLimits(DSPPAGE* pPage)
{
    // Boxes of the main text stand in the page's body, both ends inside it.
    pPage->topLimit = pPage->bodyOffset;
    pPage->bottomLimit = WORD(std::max<LONG>(pPage->bodyOffset, LONG(pPage->bodyBottom) - 1));
}

void EngPageSetup(DSPPAGE* pPage, const DSPPAGE* pPrev, WORD wIndex, BYTE bAlign)
{
    EngPageRecordFill(pPage, pPrev, wIndex);
    pPage->setupAlign = bAlign;
}

void EngPageTakeDefinition(DSPPAGE* pPage, const DSPPAGE& fresh)
{
    // The edge bits place the page on its sheet; the others belong to the formatting.
    constexpr BYTE kPlacementBits = kDpEdgeTop | kDpEdgeBottom | kDpEdgeLeft | kDpEdgeRight;
    pPage->paperHeight = fresh.paperHeight;
    pPage->paperWidth = fresh.paperWidth;
    pPage->pageHeightPage = fresh.pageHeightPage;
    pPage->pageWidth = fresh.pageWidth;
    pPage->topOffset = fresh.topOffset;
    pPage->leftOffset = fresh.leftOffset;
    pPage->bindingWidth = fresh.bindingWidth;
    pPage->topAreaHeight = fresh.topAreaHeight;
    pPage->bottomAreaHeight = fresh.bottomAreaHeight;
    pPage->bottomAreaTop = fresh.bottomAreaTop;
    pPage->bodyOffset = fresh.bodyOffset;
    pPage->bodyBottom = fresh.bodyBottom;
    pPage->bodyLeft = fresh.bodyLeft;
    pPage->bodyRight = fresh.bodyRight;
    pPage->topLimit = fresh.topLimit;
    pPage->bottomLimit = fresh.bottomLimit;
    pPage->pageMarginLeft = fresh.pageMarginLeft;
    pPage->pageMarginRight = fresh.pageMarginRight;
    pPage->numberPosKind = fresh.numberPosKind;
    pPage->numberFont = fresh.numberFont;
    pPage->numberLineHeight = fresh.numberLineHeight;
    pPage->numberAttributes = fresh.numberAttributes;
    std::copy(std::begin(fresh.numberColor), std::end(fresh.numberColor), pPage->numberColor);
    std::copy(std::begin(fresh.areaIds), std::end(fresh.areaIds), pPage->areaIds);
    pPage->pageFlags = BYTE((pPage->pageFlags & ~kPlacementBits) | (fresh.pageFlags & kPlacementBits));
    pPage->pageFlags3 = BYTE((pPage->pageFlags3 & ~kDp3BindingMask) | (fresh.pageFlags3 & kDp3BindingMask));
}
