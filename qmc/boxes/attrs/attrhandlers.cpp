// attrhandlers.cpp: the attribute edit handler stack and the forwarding of the border, fill and
// object family to its topmost record.
#include "boxes/attrs/attrhandlers.h"

#include "core/qmexception.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "platform/win/heap.h"

namespace {

// Treats a stack whose count is 0 like a missing one, so callers may index cCount - 1 without
// wrapping.
ATTRHANDLERSTACK* Stack()
{
    ATTRHANDLERSTACK* pStack = g_eng.pAttrHandlerStack;
    return pStack != nullptr && pStack->cCount != 0 ? pStack : nullptr;
}

void FreeStack(ATTRHANDLERSTACK* pStack)
{
    // The array goes first because its address is held in the block freed next.
    HeapFree(EngHeap(), 0, pStack->pRecords);
    HeapFree(EngHeap(), 0, pStack);
    g_eng.pAttrHandlerStack = nullptr;
}

}  // namespace

void BoxPushAttrHandlers(TOKHANDLER pfnCommand, TOKVALIDATOR pfnState, TOKENVFUNC pfnQuery)
{
    ATTRHANDLERSTACK* pStack = g_eng.pAttrHandlerStack;
    if (pStack == nullptr) {
        pStack = static_cast<ATTRHANDLERSTACK*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(ATTRHANDLERSTACK)));
        if (pStack == nullptr)
            throw CQuillmarkException(kAttrErrNoMemory);
        // The header reaches g_eng only once its array exists, so a failure here leaves the engine
        // pointer null.
        pStack->pRecords = static_cast<ATTRHANDLERS*>(
            HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, kAttrHandlersGrowBy * sizeof(ATTRHANDLERS)));
        if (pStack->pRecords == nullptr) {
            HeapFree(EngHeap(), 0, pStack);
            throw CQuillmarkException(kAttrErrNoMemory);
        }
        pStack->cCapacity = kAttrHandlersGrowBy;
        g_eng.pAttrHandlerStack = pStack;
    }
    // With room for 10 records, the eleventh push grows the array to 20. The result is held in
    // pGrown first, so a failed growth leaves the old array and capacity in place.
    if (pStack->cCount == pStack->cCapacity) {
        const UINT cGrown = pStack->cCapacity + kAttrHandlersGrowBy;
        auto* pGrown = static_cast<ATTRHANDLERS*>(
            HeapReAlloc(EngHeap(), HEAP_ZERO_MEMORY, pStack->pRecords, cGrown * sizeof(ATTRHANDLERS)));
        if (pGrown == nullptr)
            throw CQuillmarkException(kAttrErrNoMemory);
        pStack->pRecords = pGrown;
        pStack->cCapacity = cGrown;
    }
    pStack->pRecords[pStack->cCount++] = ATTRHANDLERS{pfnCommand, pfnState, pfnQuery};
}

void BoxPopAttrHandlers(TOKHANDLER pfnCommand, TOKVALIDATOR pfnState, TOKENVFUNC pfnQuery)
{
    ATTRHANDLERSTACK* pStack = Stack();
    if (pStack == nullptr) {
        (void)EngQueueNoticeCode(kAttrNoticeNoEdit);
        return;
    }
    // From the top, so that the most recent of two equal contexts goes.
    for (UINT i = pStack->cCount; i-- > 0;) {
        const ATTRHANDLERS& r = pStack->pRecords[i];
        // All three functions must match; a record sharing only some of them belongs to another
        // context and is skipped.
        if (r.pfnCommand != pfnCommand || r.pfnState != pfnState || r.pfnQuery != pfnQuery)
            continue;
        // Closes the gap: with records A, B, C and B removed at i = 1, C moves to index 1 and the
        // count drops to 2.
        for (UINT k = i; k + 1 < pStack->cCount; ++k)
            pStack->pRecords[k] = pStack->pRecords[k + 1];
        if (--pStack->cCount == 0)
            FreeStack(pStack);
        return;
    }
}

// The pointer leads into the stack's own array. A later push may move that array and a pop may
// shift or free it, so use the result at once and don't keep it.
const ATTRHANDLERS* BoxAttrHandlersTop()
{
    const ATTRHANDLERSTACK* pStack = Stack();
    return pStack == nullptr ? nullptr : &pStack->pRecords[pStack->cCount - 1];
}

int BoxForwardAttrCommand(CQMToken* pToken)
{
    const ATTRHANDLERS* pTop = BoxAttrHandlersTop();
    // A top record with an empty command slot counts as no edit; the search does not go on to the
    // record beneath it.
    if (pTop == nullptr || pTop->pfnCommand == nullptr) {
        (void)EngQueueNoticeCode(kAttrNoticeNoEdit);
        return 0;
    }
    // pTop is not read again after this call, so the handler may itself push or pop records.
    return pTop->pfnCommand(pToken);
}

int BoxForwardAttrState(CQMToken* pToken)
{
    const ATTRHANDLERS* pTop = BoxAttrHandlersTop();
    // A state check reports nothing: the command it refuses is where the notice would belong.
    if (pTop == nullptr || pTop->pfnState == nullptr)
        return 1;
    return pTop->pfnState(pToken);
}

TOKENPARAM* BoxForwardAttrQuery(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    *pnCount = 0;
    const ATTRHANDLERS* pTop = BoxAttrHandlersTop();
    if (pTop == nullptr || pTop->pfnQuery == nullptr) {
        (void)EngQueueNoticeCode(kAttrNoticeNoEdit);
        return nullptr;
    }
    return pTop->pfnQuery(wNumber, pArgs, nArgs, pnCount);
}
