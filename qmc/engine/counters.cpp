// counters.cpp: the table of document counter values, and counter steps and settings.
#include "engine/counters.h"

#include "boxes/boxrecord.h"
#include "dialogs/21/reftable.h"
#include "engine/counterdef.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "engine/numbering.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>

namespace {

// Keeps the level values of the document's counters and changes them as counter codes and boxes
// are passed. Records sit in one growing heap array, searched by definition packet, and their
// methods can be refreshed from the definition. Steps and settings do not search that table
// themselves: they obtain a level array through a hook, or EngCounterLevels for built-in kinds,
// check against the count in its word 0 and write in place. Passing a box joins a counter step to
// moving the box's recorded text positions.
constexpr WORD kCounterGrowth = 8;
constexpr int kCounterErrBadData = 1;
constexpr int kCounterErrNoKind = 3;

}  // namespace

CTRRECORD* EngFindCounterValues(CTRVALUES* pTable, WORD wPacket)
{
    // The search stops at cRecords, not cRoom, because the spare room behind the records is
    // uninitialised memory.
    for (WORD i = 0; i < pTable->cRecords; ++i) {
        if (pTable->pRecords[i].wPacket == wPacket)
            return &pTable->pRecords[i];
    }
    return nullptr;
}

CTRRECORD* EngCounterValuesGet(CTRVALUES* pTable, WORD wPacket)
{
    if (CTRRECORD* pRec = EngFindCounterValues(pTable, wPacket))
        return pRec;
    if (pTable->cRecords == pTable->cRoom) {
        // The room is a 16-bit count, so growth stops before it would wrap: 65520 can still grow
        // to 65528, but 65528 cannot grow.
        if (pTable->cRoom > 0xFFFF - kCounterGrowth)
            return nullptr;
        const WORD cRoom = WORD(pTable->cRoom + kCounterGrowth);
        const SIZE_T cb = SIZE_T(cRoom) * sizeof(CTRRECORD);
        void* p = pTable->pRecords == nullptr ? HeapAlloc(EngHeap(), 0, cb)
                                              : HeapReAlloc(EngHeap(), 0, pTable->pRecords, cb);
        if (p == nullptr)
            return nullptr;
        // The block may have moved, so record pointers handed out earlier must not be used after a
        // growth. When the allocation fails, the old block and room stay as they were.
        pTable->pRecords = static_cast<CTRRECORD*>(p);
        pTable->cRoom = cRoom;
    }
    CTRRECORD& rec = pTable->pRecords[pTable->cRecords++];
    rec.wPacket = wPacket;
    rec.awLevels[0] = kEngDocCounterLevels;
    std::fill(rec.awLevels + 1, rec.awLevels + 1 + kEngDocCounterLevels, WORD(1));
    return &rec;
}

void EngCounterValuesFree(CTRVALUES* pTable)
{
    EngHeapFree(pTable->pRecords);
    *pTable = CTRVALUES{};
}

int EngNumberDefRefresh(WORD wPacket, BYTE bFlag)
{
    COUNTERDEF def{};
    if (wPacket == 0 || !EngCallHook(g_engHooks.pfnCounterDefRead, false, wPacket, &def))
        return 1;
    CTRRECORD* pRec = EngFindCounterValues(&g_eng.counters, wPacket);
    if (pRec == nullptr || bFlag != 0)
        return EngCallHook(g_engHooks.pfnCounterEntryLoad, static_cast<CTRRECORD*>(nullptr), wPacket, def) != nullptr
                   ? 0
                   : 1;
    // The entry's words: the level count, the values, the methods, the widths.
    pRec->awLevels[0] = kEdtCounterLevels;
    // The array's 16 words are the count at 0, values at 1 to 5, methods at 6 to 10 and widths at
    // 11 to 15. The values and widths are not written here, so they survive.
    for (UINT i = 0; i < kEdtCounterLevels; ++i)
        pRec->awLevels[1 + kEdtCounterLevels + i] = def.abMethods[i];
    return 0;
}

