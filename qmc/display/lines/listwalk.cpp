// listwalk.cpp: the forward cursor and the single-slot cache over a display list, and the
// recovery of a line's LINESTATE from the start of its page.
#include "display/lines/listwalk.h"

#include "display/driver/drawctx.h"
#include "display/lines/lineadvance.h"

#include <algorithm>

BYTE* DspCursorSet(DSPLISTCURSOR* pCursor, DAMLIST* pList, DWORD iRecord)
{
    pCursor->index = iRecord;
    pCursor->record = static_cast<BYTE*>(DAMlock(pList, iRecord));
    if (pCursor->record == nullptr)
        return nullptr;
    const DWORD cPerBlock = std::max<DWORD>(1, pList->cPerBlock);
    pCursor->first = iRecord - iRecord % cPerBlock;
    // The last block may not be full: the cursor's block ends at the list's last record.
    pCursor->last = std::min(pCursor->first + cPerBlock, pList->cRecords) - 1;
    return pCursor->record;
}

BYTE* DspCursorNext(DSPLISTCURSOR* pCursor, DAMLIST* pList)
{
    if (pCursor->record == nullptr)
        return nullptr;
    if (pCursor->index < pCursor->last) {
        ++pCursor->index;
        pCursor->record += pList->cbRecord;
        return pCursor->record;
    }
    // Past the last record nothing is locked.
    if (pCursor->index + 1 >= pList->cRecords) {
        pCursor->record = nullptr;
        return nullptr;
    }
    return DspCursorSet(pCursor, pList, pCursor->index + 1);
}

void DspSlotClear(DSPLISTSLOT* pSlot)
{
    pSlot->index = kDspSlotEmpty;
    pSlot->record = nullptr;
}

void* DspSlotRecord(DSPLISTSLOT* pSlot, DAMLIST* pList, DWORD iRecord)
{
    const DWORD cPerBlock = std::max<DWORD>(1, pList->cPerBlock);
    const bool bSameBlock = pSlot->index != kDspSlotEmpty && pSlot->record != nullptr &&
                            pSlot->index / cPerBlock == iRecord / cPerBlock;
    // A record of the held block that does not exist (past the count) is not handed out.
    if (bSameBlock && iRecord < pList->cRecords) {
        const LONG_PTR cbMove = (static_cast<LONG_PTR>(iRecord) - static_cast<LONG_PTR>(pSlot->index)) *
                                static_cast<LONG_PTR>(pList->cbRecord);
        pSlot->record = static_cast<BYTE*>(pSlot->record) + cbMove;
        pSlot->index = iRecord;
        return pSlot->record;
    }
    pSlot->record = DAMlock(pList, iRecord);
    pSlot->index = pSlot->record != nullptr ? iRecord : kDspSlotEmpty;
    return pSlot->record;
}

void DspLineStateAtLine(DRAWCTX* pCtx, DWORD iLine, DWORD* piPage, LINESTATE* pState)
{
    if (pCtx->lists == nullptr)
        return;
    DAMLIST* pLines = &pCtx->lists->list[kDspListLines];
    DSPLINE line{};
    if (!DAMcopy(pLines, iLine, &line))
        return;
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(&pCtx->lists->list[kDspListPages], line.page));
    if (pPage == nullptr)
        return;
    *piPage = line.page;
    *pState = pPage->startState;
    DSPLISTCURSOR cursor{};
    const BYTE* p = DspCursorSet(&cursor, pLines, pPage->firstLine);
    for (DWORD i = pPage->firstLine; i < iLine && p != nullptr; ++i) {
        VwLineStateAdvance(pState, reinterpret_cast<const DSPLINE*>(p), line.page);
        p = DspCursorNext(&cursor, pLines);
    }
}
