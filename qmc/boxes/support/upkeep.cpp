// upkeep.cpp: dropping the renderings of the boxes whose pictures hold formatted text, and moving
// the document's controls as the view scrolls.
#include "boxes/support/upkeep.h"

#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "display/driver/drawsetup.h"
#include "display/viewstate.h"
#include "display/viewunits.h"
#include "engine/boxlists.h"
#include "engine/engstate.h"
#include "graphics/gfxseams.h"
#include "platform/maker/axctlkit/axctlkit.h"

#include <cstdlib>

void BoxDropAttrsRendering(BOXATTRS* pAttrs)
{
    if (pAttrs == nullptr)
        return;
    pAttrs->wDisplay = WORD(pAttrs->wDisplay & ~kBoxDisplayValid);
    GfxReleaseCachedBitmap(pAttrs->pRenderCache);
    pAttrs->pRenderCache = nullptr;
}

void BoxDropRendering(BOXINST* pBox)
{
    if (pBox != nullptr)
        BoxDropAttrsRendering(&pBox->working);
}

void BoxForEachFormattedBox(void (*pfnOperation)(BOXINST* pBox))
{
    if (pfnOperation == nullptr)
        return;
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        BOXINST* pBox = p->pBox;
        if (pBox == nullptr)
            continue;
        const BYTE bType = pBox->working.content.bType;
        if (bType == kBoxCtText || bType == kBoxCtLinkedText || BoxShowsNumber(pBox->working))
            pfnOperation(pBox);
    }
}

void BoxDropFormattedRenderings()
{
    BoxForEachFormattedBox(BoxDropRendering);
}

namespace {

// The view's converters take 16 bits: a longer scroll (a jump over many pages) is converted in
// steps of a whole number of screen units (the largest multiple of wUnit document units that fits
// 15 bits), whose conversions are exact, and the rest rounded as a scroll of its own.
LONG UpScreenUnits(const VIEWSTATE* pView, LONG lAmount, WORD wUnit, WORD (*pfnConvert)(const VIEWSTATE*, WORD))
{
    const LONG lUnit = wUnit != 0 ? wUnit : 1;
    const LONG lStep = 0x7FFF - 0x7FFF % lUnit;
    LONG lLeft = std::labs(lAmount);
    LONG lUnits = 0;
    for (; lLeft > lStep; lLeft -= lStep)
        lUnits += lStep / lUnit;
    return lUnits + pfnConvert(pView, WORD(lLeft));
}

WORD UpVertical(const VIEWSTATE* pView, WORD w)
{
    return DspDocToPixelsYDiv(pView, w);
}

}  // namespace

void BoxScrollControls(const VIEWSTATE* pView, LONG lHorizontal, LONG lVertical)
{
    CAXControlList* pList = g_eng.pfx.pControls;
    if (pView == nullptr || pList == nullptr)
        return;
    const LONG lDx = UpScreenUnits(pView, lHorizontal, pView->wScaleDiv, EngDivDocUnitRound);
    const LONG lDy = UpScreenUnits(pView, lVertical, pView->scaleV.wDen, UpVertical);
    pList->ScrollControls(lHorizontal >= 0 ? -lDx : lDx, lVertical >= 0 ? -lDy : lDy);
}
