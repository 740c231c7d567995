// upkeep.cpp: dropping the renderings of the boxes whose pictures hold formatted text.
#include "boxes/support/upkeep.h"

#include "boxes/model/boxattrs.h"
#include "boxes/model/boxlist.h"
#include "engine/boxlists.h"
#include "graphics/gfxseams.h"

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
        if (bType == kBoxCtText || bType == kBoxCtLinkedText || pBox->working.caption.wNumberStyle != 0)
            pfnOperation(pBox);
    }
}

void BoxDropFormattedRenderings()
{
    BoxForEachFormattedBox(BoxDropRendering);
}
