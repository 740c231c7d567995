// boxlist.cpp: the box instances and the document's box list: numbering in document order,
// positions that survive the edit gap's moves, references and the selection count.
#include "boxes/model/boxlist.h"

#include "boxes/model/boxstate.h"
#include "boxes/model/boxcode.h"
#include "boxes/model/pageentries.h"
#include "boxes/edit/editcycle.h"
#include "boxes/support/upkeep.h"
#include "boxes/seams.h"
#include "core/qmexception.h"
#include "engine/codeat.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"

#include <new>

BOXDOCLISTS& BoxLists()
{
    return g_eng.doc.boxLists;
}

void BoxPosForms(DWORD dwOffset, LONG* plTop, LONG* plEnd)
{
    const DWORD dwLength = EngTextLength();
    *plTop = LONG(dwOffset);
    *plEnd = ~LONG(dwLength >= dwOffset ? dwLength - dwOffset : 0);
}

BOXPOS BoxPosAtCursor()
{
    return BOXPOS{LONG(EngTextCursorOffset()), 0};
}

namespace {

// Whether a stored offset names the position pos in either form.
bool BoxPosMatches(LONG lStored, const BOXPOS& pos)
{
    if (lStored == kBoxPosDetached || pos.lOffset == kBoxPosDetached)
        return false;
    if (lStored == pos.lOffset)
        return true;
    // Bring the asked position to its offset from the top, then compare both forms.
    const DWORD dwTop = pos.lOffset >= 0 ? DWORD(pos.lOffset) : EngTextLength() - DWORD(~pos.lOffset);
    LONG lTop = 0;
    LONG lEnd = 0;
    BoxPosForms(dwTop, &lTop, &lEnd);
    return lStored == lTop || lStored == lEnd;
}

WORD BoxListPage()
{
    return FmtPageIndex();
}

// A box whose look depends on its number loses its rendering when the number changes; the
// others keep theirs, so a renumbering does not redraw every box after the changed one.
void BoxListInvalidate(BOXNODE* pNode)
{
    BOXINST* pBox = pNode->pBox;
    if (pBox == nullptr || BoxShowsNumber(pBox->working) == 0)
        return;
    pBox->working.layout.wFlags = WORD(pBox->working.layout.wFlags & ~kBoxLayoutValid);
    BoxDropAttrsRendering(&pBox->working);
}

}  // namespace

BOXINST* BoxInstNew()
{
    auto* pBox = new (std::nothrow) BOXINST{};
    if (pBox == nullptr)
        throw CQuillmarkException(1);
    return pBox;
}

void BoxInstFree(BOXINST* pBox)
{
    if (pBox == nullptr)
        return;
    // Nothing may point at a freed box: it leaves the selection.
    BoxUnselect(pBox);
    BoxFreeAttrs(&pBox->stored);
    BoxFreeAttrs(&pBox->working);
    delete[] pBox->pSavedCode;
    delete[] pBox->pPendingContent;
    delete pBox;
}

BOXNODE* BoxInsertNode(WORD wPacketId, WORD wNumber, const BOXPOS& pos, BOXINST* pBox)
{
    // The boxes from the new one's number on move up one; the list's head is not yet the node.
    BOXNODE* pHeadBefore = BoxLists().pHead;
    BOXNODE* pNode = BoxListNode(wPacketId, wNumber, pos, pBox);
    for (BOXNODE* p = pHeadBefore; p != nullptr; p = p->pNext) {
        if (p->wNumber >= wNumber)
            ++p->wNumber;
    }
    BoxEntriesInsert(wNumber);
    return pNode;
}

BOXNODE* BoxListNode(WORD wPacketId, WORD wNumber, const BOXPOS& pos, BOXINST* pBox)
{
    BOXDOCLISTS& lists = BoxLists();
    auto* pNode = new (std::nothrow) BOXNODE{};
    if (pNode == nullptr)
        throw CQuillmarkException(1);
    pNode->wPacketId = wPacketId;
    pNode->cUses = 1;
    pNode->wNumber = wNumber;
    pNode->wPage = BoxListPage();
    pNode->pos = pos;
    pNode->pBox = pBox;
    pNode->pNext = lists.pHead;
    lists.pHead = pNode;
    return pNode;
}

