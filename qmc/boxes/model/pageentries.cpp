// pageentries.cpp: the page entries of the boxes follow their numbers (see pageentries.h).
#include "boxes/model/pageentries.h"

#include "boxes/draw/boxwork.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "engine/liststep.h"

#include <algorithm>

namespace {

constexpr WORD kNoPage = 0xFFFF;

DAMLIST& Entries()
{
    return g_eng.doc.aLists[kDspListBoxes];
}

bool Usable(const DAMLIST& l)
{
    return l.cbRecord == sizeof(DSPBOX) && l.cRecords != 0;
}

DSPBOX NoEntry()
{
    DSPBOX b{};
    b.pageId = kNoPage;
    b.kind = kDbSkipKind;
    b.contentRef = -1;
    return b;
}

// Each page's range (firstBox, boxCount) from the first to the last entry standing on it; a
// page without one keeps its start and counts none.
void RangesFromEntries()
{
    DAMLIST& l = Entries();
    DAMLIST& pages = g_eng.doc.aLists[kDspListPages];
    for (DWORD p = 0; p < pages.cRecords; ++p) {
        auto* pPage = static_cast<DSPPAGE*>(DAMlock(&pages, p));
        if (pPage == nullptr)
            continue;
        DWORD dwFirst = 0xFFFFFFFF, dwEnd = 0;
        for (DWORD i = 0; i < l.cRecords; ++i) {
            DSPBOX e{};
            if (DAMcopy(&l, i, &e) == 0 || e.pageId != pPage->pageId || e.kind == kDbSkipKind)
                continue;
            dwFirst = std::min(dwFirst, i);
            dwEnd = i + 1;
        }
        if (dwEnd == 0) {
            pPage->boxCount = 0;
            continue;
        }
        pPage->firstBox = WORD(dwFirst);
        pPage->boxCount = WORD(dwEnd - dwFirst);
    }
}

// The entry is now another number's: linked again under it before it is drawn.
void Renumbered(DSPBOX* pEntry)
{
    if (pEntry->contentRef >= 0)
        pEntry->contentRef = -1;
}

}  // namespace

void BoxEntriesMove(DWORD iFrom, DWORD iTo)
{
    DAMLIST& l = Entries();
    if (!Usable(l) || iFrom == iTo || iFrom >= l.cRecords || iTo >= l.cRecords)
        return;
    DSPBOX moved{};
    if (DAMcopy(&l, iFrom, &moved) == 0)
        return;
    DSPBOX e{};
    if (iFrom < iTo) {
        for (DWORD i = iFrom; i < iTo; ++i)
            if (DAMcopy(&l, i + 1, &e) != 0) {
                Renumbered(&e);
                (void)DAMreplace(&l, i, &e);
            }
    } else {
        for (DWORD i = iFrom; i > iTo; --i)
            if (DAMcopy(&l, i - 1, &e) != 0) {
                Renumbered(&e);
                (void)DAMreplace(&l, i, &e);
            }
    }
    Renumbered(&moved);
    (void)DAMreplace(&l, iTo, &moved);
    RangesFromEntries();
}

void BoxEntriesInsert(DWORD iBox)
{
    DAMLIST& l = Entries();
    if (!Usable(l) || iBox >= l.cRecords)
        return;
    // One more entry at the end, standing on no page, moves to iBox.
    const DWORD cBefore = l.cRecords;
    (void)EngListSeek(&l, cBefore);
    const DSPBOX none = NoEntry();
    for (DWORD i = cBefore; i < l.cRecords; ++i)
        (void)DAMreplace(&l, i, &none);
    BoxEntriesMove(cBefore, iBox);
}

void BoxEntriesRemove(DWORD iBox)
{
    DAMLIST& l = Entries();
    if (!Usable(l) || iBox >= l.cRecords)
        return;
    if (auto* pEntry = static_cast<DSPBOX*>(DAMlock(&l, iBox)); pEntry != nullptr) {
        BoxUnlinkContent(pEntry);
        *pEntry = NoEntry();
    }
    BoxEntriesMove(iBox, l.cRecords - 1);
    RangesFromEntries();
}
