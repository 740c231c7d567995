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
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"

#include <algorithm>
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

namespace {

long s_cBoxInstLive = 0;

}  // namespace

BOXINST* BoxInstNew()
{
    auto* pBox = new (std::nothrow) BOXINST{};
    if (pBox == nullptr)
        throw CQuillmarkException(1);
    ++s_cBoxInstLive;
    return pBox;
}

long BoxInstLiveCount()
{
    return s_cBoxInstLive;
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
    --s_cBoxInstLive;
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

// The nodes, selection nodes and boxes that the lists of the documents above a sub-document
// hold: a sub-document's lists give none of them back.
struct BOXHELDABOVE {
    std::vector<const void*> nodes;
    std::vector<const BOXINST*> boxes;
    bool HoldsNode(const void* p) const { return std::find(nodes.begin(), nodes.end(), p) != nodes.end(); }
    bool HoldsBox(const BOXINST* p) const { return std::find(boxes.begin(), boxes.end(), p) != boxes.end(); }
};

// What the documents above hDoc hold, read from each one's own lists: the current document's in
// the engine state, another's in its home.
BOXHELDABOVE BoxListsAbove(const DOCSTATE* hDoc)
{
    BOXHELDABOVE held;
    int nLevels = 0;
    for (const DOCSTATE* h = hDoc->hParent; h != nullptr && nLevels < kEngSubDocMaxLevels; h = h->hParent, ++nLevels) {
        const BOXDOCLISTS& l = h == g_eng.hDocCurrent ? g_eng.doc.boxLists : h->boxLists;
        for (const BOXNODE* p = l.pHead; p != nullptr; p = p->pNext) {
            held.nodes.push_back(p);
            held.boxes.push_back(p->pBox);
        }
        for (const BOXSELNODE* p = l.pSelection; p != nullptr; p = p->pNext)
            held.nodes.push_back(p);
        held.boxes.insert(held.boxes.end(), {l.pCurrent, l.pUnderEdit, l.pContentBox});
    }
    return held;
}

// Frees the lists that BoxLists() answers now: their nodes, the boxes the nodes hold and the
// selection, each box once, except what `above` holds (the lists of the documents above a
// sub-document, whose nodes a list opened as a copy of theirs ends in). The current box and the
// box under edit go too when the lists are a top document's (fOwnCurrent); a sub-document's are
// the box whose text it holds, its parent's, unless a node of its own holds them. The open edits
// of each freed box end without it (BoxEditDropOpenEdits; fWholeStack: the edit stack goes whole
// instead, every list being freed).
void BoxListsFreeCurrent(bool fWholeStack, bool fOwnCurrent, const BOXHELDABOVE& above)
{
    BOXDOCLISTS& lists = BoxLists();
    while (lists.pSelection != nullptr && !above.HoldsNode(lists.pSelection)) {
        BOXSELNODE* p = lists.pSelection;
        lists.pSelection = p->pNext;
        delete p;
    }
    std::vector<BOXINST*> boxes;
    const auto note = [&](BOXINST* pBox) {
        if (pBox != nullptr && !above.HoldsBox(pBox) && std::find(boxes.begin(), boxes.end(), pBox) == boxes.end())
            boxes.push_back(pBox);
    };
    while (lists.pHead != nullptr && !above.HoldsNode(lists.pHead)) {
        BOXNODE* p = lists.pHead;
        lists.pHead = p->pNext;
        note(p->pBox);
        delete p;
    }
    if (fOwnCurrent) {
        note(lists.pCurrent);
        note(lists.pUnderEdit);
    }
    const BOXINST* pCurrent = lists.pCurrent;
    lists = BOXDOCLISTS{};
    for (BOXINST* pBox : boxes) {
        if (!fWholeStack)
            BoxEditDropOpenEdits(pBox, pBox == pCurrent);
        BoxInstFree(pBox);
    }
    if (fWholeStack)
        BoxEditStackFree();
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
    BoxListsFreeCurrent(true, true, BOXHELDABOVE{});
}

void BoxReleaseDocumentLists(DOCSTATE* hDoc)
{
    if (hDoc == nullptr)
        return;
    // A sub-document opens with a copy of its parent's current box, and a box's text with a copy
    // of its parent's lists too (the engine copies the parent's state): the nodes it listed since
    // stand before the parent's, which it gives none of back, and its current box is the parent's
    // box whose text it holds unless a node of its own holds it.
    const BOXHELDABOVE above = BoxListsAbove(hDoc);
    // The lists are freed through BoxLists(), so they stand in the current document's place for
    // the call (a current document's are there already, its home's copy being stale). The copy
    // of the released document's state that its deselection leaves in the engine state is not
    // put back: it would name freed boxes.
    const bool fLive = hDoc == g_eng.hDocCurrent;
    const bool fStale = !fLive && g_eng.doc.hSelf == hDoc;
    BOXDOCLISTS& current = BoxLists();
    const BOXDOCLISTS kept = current;
    if (!fLive)
        current = hDoc->boxLists;
    hDoc->boxLists = BOXDOCLISTS{};
    BoxListsFreeCurrent(false, hDoc->hParent == nullptr, above);
    current = fLive || fStale ? BOXDOCLISTS{} : kept;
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