void BoxMoveNumber(WORD wFrom, WORD wTo)
{
    if (wFrom == wTo)
        return;
    BOXNODE* pMoved = nullptr;
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->wNumber == wFrom && pMoved == nullptr) {
            pMoved = p;
            continue;
        }
        if (wFrom < wTo && p->wNumber > wFrom && p->wNumber <= wTo) {
            --p->wNumber;
            BoxListInvalidate(p);
        } else if (wFrom > wTo && p->wNumber >= wTo && p->wNumber < wFrom) {
            ++p->wNumber;
            BoxListInvalidate(p);
        }
    }
    if (pMoved != nullptr) {
        pMoved->wNumber = wTo;
        BoxListInvalidate(pMoved);
    }
    BoxEntriesMove(wFrom, wTo);
}

void BoxRemoveNumber(WORD wNumber)
{
    BOXDOCLISTS& lists = BoxLists();
    BoxEntriesRemove(wNumber);
    BOXNODE** ppGone = nullptr;
    for (BOXNODE** pp = &lists.pHead; *pp != nullptr; pp = &(*pp)->pNext) {
        BOXNODE* p = *pp;
        if (p->wNumber > wNumber) {
            --p->wNumber;
            BoxListInvalidate(p);
        } else if (p->wNumber == wNumber && ppGone == nullptr) {
            ppGone = pp;
        }
    }
    if (ppGone == nullptr)
        return;
    BOXNODE* pNode = *ppGone;
    if (pNode->cUses > 1) {
        --pNode->cUses;
        return;
    }
    *ppGone = pNode->pNext;
    if (pNode->pBox != lists.pCurrent)
        BoxInstFree(pNode->pBox);
    delete pNode;
}

BOXINST** BoxFindByNumber(WORD wNumber)
{
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->wNumber == wNumber)
            return &p->pBox;
    }
    return nullptr;
}

WORD BoxGetNumber(const BOXINST* pBox)
{
    if (pBox == nullptr)
        return 0;
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->pBox == pBox)
            return p->wNumber;
    }
    return 0;
}

WORD BoxCountOnPage(WORD wPage)
{
    WORD n = 0;
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->wPage == wPage)
            ++n;
    }
    return n;
}

int BoxFindNodeByBox(const BOXINST* pBox, BOXPOS* pPos)
{
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->pBox == pBox && pBox != nullptr) {
            *pPos = p->pos;
            return 1;
        }
    }
    return 0;
}

BOXINST** BoxFindNodeByPosition(const BOXPOS& pos)
{
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->pos.bSide == pos.bSide && BoxPosMatches(p->pos.lOffset, pos))
            return &p->pBox;
    }
    return nullptr;
}

WORD BoxNumberAtPosition(const BOXPOS& pos)
{
    for (const BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->pos.bSide == pos.bSide && BoxPosMatches(p->pos.lOffset, pos))
            return p->wNumber;
    }
    return kBoxNoNumber16;
}

BOXINST** BoxSetNodePosition(const BOXPOS& oldPos, const BOXPOS& newPos)
{
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->pos.bSide == oldPos.bSide && BoxPosMatches(p->pos.lOffset, oldPos)) {
            p->pos = newPos;
            p->wPage = BoxListPage();
            return &p->pBox;
        }
    }
    return nullptr;
}

void BoxMakeRef(BOXINST* pBox, BOXINST* pEditBox, const BOXPOS& pos, BOXREF* pRef)
{
    pRef->pBox = pBox;
    pRef->pEditBox = pEditBox;
    pRef->pos = pos;
    pRef->wCounterId = pBox->working.counter.wCounterId;
    pRef->pFill = &pBox->working.fill;
}

int BoxFillRef(BOXREF* pRef, BOXINST* pBox, const BOXPOS& pos)
{
    if (pBox == nullptr) {
        *pRef = BOXREF{};
        return 0;
    }
    BoxMakeRef(pBox, pBox, pos, pRef);
    return 1;
}

int BoxCountSelected()
{
    int n = 0;
    for (BOXSELNODE* p = BoxLists().pSelection; p != nullptr; p = p->pNext)
        ++n;
    return n;
}

