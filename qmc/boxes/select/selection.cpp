// selection.cpp: the box at the cursor, the selection's iterator, the unchanged mark and the
// window switch.
#include "boxes/select/selection.h"

#include "boxes/draw/boxwork.h"
#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/readers.h"
#include "engine/textstore.h"
#include "graphics/lineseams.h"

BOXPOS BoxCursorPosition()
{
    BOXPOS pos = BoxPosAtCursor();
    if (g_eng.doc.wSelection != 0 && g_eng.doc.hSelAnchor != kEngMarkNone) {
        // The comparison is made only with a selection on and a real anchor marker; otherwise the
        // side byte stays as BoxPosAtCursor gave it.
        const int n = EngMarkCompare(g_eng.doc.hSelAnchor);
        if (n == 1 || n == 2)
            pos.bSide = 1;
    }
    return pos;
}

BOXINST* BoxAtCursor()
{
    return BoxAtPosition(BoxCursorPosition());
}

int BoxGetRefAtCursor(BOXREF* pRef)
{
    // The position is taken once and used for both the lookup and the reference, so the two cannot
    // disagree.
    const BOXPOS pos = BoxCursorPosition();
    return BoxFillRef(pRef, BoxAtPosition(pos), pos);
}

LONG BoxNumberAtCursor()
{
    CODEREADER r{};
    // The order matters: the byte is read only if the reader opened, and BoxGetNumber carries on
    // with the same reader after the 0xDF has been taken.
    if (EngReaderOpenAt(&r, LONG(EngTextCursorOffset())) < 0 || EngReaderGetByte(&r) != 0xDF)
        return -1;
    const DWORD n = BoxGetNumber(&r);
    return n == kBoxNoNumber ? -1 : LONG(n);
}

// Each call walks the list again from its head, so nodes added or removed between calls shift what
// comes next. With two nodes, *pIter goes 0, 1, 2 as they are answered, then -1 with null; later
// calls stop at the first test.
BOXINST* BoxNextSelected(LONG* pIter)
{
    if (*pIter < 0)
        return nullptr;
    const BOXSELNODE* pNode = BoxLists().pSelection;
    if (*pIter == 0 && pNode == nullptr) {
        *pIter = -1;
        return BoxCurrent();
    }
    // The iterator counts the nodes answered so far.
    for (LONG i = 0; i < *pIter && pNode != nullptr; ++i)
        pNode = pNode->pNext;
    if (pNode == nullptr) {
        *pIter = -1;
        return nullptr;
    }
    ++*pIter;
    return pNode->pBox;
}

void BoxMarkUnchanged(DSPBOX* pEntry, int fFlag)
{
    BOXWORKREC* pWork = BoxWorkRecord(pEntry);
    if (pWork == nullptr)
        return;
    // BoxEscalateRedraw passes over boxes that carry this bit, so clearing it lets the box force a
    // whole-area redraw again.
    if (fFlag != 0)
        pWork->wDisplay |= kBoxDisplayUnchanged;
    else
        pWork->wDisplay &= WORD(~kBoxDisplayUnchanged);
}

void BoxFollowWindowSwitch(const DOCSTATE* hDoc)
{
    BOXINST* pBox = BoxCurrent();
    if (pBox == nullptr || hDoc == nullptr || hDoc == g_eng.hDocCurrent)
        return;
    const WORD wKind = g_eng.doc.wContextKind;
    if (wKind != kBoxDocKindCaption && wKind != kBoxDocKindContent) {
        // The edit belongs to the document being left: it ends there, saved.
        (void)TokSendIntegers(kCmdBoxEnd, {1});
        return;
    }
    // BoxGetNumber counts from 0 and the selection call is given one more, so box 0 is selected as
    // 1.
    GfxSelectBoxByNumber(WORD(BoxGetNumber(pBox) + 1));
    if (wKind == kBoxDocKindCaption)
        pBox->working.caption.bPositionSet |= kBoxCapPositionSet;
}