int EngCounterStep(WORD wPacket, BOOL fDecrement)
{
    BYTE abDef[kEngCounterDefBytes] = {};
    if (readPrefixData(PfxBoundArea(), wPacket, 0, abDef, kEngCounterDefBytes) != kEngCounterDefBytes)
        return 1;
    WORD* pwLevels = nullptr;
    if (EngCallHook(g_engHooks.pfnCounterArrayByRef, 2, wPacket, &pwLevels) != 0)
        return 1;
    const UINT cLevels = pwLevels[0];
    const UINT uLevel = abDef[kEngCounterDefLevelAt];   // 1-based
    if (uLevel < 1 || uLevel > cLevels)
        return 1;
    // At level 2, the values 2, 3, 4 become 2, 4, 1 stepping up and 2, 2, 1 stepping down: deeper
    // levels restart in both directions.
    pwLevels[uLevel] = WORD(fDecrement ? pwLevels[uLevel] - 1 : pwLevels[uLevel] + 1);
    for (UINT i = uLevel + 1; i <= cLevels; ++i)
        pwLevels[i] = 1;
    return 0;
}

int EngCounterSetFromCode(UINT uKind, WORD wRef, const BYTE* pData, UINT cbData, UINT uDataPos)
{
    if (uDataPos < 2 || uDataPos > cbData)
        return kCounterErrBadData;
    const UINT uCountAt = WdsGetU16(pData + uDataPos - 2);
    if (uCountAt >= cbData)
        return kCounterErrBadData;
    const UINT n = pData[uCountAt];
    // Each value takes 2 bytes after the count byte: with cbData 10 and the count at 3, n = 3 ends
    // exactly at 10 and passes, while n = 4 is refused.
    if (uCountAt + 1 + 2 * n > cbData)
        return kCounterErrBadData;

    WORD* pwLevels = nullptr;
    if (uKind <= 1) {
        const int nError = EngCallHook(g_engHooks.pfnCounterArrayByRef, 2, wRef, &pwLevels);
        if (nError != 0)
            return nError;
    } else if (uKind <= kEngCounterLastKind) {
        if (uKind <= 5)
            EngCallHook(g_engHooks.pfnBuiltInCountersUpdate);
        if (EngCounterLevels(uKind, &pwLevels) != 0)
            return kCounterErrNoKind;
    } else {
        return kCounterErrNoKind;
    }
    if (n > pwLevels[0])
        return kCounterErrBadData;
    // An n below the array's count leaves the deeper levels as they are, and n = 0 changes no
    // value.
    for (UINT i = 0; i < n; ++i)
        pwLevels[1 + i] = WdsGetU16(pData + uCountAt + 1 + 2 * i);
    return 0;
}

int EngPositionListMove(WORD wStamp, DWORD dwPosition)
{
    std::vector<FMTPOSREF>& list = g_fmt.posRefs;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].wStamp == wStamp) {
            list[i].dwPosition = dwPosition;
            return int(i);
        }
    }
    return -1;
}

namespace {

// Both directions: the counter steps, the box takes the cursor's place in every list that names
// it, and the element tree leaves (forward) or enters (back) its sub-document mode.
void BoxCounterHook(BOXRECORD* pBox, BOOL fBack)
{
    // Zero means the box has no counter. A failed step is ignored, so the positions below still
    // move.
    if (pBox->wCounter != 0)
        (void)EngCounterStep(pBox->wCounter, fBack);
    const DWORD dwPos = EngTextCursorOffset();
    pBox->dwTextPos = dwPos;
    (void)EngPositionListMove(pBox->wPosStamp, dwPos);
    for (WORD wRef : pBox->awCounterRefs) {
        if (wRef != 0)
            (void)EngRefTableSetPosition(&g_fmt.refTable, wRef, dwPos);
    }
    if (g_fmt.pBoxList != nullptr)
        (void)EngListSeek(g_fmt.pBoxList, pBox->iBoxList);
    if (!EngCallHook(g_engHooks.pfnSgmlDocument, FALSE) || !EngCallHook(g_engHooks.pfnSgmlTreeShown, FALSE))
        return;
    if (fBack)
        EngCallHook(g_engHooks.pfnSgmlTreeEnterSubDoc);
    else
        EngCallHook(g_engHooks.pfnSgmlTreeLeaveSubDoc);
}

}  // namespace

// The flag also reaches EngCounterStep as fDecrement, so FALSE counts up.
void EngBoxCounterForward(BOXRECORD* pBox)
{
    BoxCounterHook(pBox, FALSE);
}

void EngBoxCounterBack(BOXRECORD* pBox)
{
    BoxCounterHook(pBox, TRUE);
}