void BoxUnselect(const BOXINST* pBox)
{
    for (BOXSELNODE** pp = &BoxLists().pSelection; *pp != nullptr;) {
        if ((*pp)->pBox == pBox) {
            BOXSELNODE* pGone = *pp;
            *pp = pGone->pNext;
            delete pGone;
        } else {
            pp = &(*pp)->pNext;
        }
    }
}

void BoxSelectionClear()
{
    BOXDOCLISTS& lists = BoxLists();
    while (lists.pSelection != nullptr) {
        BOXSELNODE* p = lists.pSelection;
        lists.pSelection = p->pNext;
        delete p;
    }
}

namespace {

// Frees the nodes, the boxes they hold, the current box and the selection of the lists that
// BoxLists() answers now; each freed box leaves the edit stack (fWholeStack: the stack goes whole,
// the current document's lists being freed).
void BoxListsFreeCurrent(bool fWholeStack)
{
    BOXDOCLISTS& lists = BoxLists();
    BoxSelectionClear();
    while (lists.pHead != nullptr) {
        BOXNODE* p = lists.pHead;
        lists.pHead = p->pNext;
        if (p->pBox == lists.pCurrent)
            lists.pCurrent = nullptr;
        if (!fWholeStack)
            BoxEditStackForget(p->pBox);
        BoxInstFree(p->pBox);
        delete p;
    }
    if (!fWholeStack)
        BoxEditStackForget(lists.pCurrent);
    BoxInstFree(lists.pCurrent);
    if (fWholeStack)
        BoxEditStackFree();
    lists = BOXDOCLISTS{};
}

}  // namespace

bool BoxShowsNumber(const BOXATTRS& attrs)
{
    // The caption's number is the only part of a box drawn from its number: contents (text,
    // images, equations, shapes) are drawn from their own data.
    return attrs.caption.wNumberStyle != 0;
}

void BoxListsFree()
{
    BoxListsFreeCurrent(true);
}

void BoxReleaseDocumentLists(DOCSTATE* hDoc)
{
    if (hDoc == nullptr)
        return;
    // A sub-document starts with a copy of its parent's lists (its box is the parent's): they
    // are the parent's to free.
    if (hDoc->hParent != nullptr) {
        hDoc->boxLists = BOXDOCLISTS{};
        return;
    }
    // The lists are freed through BoxLists(), so they stand in the current document's place for
    // the call. A stale copy of the released document's lists (left behind by its deselection)
    // is not put back: it would name freed boxes.
    BOXDOCLISTS& current = BoxLists();
    const BOXDOCLISTS kept = current;
    current = hDoc->boxLists;
    hDoc->boxLists = BOXDOCLISTS{};
    const bool fStale = kept.pHead == current.pHead && kept.pCurrent == current.pCurrent &&
                        kept.pSelection == current.pSelection;
    BoxListsFreeCurrent(false);
    current = fStale ? BOXDOCLISTS{} : kept;
}

DWORD BoxGetNumber(const CODEREADER* pReader)
{
    if (pReader->wPacketId == 0 && pReader->pBase != nullptr && pReader->pCur > pReader->pBase) {
        const LONG lCode = LONG(pReader->dwChunkOffset + DWORD(pReader->pCur - pReader->pBase) - 1);
        for (BYTE bSide = 0; bSide <= 1; ++bSide) {
            const WORD wNumber = BoxNumberAtPosition(BOXPOS{lCode, bSide});
            if (wNumber != kBoxNoNumber16)
                return wNumber;
        }
    }
    const UINT uData = EngCodeDataOffset(pReader);
    const UINT w = uData != 0 ? EngReaderPeekWordAt(pReader, LONG(uData)) : kReaderWordEnd;
    return w == kReaderWordEnd ? kBoxNoNumber : w;
}

WORD BoxQuickCodeHandler(WORD wCode)
{
    ENGCODEAT c{};
    if (!EngCodeAtCursor(&c))
        return wCode;
    if (BYTE(wCode) == kBoxCodeGroup) {
        const BOXPOS pos = BoxPosAtCursor();
        for (BYTE bSide = 0; bSide <= 1; ++bSide)
            (void)BoxSetNodePosition(BOXPOS{pos.lOffset, bSide}, BOXPOS{pos.lOffset, bSide});
    }
    EngTextMoveForward(c.cbSize);
    return wCode;
}

BOXEDITSTATE g_boxEdit{};
BOXUISTATE g_boxUi{};
