// boxlistops.cpp: the box list's routines over the taken-up boxes.
#include "boxes/model/boxlistops.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/edit/editcycle.h"
#include "boxes/families/families.h"
#include "boxes/model/boxattrs.h"

namespace {

// A box the open edits hold: dropping it would leave them pointing at freed memory.
bool Held(const BOXINST* pBox)
{
    const BOXDOCLISTS& l = BoxLists();
    return pBox == l.pCurrent || pBox == l.pUnderEdit || pBox == l.pContentBox || BoxOnEditStack(pBox);
}

// Frees every taken-up box that is not held and that the test picks.
template <class PICK>
void DropUsers(PICK pick)
{
    for (BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext) {
        if (n->pBox == nullptr || Held(n->pBox) || !pick(*n->pBox))
            continue;
        BoxInstFree(n->pBox);
        n->pBox = nullptr;
    }
}

// The values of style block `style` with the overrides of `own` laid over them, into *pDst.
void Restyle(BOXATTRS* pDst, const BOXATTRS& style, const BOXATTRS& own)
{
    BOXATTRS fresh{};
    BoxCopyAttrs(&fresh, style);
    BoxAttrsOverlay(&fresh, own);
    BoxCopyAttrs(pDst, fresh);
    BoxFreeAttrs(&fresh);
}

}  // namespace

SHORT BoxDepthAdjust(const SHORT pair[2], const BOXDEPTHLAYOUT& layout)
{
    SHORT d = SHORT(pair[1] - layout.nDepth);
    if (d > 0 && layout.pfnAdjust != nullptr)
        d = layout.pfnAdjust(d, layout.pCtx);
    return SHORT(d - pair[1]);
}

int BoxRectsOverlap(const BOXRECT16& a, const BOXRECT16& b)
{
    const LONG aRight = LONG(a.x) + a.cx;
    const LONG bRight = LONG(b.x) + b.cx;
    const LONG aBottom = LONG(a.y) + a.cy;
    const LONG bBottom = LONG(b.y) + b.cy;
    return a.x < bRight && b.x < aRight && a.y < bBottom && b.y < aBottom ? 1 : 0;
}

void BoxStylePropagate(WORD wStyle)
{
    BOXINST* pStyle = BoxLoadInstance(wStyle);
    if (pStyle == nullptr)
        return;
    // The style's instance is read for its values only: no edit state of its own.
    pStyle->wFlags = 0;
    pStyle->wUndoSerial = 0;
    pStyle->wContentStamp = 0;
    for (BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext) {
        if (n->wPacketId != wStyle || n->pBox == nullptr)
            continue;
        BOXINST* pBox = n->pBox;
        Restyle(&pBox->working, pStyle->stored, pBox->working);
        Restyle(&pBox->stored, pStyle->stored, pBox->stored);
    }
    BoxInstFree(pStyle);
}

WORD BoxBorderStyleOf(const BOXATTRS& attrs)
{
    return BoxBorderFamilyStyle(attrs.border);
}

void BoxDropUsersOfFill(WORD wFillStyle)
{
    DropUsers([wFillStyle](const BOXINST& b) { return b.working.fill.wStyleId == wFillStyle; });
}

void BoxDropUsersOfBorder(WORD wBorderStyle)
{
    DropUsers([wBorderStyle](const BOXINST& b) { return BoxBorderStyleOf(b.working) == wBorderStyle; });
}

void BoxDropUsersOfLineStyle(WORD wLineStyle)
{
    DropUsers([wLineStyle](const BOXINST& b) {
        BORDERDATA* pData = BoxBorderDataOf(b.working);
        if (pData == nullptr)
            return false;
        bool fUses = false;
        for (UINT s : {kBdLeft, kBdRight, kBdTop, kBdBottom})
            fUses = fUses || ((pData->bLineMask & (1u << s)) != 0 && pData->awLines[s] == wLineStyle);
        BoxFreeBorderData(pData);
        return fUses;
    });
}

void* BoxForEach(BOXVISIT pfn)
{
    void* pLast = nullptr;
    for (BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext)
        if (n->pBox != nullptr)
            pLast = pfn(n->pBox);
    return pLast;
}

namespace {

// The first taken-up box from node n on whose working attributes refer to packet wId.
BOXINST* BoxReferringFrom(const BOXNODE* n, WORD wId)
{
    for (; n != nullptr; n = n->pNext)
        if (n->pBox != nullptr && BoxAttrsReferencesPacket(n->pBox->working, wId) != 0)
            return n->pBox;
    return nullptr;
}

}  // namespace

BOXINST* BoxFindByPacketRef(WORD wId)
{
    return BoxReferringFrom(BoxLists().pHead, wId);
}

BOXINST* BoxFindNextByPacketRef(WORD wId, const BOXINST* pAfter)
{
    if (pAfter == nullptr)
        return nullptr;
    for (const BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext)
        if (n->pBox == pAfter)
            return BoxReferringFrom(n->pNext, wId);
    return nullptr;
}

BOXNODE* BoxNodeReplaceBox(const BOXINST* pOld, BOXINST* pNew, WORD wPacket)
{
    if (pOld == nullptr)
        return nullptr;
    for (BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext) {
        if (n->pBox != pOld)
            continue;
        n->pBox = pNew;
        n->wPacketId = wPacket;
        return n;
    }
    return nullptr;
}

int BoxRefForBox(BOXREF* pRef, BOXINST* pBox)
{
    BOXPOS pos{};
    if (pBox == nullptr || BoxFindNodeByBox(pBox, &pos) == 0)
        return 0;
    return BoxFillRef(pRef, pBox, pos);
}
