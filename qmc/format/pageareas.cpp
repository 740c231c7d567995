// pageareas.cpp: a page's header and footer areas placed from the slots in force, and the
// footnotes placed at the foot of the page their note codes stand on.
#include "format/pageareas.h"

#include "display/lines/dspareas.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/dspnoteentry.h"
#include "display/lines/dsplinedefs.h"
#include "engine/engstate.h"
#include "engine/textpackets.h"
#include "engine/liststep.h"
#include "format/breaks/linemeasure.h"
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
    ENGPARKEDTEXT* pParked = EngParkedText(wPacket);
    if (pParked == nullptr)
        return 0;
    DAMLIST* pLines = &pParked->aLists[kDspListLines];
    DAMLIST* pPages = &pParked->aLists[kDspListPages];
    if (pLines->cbRecord < sizeof(DSPLINE) || pPages->cbRecord < sizeof(DSPPAGE))
        return 0;
    // Only the lines of the pages the text was last laid out on count: a text laid out shorter
    // than before keeps its old line records past its end.
    const DWORD cPages = std::min<DWORD>(pParked->adwPositions[kEngPageList] + 1, pPages->cRecords);
    LONG lTop = 0, lBottom = 0;
    bool bAny = false;
    for (DWORD iPage = 0; iPage < cPages; ++iPage) {
        DSPPAGE page{};
        if (DAMcopy(pPages, iPage, &page) == 0)
            continue;
        for (DWORD i = page.firstLine; i < DWORD(page.firstLine) + page.lineCount && i < pLines->cRecords; ++i) {
            DSPLINE line{};
            if (DAMcopy(pLines, i, &line) == 0 || line.heightPage <= 0)
                continue;
            lTop = bAny ? std::min<LONG>(lTop, line.topPage) : line.topPage;
            lBottom = bAny ? std::max<LONG>(lBottom, LONG(line.topPage) + line.heightPage) : LONG(line.topPage) + line.heightPage;
            bAny = true;
        }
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

namespace {

// The taller of a zone's two areas (headers from kDpAreaHeaderA, footers from kDpAreaFooterA) on
// a page, as its area records give them.
LONG PaZoneHeight(const DSPPAGE& page, int iFirst)
{
    DAMLIST* pAreas = &g_eng.doc.aLists[kDspListAreas];
    LONG lZone = 0;
    for (int iKind = iFirst; iKind < iFirst + 2; ++iKind) {
        DSPAREAREC a{};
        if ((page.areaIds[iKind] & kDpAreaNoneBit) == 0 && DAMcopy(pAreas, page.areaIds[iKind], &a) != 0)
            lZone = std::max<LONG>(lZone, a.height);
    }
    return lZone;
}

// Page iPage's laid-out lines moved down by lDelta (up when negative) in page view, with the line
// being laid out when the page is the current one.
void PaMovePageLines(DWORD iPage, const DSPPAGE& page, LONG lDelta)
{
    DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    if (lDelta == 0 || lines.cbRecord < sizeof(DSPLINE))
        return;
    for (DWORD i = page.firstLine; i < DWORD(page.firstLine) + page.lineCount && i < lines.cRecords; ++i) {
        auto* pLine = static_cast<DSPLINE*>(DAMlock(&lines, i));
        if (pLine != nullptr && pLine->heightPage != 0) {
            pLine->topPage = SHORT(pLine->topPage + lDelta);
            pLine->nextTopPage = WORD(LONG(pLine->nextTopPage) + lDelta);
        }
    }
    const DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    if (pages.pCurrent != nullptr && pages.iCurrent == iPage) {
        FMTSTATE& f = g_fmt;
        f.vPos = WORD(LONG(f.vPos) + lDelta);
        f.lineRec.topPage = SHORT(f.lineRec.topPage + lDelta);
        f.lineRec.nextTopPage = WORD(LONG(f.lineRec.nextTopPage) + lDelta);
    }
}

// Page iPage's areas that name wPacket given the text's new height lHeight; true when one changed.
bool PaRefreshPageAreas(DWORD iPage, DSPPAGE* pPage, WORD wPacket, LONG lHeight)
{
    DAMLIST* pAreas = &g_eng.doc.aLists[kDspListAreas];
    const LONG lHeadersBefore = PaZoneHeight(*pPage, kDpAreaHeaderA);
    const LONG lFootersBefore = PaZoneHeight(*pPage, kDpAreaFooterA);
    bool bChanged = false;
    for (int iKind = kDpAreaHeaderA; iKind <= kDpAreaFooterB; ++iKind) {
        DSPAREAREC a{};
        if ((pPage->areaIds[iKind] & kDpAreaNoneBit) != 0 || DAMcopy(pAreas, pPage->areaIds[iKind], &a) == 0 ||
            a.subDoc != wPacket || LONG(a.height) == lHeight)
            continue;
        bChanged = true;
        if (lHeight <= 0) {
            pPage->areaIds[iKind] = kDpAreaNone;
            continue;
        }
        // A footer ends where it ended: at the bottom margin.
        if (iKind >= kDpAreaFooterA)
            a.top = WORD(std::max<LONG>(0, LONG(a.top) + a.height - lHeight));
        a.height = WORD(lHeight);
        const WORD wId = PaAreaRecord(a);
        pPage->areaIds[iKind] = wId;
    }
    if (!bChanged)
        return false;
    const LONG lHeaderGrowth = PaZoneHeight(*pPage, kDpAreaHeaderA) - lHeadersBefore;
    const LONG lFooterGrowth = PaZoneHeight(*pPage, kDpAreaFooterA) - lFootersBefore;
    const WORD wOldBody = pPage->bodyOffset;
    // The gap to the body goes with the zone: a zone that appears or goes takes or gives it back
    // with its areas' height only, which is how the page was laid out (the gap is the page's
    // definition, not the text's).
    const LONG lLowestTop = std::max<LONG>(pPage->topAreaHeight, LONG(pPage->bodyBottom) - 1);
    pPage->bodyOffset = WORD(std::clamp<LONG>(LONG(pPage->bodyOffset) + lHeaderGrowth, pPage->topAreaHeight, lLowestTop));
    pPage->bodyBottom = WORD(std::max<LONG>(LONG(pPage->bodyBottom) - lFooterGrowth, LONG(pPage->bodyOffset) + 1));
    pPage->bottomAreaTop = WORD(std::max<LONG>(pPage->bottomAreaTop, pPage->bodyBottom));
    pPage->topLimit = pPage->bodyOffset;
    pPage->bottomLimit = WORD(std::max<LONG>(pPage->bodyOffset, LONG(pPage->bodyBottom) - 1));
    PaMovePageLines(iPage, *pPage, LONG(pPage->bodyOffset) - LONG(wOldBody));
    return true;
}

}  // namespace

int FmtStoreAreaLayout(WORD wPacket)
{
    if (wPacket == 0 || g_eng.doc.hParent != nullptr)
        return 0;
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    if (pPages->cbRecord < sizeof(DSPPAGE) || g_eng.doc.aLists[kDspListAreas].cbRecord < sizeof(DSPAREAREC))
        return 0;
    const LONG lHeight = std::min<LONG>(FmtAreaTextHeight(wPacket), 0x7FFF);
    int cChanged = 0;
    const DWORD cPages = EngListLaidOut(pPages);
    for (DWORD i = 0; i < cPages; ++i) {
        auto* pPage = static_cast<DSPPAGE*>(DAMlock(pPages, i));
        if (pPage != nullptr && PaRefreshPageAreas(i, pPage, wPacket, lHeight))
            ++cChanged;
    }
    return cChanged;
}

namespace {

// The area kind a footnote's text is drawn with: a top or bottom area's.
constexpr BYTE kFnAreaKind = 3;

// The depth of the page's footnote zone (the separator space and every note of the page's range,
// each after the spacing between notes), with each entry's offset below the separator space
// written on the way.
LONG FnLayOutZone(DAMLIST* pNotes, const DSPPAGE& page)
{
    const LONG lBetween = g_fmt.settings.wFootnoteSpace;
    LONG lOffset = page.separatorHeight;
    for (WORD i = 0; i < page.footnoteCount; ++i) {
        auto* e = static_cast<DSPNOTEENTRY*>(DAMlock(pNotes, DWORD(page.firstFootnote) + i));
        if (e == nullptr)
            break;
        const LONG lAbove = i == 0 ? 0 : lBetween;
        lOffset += lAbove;
        e->spaceAbove = WORD(lAbove);
        e->offset = WORD(std::min<LONG>(lOffset, 0xFFFF));
        lOffset += e->height;
    }
    return lOffset;
}

// The page's footnote zone laid out and placed: it ends at the body's bottom, and the footer
// zone's top follows the separator space's end.
void FnPlaceZone(DAMLIST* pNotes, DSPPAGE* pPage)
{
    const LONG lZone = FnLayOutZone(pNotes, *pPage);
    pPage->footnoteTop = WORD(std::max<LONG>(pPage->bodyOffset, LONG(pPage->bodyBottom) - lZone));
    pPage->bottomAreaTop = WORD(pPage->footnoteTop + pPage->separatorHeight);
}

}  // namespace

void FmtPlaceFootnote(WORD wPacket)
{
    if (wPacket == 0 || g_eng.doc.hParent != nullptr)
        return;
    DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return;
    const LONG lHeight = std::min<LONG>(FmtAreaTextHeight(wPacket), 0x7FFF);
    if (lHeight <= 0)
        return;
    DAMLIST* pNotes = &g_eng.doc.aLists[kDspListNotes];
    if (pNotes->cbRecord < sizeof(DSPNOTEENTRY))
        return;
    // The note's entry in the page's range when a walk placed it before.
    DSPNOTEENTRY* pEntry = nullptr;
    for (WORD i = 0; i < pPage->footnoteCount && pEntry == nullptr; ++i) {
        auto* e = static_cast<DSPNOTEENTRY*>(DAMlock(pNotes, DWORD(pPage->firstFootnote) + i));
        if (e != nullptr && e->noteNumber == wPacket)
            pEntry = static_cast<DSPNOTEENTRY*>(EngListSeek(pNotes, DWORD(pPage->firstFootnote) + i));
    }
    if (pEntry == nullptr) {
        // A new entry follows the page's own; a range that does not end at the list's current
        // record was left by an earlier layout, and the page starts its range afresh.
        const DWORD iNext = pNotes->pCurrent != nullptr ? pNotes->iCurrent + 1 : 0;
        if (pPage->footnoteCount == 0 || DWORD(pPage->firstFootnote) + pPage->footnoteCount != iNext) {
            pPage->firstFootnote = WORD(iNext);
            pPage->footnoteCount = 0;
        }
        pEntry = static_cast<DSPNOTEENTRY*>(EngListNext(pNotes));
        *pEntry = DSPNOTEENTRY{};
        pEntry->noteNumber = wPacket;
        ++pPage->footnoteCount;
    }
    pEntry->height = WORD(lHeight);
    pEntry->areaKind = kFnAreaKind;
    const NOTESEPLINE& sep = g_fmt.noteSep;
    pPage->separatorHeight = WORD(std::min<LONG>(LONG(sep.spaceAbove) + sep.spaceBelow, 0x7FFF));
    const LONG lBodyWidth = LONG(pPage->bodyRight) - pPage->bodyLeft;
    pPage->bodyLimitLeft = pPage->bodyLeft;
    pPage->bodyLimitRight = WORD(pPage->bodyLeft + std::min<LONG>(sep.length != 0 ? sep.length : lBodyWidth, lBodyWidth));
    FnPlaceZone(pNotes, pPage);
    // The footer zone's top moves up to where the separator space ends, so the notes stand
    // below the separator whether the drawer reckons it from footnoteTop or from that top (a
    // page ending in the main text). Both follow from the body's bottom, which stays, so placing
    // the notes again gives the same zone. The strip below the footer areas (the bottom margin)
    // keeps its height: the notes stand in the body above it, and the margin's guide and a page
    // number at the foot stay where the margin begins.
    g_fmt.noteReserve = WORD(std::max<LONG>(g_fmt.noteReserve, LONG(pPage->bodyBottom) - pPage->footnoteTop));
}

void FmtDropFootnote(WORD wPacket)
{
    if (wPacket == 0 || g_eng.doc.hParent != nullptr)
        return;
    DSPPAGE* pPage = FmtCurrentPage();
    DAMLIST* pNotes = &g_eng.doc.aLists[kDspListNotes];
    if (pPage == nullptr || pNotes->cbRecord < sizeof(DSPNOTEENTRY))
        return;
    WORD iGone = pPage->footnoteCount;
    for (WORD i = 0; i < pPage->footnoteCount && iGone == pPage->footnoteCount; ++i) {
        const auto* e = static_cast<const DSPNOTEENTRY*>(DAMlock(pNotes, DWORD(pPage->firstFootnote) + i));
        if (e != nullptr && e->noteNumber == wPacket)
            iGone = i;
    }
    if (iGone == pPage->footnoteCount)
        return;
    // The later entries of the page's range move up over the note's, and the range ends one
    // sooner; the list's records past the range are the later pages', which lay their notes
    // out again when they are reached.
    for (WORD i = iGone; i + 1 < pPage->footnoteCount; ++i) {
        const auto* pNext = static_cast<const DSPNOTEENTRY*>(DAMlock(pNotes, DWORD(pPage->firstFootnote) + i + 1));
        auto* pAt = static_cast<DSPNOTEENTRY*>(DAMlock(pNotes, DWORD(pPage->firstFootnote) + i));
        if (pNext == nullptr || pAt == nullptr)
            break;
        *pAt = *pNext;
    }
    --pPage->footnoteCount;
    if (pPage->footnoteCount == 0) {
        // No note left: the page's foot is as a page without notes has it.
        pPage->separatorHeight = 0;
        pPage->footnoteTop = pPage->bodyBottom;
        pPage->bottomAreaTop = pPage->bodyBottom;
        return;
    }
    FnPlaceZone(pNotes, pPage);
}
