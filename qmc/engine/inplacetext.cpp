// inplacetext.cpp: where a box's text typed in place stands in its parent's view.
#include "engine/inplacetext.h"

#include "display/lines/dspbox.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/engstate.h"
#include "engine/subdocopen.h"
#include "platform/maker/dam/dam.h"

#include <algorithm>

ENGINPLACETEXT g_engInPlace{};

void EngInPlaceBegin(WORD wBox)
{
    g_engInPlace = ENGINPLACETEXT{};
    if (g_eng.hDocCurrent == nullptr || g_eng.doc.hParent == nullptr || g_eng.doc.wContextKind != kEngKindBoxText)
        return;
    g_engInPlace.hText = g_eng.hDocCurrent;
    g_engInPlace.wBox = wBox;
}

void EngInPlaceEnd(const DOCSTATE* hDoc)
{
    if (hDoc == nullptr || hDoc != g_engInPlace.hText)
        return;
    void (*pfnEnded)() = g_engInPlace.pfnEnded;
    g_engInPlace = ENGINPLACETEXT{};
    if (pfnEnded != nullptr)
        pfnEnded();
}

DOCSTATE* EngInPlaceParent()
{
    const ENGINPLACETEXT& t = g_engInPlace;
    if (t.hText == nullptr || t.hText != g_eng.hDocCurrent || g_eng.doc.wContextKind != kEngKindBoxText)
        return nullptr;
    return g_eng.doc.hParent;
}

namespace {

constexpr WORD kInPlaceViewDraft = 1;      // the draft view's mode word
constexpr WORD kInPlaceViewModeBits = 0x03;   // the mode's bits compared with the page view
constexpr WORD kInPlaceViewPage = 2;

bool PageViewMode(WORD wViewMode)
{
    return (wViewMode & kInPlaceViewModeBits) == kInPlaceViewPage;
}

// The box's entry in the parent's box list and the page record that lists it; false when the
// current document is not typed in place or the box stands on no laid-out page.
bool InPlaceBoxAndPage(DSPBOX* pBox, DSPPAGE* pPage)
{
    DOCSTATE* hParent = EngInPlaceParent();
    if (hParent == nullptr)
        return false;
    // The box's entry is its number in the parent's box list; the page that lists it gives its
    // page's top.
    if (DAMcopy(&hParent->aLists[kDspListBoxes], g_engInPlace.wBox, pBox) == 0 || pBox->width == 0 || pBox->height == 0)
        return false;
    DAMLIST& pages = hParent->aLists[kDspListPages];
    for (DWORD i = 0; i < pages.cRecords; ++i) {
        if (DAMcopy(&pages, i, pPage) == 0)
            return false;
        if (pPage->pageId == pBox->pageId && g_engInPlace.wBox >= pPage->firstBox &&
            g_engInPlace.wBox < DWORD(pPage->firstBox) + pPage->boxCount)
            return true;
    }
    return false;
}

}  // namespace

LONG EngBoxDraftShift(const DSPPAGE& page, WORD wViewMode)
{
    return wViewMode == kInPlaceViewDraft ? LONG(page.bodyOffset) : 0;
}

bool EngInPlaceBoxRect(ENGINPLACERECT* pRect, WORD wViewMode)
{
    DSPBOX box{};
    DSPPAGE page{};
    if (!InPlaceBoxAndPage(&box, &page))
        return false;
    const LONG lPageTop = LONG(PageViewMode(wViewMode) ? page.absTopPage : page.absTopNormal);
    *pRect = ENGINPLACERECT{LONG(box.x), lPageTop + box.y - EngBoxDraftShift(page, wViewMode), LONG(box.width),
                            LONG(box.height)};
    return true;
}

bool EngInPlaceRoomOnPage(LONG* px, LONG* py, LONG* plPageTop, bool fPageView)
{
    DSPBOX box{};
    DSPPAGE page{};
    if (!InPlaceBoxAndPage(&box, &page))
        return false;
    *px = LONG(box.x) + g_engInPlace.dx;
    *py = LONG(box.y) + g_engInPlace.dy;
    *plPageTop = LONG(fPageView ? page.absTopPage : page.absTopNormal);
    return true;
}

bool EngInPlaceOrigin(LONG* px, LONG* py, WORD wViewMode)
{
    ENGINPLACERECT rc{};
    if (!EngInPlaceBoxRect(&rc, wViewMode))
        return false;
    const bool fPageView = PageViewMode(wViewMode);
    // The text's lines are drawn in the room from its page's body top (page view) or its
    // page's top.
    LONG lTextTop = 0;
    if (const auto* pPage = reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent); pPage != nullptr)
        lTextTop = fPageView ? LONG(pPage->absTopPage) + pPage->bodyOffset : LONG(pPage->absTopNormal);
    *px = rc.left + g_engInPlace.dx;
    *py = rc.top + g_engInPlace.dy - lTextTop;
    return true;
}

LONG EngLinesExtent(DAMLIST* pLines)
{
    if (pLines == nullptr)
        return 0;
    LONG lTop = 0, lBottom = 0;
    bool fAny = false;
    for (DWORD i = 0; i < pLines->cRecords; ++i) {
        DSPLINE line{};
        if (DAMcopy(pLines, i, &line) == 0 || line.heightPage == 0)
            continue;
        const LONG t = line.topPage, b = LONG(line.topPage) + line.heightPage;
        lTop = fAny ? std::min(lTop, t) : t;
        lBottom = fAny ? std::max(lBottom, b) : b;
        fAny = true;
    }
    return fAny ? lBottom - lTop : 0;
}
