// pageareas.cpp: a page's header and footer areas placed from the slots in force.
#include "format/pageareas.h"

#include "display/lines/dspareas.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "engine/textpackets.h"
#include "format/fmtstate.h"
#include "format/handlers/structstate.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

namespace {

// The header or footer slot (a kind 0 to 3) whose text goes on a page of that parity; its packet,
// or 0 when the slot names none or its occurrence leaves the page out.
WORD PaSlotPacket(int iKind, bool bOdd)
{
    const FMTHFSLOT& slot = g_fmtStruct.hfSlots[iKind];
    const WORD wOccurrence = slot.wSubdocWord;
    if (slot.wPacket == 0 || (wOccurrence & (bOdd ? kFmtOccurrenceOdd : kFmtOccurrenceEven)) == 0)
        return 0;
    return slot.wPacket;
}

// The index of an area record equal to a in list 8, appended when there is none; kDpAreaNone
// when the list cannot take it or its index does not fit an area id.
WORD PaAreaRecord(const DSPAREAREC& a)
{
    DAMLIST* pList = &g_eng.doc.aLists[kDspListAreas];
    if (pList->cbRecord < sizeof(DSPAREAREC))
        return kDpAreaNone;
    for (DWORD i = 0; i < pList->cRecords && i < kDpAreaNoneBit; ++i) {
        DSPAREAREC r{};
        if (DAMcopy(pList, i, &r) != 0 && r.subDoc == a.subDoc && r.height == a.height && r.height2 == a.height2 &&
            r.top == a.top && r.left == a.left && r.width == a.width)
            return WORD(i);
    }
    if (pList->cRecords >= kDpAreaNoneBit || DAMadd(pList, &a) == nullptr)
        return kDpAreaNone;
    return WORD(pList->cRecords - 1);
}

// One zone (the two headers or the two footers): each area placed, the zone's height (its
// tallest area) answered. bBottom places the areas so that they end at lEdge, else from it.
LONG PaPlaceZone(DSPPAGE* pPage, int iFirst, LONG lEdge, bool bBottom)
{
    const bool bOdd = (pPage->pageFlags2 & kDp2OddPage) != 0;
    LONG lZone = 0;
    for (int iKind = iFirst; iKind < iFirst + 2; ++iKind) {
        const WORD wPacket = PaSlotPacket(iKind, bOdd);
        const LONG lHeight = std::min<LONG>(FmtAreaTextHeight(wPacket), 0x7FFF);
        if (lHeight <= 0)
            continue;
        DSPAREAREC a{};
        a.subDoc = wPacket;
        a.height = WORD(lHeight);
        a.top = WORD(std::max<LONG>(0, bBottom ? lEdge - lHeight : lEdge));
        const WORD wId = PaAreaRecord(a);
        if (wId == kDpAreaNone)
            continue;
        pPage->areaIds[iKind] = wId;
        lZone = std::max(lZone, lHeight);
    }
    return lZone;
}

}  // namespace

LONG FmtAreaTextHeight(WORD wPacket)
{
    DAMLIST* pLists = EngParkedTextLists(wPacket);
    if (pLists == nullptr)
        return 0;
    DAMLIST* pLines = &pLists[kDspListLines];
    if (pLines->cbRecord < sizeof(DSPLINE))
        return 0;
    LONG lTop = 0, lBottom = 0;
    bool bAny = false;
    for (DWORD i = 0; i < pLines->cRecords; ++i) {
        DSPLINE line{};
        if (DAMcopy(pLines, i, &line) == 0 || line.heightPage <= 0)
            continue;
        lTop = bAny ? std::min<LONG>(lTop, line.topPage) : line.topPage;
        lBottom = bAny ? std::max<LONG>(lBottom, LONG(line.topPage) + line.heightPage) : LONG(line.topPage) + line.heightPage;
        bAny = true;
    }
    return bAny ? lBottom - lTop : 0;
}

void FmtPlacePageAreas(DSPPAGE* pPage)
{
    if (pPage == nullptr || g_eng.doc.hParent != nullptr)
        return;
    const FMTSETTINGS& st = g_fmt.settings;
    const LONG lHeaders = PaPlaceZone(pPage, kDpAreaHeaderA, pPage->topAreaHeight, false);
    const LONG lFooters = PaPlaceZone(pPage, kDpAreaFooterA, pPage->bottomAreaTop, true);
    if (lHeaders > 0) {
        const LONG lGap = st.wHeaderDistance != 0 ? st.wHeaderDistance : kFmtAreaGapDefault;
        const LONG lTop = std::min<LONG>(LONG(pPage->bodyOffset) + lHeaders + lGap, LONG(pPage->bodyBottom) - 1);
        pPage->bodyOffset = WORD(std::max<LONG>(pPage->bodyOffset, lTop));
    }
    if (lFooters > 0) {
        const LONG lGap = st.wFooterDistance != 0 ? st.wFooterDistance : kFmtAreaGapDefault;
        const LONG lBottom = std::max<LONG>(LONG(pPage->bodyBottom) - lFooters - lGap, LONG(pPage->bodyOffset) + 1);
        pPage->bodyBottom = WORD(std::min<LONG>(pPage->bodyBottom, lBottom));
    }
}
