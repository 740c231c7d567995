// insrecord.cpp: the working record of a code insertion and the list of the code words that
// the new code supersedes.
#include "engine/insrecord.h"

#include "engine/codeprops.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/inshandlers.h"
#include "engine/markers.h"
#include "engine/pfxtext.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr BYTE kLeadValueOn = 0xFB;    // the value-pair codes keep subgroup 0
constexpr BYTE kLeadValueOff = 0xFC;
constexpr BYTE kLeadAttrOn = 0xF2;
constexpr BYTE kLeadAttrOff = 0xF3;
constexpr WORD kWordPageText = 0x15D1;
constexpr WORD kWordStyleCodes = 0x34D4;
constexpr BYTE kGroupStyle = 0xDD;
constexpr BYTE kSystemStyleOfStyleCodes = 23;
constexpr BYTE kNoSystemStyle = 255;
constexpr BYTE kCodeFlagsHasIds = 0x80;
constexpr BYTE kMarkSlots = 64;   // handles from here on are no marker

// Bytes of the caller's data buffer: a variable-length code's buffer is the size argument less 7.
UINT DataBufferBytes(BYTE bGroup, WORD wSize)
{
    if (EngCodeClass(bGroup) != kCodeClassVar)
        return 0;
    return wSize >= 7 ? UINT(wSize) - 7 : 0;
}

WORD GetU16(const BYTE* p)
{
    return WORD(p[0] | (p[1] << 8));
}

DWORD GetU32(const BYTE* p)
{
    return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16) | (DWORD(p[3]) << 24);
}

// Places the record's markers; false when a marker cannot be had (none is left placed).
bool PlaceMarkers(CODEINSERT* pRec)
{
    const BYTE hAnchor = g_eng.doc.hSelAnchor;
    const bool bSelection = g_eng.doc.wSelection != 0 && EngMarkSlot(hAnchor) != nullptr;
    const BYTE hCursor = EngMarkSave();
    if (hCursor >= kMarkSlots)
        return false;
    if (!bSelection) {
        pRec->bInsertMark = hCursor;
        pRec->bRangeEndMark = hCursor;
        return true;
    }
    const BYTE hOther = EngMarkCopy(hAnchor);
    if (hOther >= kMarkSlots) {
        EngMarkFree(hCursor);
        return false;
    }
    // The anchor before the cursor is the earlier end.
    const bool bAnchorFirst = EngMarkCompare(hAnchor) == 1;
    pRec->bInsertMark = bAnchorFirst ? hOther : hCursor;
    pRec->bRangeEndMark = bAnchorFirst ? hCursor : hOther;
    return true;
}

void FreePageTexts(INSPAGETEXT* p)
{
    while (p != nullptr) {
        INSPAGETEXT* pNext = p->pNext;
        EngHeapFree(p);
        p = pNext;
    }
}

// Adds a style's code words with their counterparts.
int AddStyleStep(void* pContext, WORD wCode, BYTE bKind, const BYTE* /*pCode*/, UINT /*cbCode*/)
{
    auto* pRec = static_cast<CODEINSERT*>(pContext);
    if (EngIdListAdd(pRec, wCode) != 0)
        return 1;
    return EngIdListAdd(pRec, EngCodeCounterpart(wCode, bKind));
}

// Adds the codes of a style's text: the packet read whole, its text found by the offset at 6 and
// the four section sizes at 10 to 22. A packet whose text lies outside it adds nothing.
int AddStyleCodes(CODEINSERT* pRec, WORD wStyle)
{
    if (wStyle == 0)
        return 0;
    LONG lSize = 0;
    BYTE* pPacket = PfxReadSmallPacket(wStyle, &lSize);
    if (pPacket == nullptr)
        return 0;
    constexpr LONG kHeaderEnd = 26;   // the section sizes end at 26
    int nResult = 0;
    if (lSize >= kHeaderEnd) {
        const unsigned long long off = GetU32(pPacket + 6);
        unsigned long long cb = 0;
        for (int i = 0; i < 4; ++i)
            cb += GetU32(pPacket + 10 + 4 * i);
        if (off <= static_cast<unsigned long long>(lSize) && cb <= static_cast<unsigned long long>(lSize) - off) {
            nResult = EngCallHook(g_engHooks.pfnRestateCodes, 0, pPacket + off, size_t(cb), AddStyleStep, pRec);
            // The handlers restate the style's codes from the record's own copy of its text.
            if (nResult == 0 && cb != 0 && pRec->pRefBlock == nullptr) {
                pRec->pRefBlock = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, size_t(cb)));
                if (pRec->pRefBlock == nullptr) {
                    nResult = 1;
                } else {
                    std::memcpy(pRec->pRefBlock, pPacket + off, size_t(cb));
                    pRec->cbRefBlock = UINT(cb);
                }
            }
        }
    }
    EngHeapFree(pPacket);
    return nResult;
}

// The style an opening 0xDD code names: its first listed id, or, when that is 0, the system
// style whose number stands 2 bytes behind the list (255: none).
WORD StyleOfDDCode(const CODEINSERT* pRec)
{
    const UINT cb = DataBufferBytes(kGroupStyle, pRec->wSize);
    const BYTE* p = pRec->pData;
    if (p == nullptr || cb < 2 || (p[0] & kCodeFlagsHasIds) == 0)
        return 0;
    const UINT nIds = p[1];
    const UINT offData = 2 + 2 * nIds;
    if (nIds > 0) {
        if (cb < 4)
            return 0;
        if (const WORD wId = GetU16(p + 2); wId != 0)
            return wId;
    }
    if (offData + 2 >= cb)
        return 0;
    const BYTE bNumber = p[offData + 2];
    if (bNumber == kNoSystemStyle)
        return 0;
    return EngCallHook(g_engHooks.pfnSystemStyleId, 0, bNumber);
}

}  // namespace

int EngBuildInsertionRecord(BYTE bGroup, BYTE bSubgroup, WORD wSize, const BYTE* pData,
                            CODEINSERT** ppRecord, const CODEPROPS** ppProps)
{
    *ppRecord = nullptr;
    const int nClass = EngCodeClass(bGroup);
    BYTE bSub = bSubgroup;
    if (nClass == kCodeClassFixed) {
        bSub = 0;
        // A fixed-length code other than the value pair is told apart by its first body byte.
        if (bGroup != kLeadValueOn && bGroup != kLeadValueOff && bGroup != kCodeFixedLone && pData != nullptr)
            bSub = pData[0];
    } else if (nClass != kCodeClassVar) {
        bSub = 0;
    }
    const CODEPROPS* pProps = EngCodeProps(bGroup, bSub);
    auto* pRec = static_cast<CODEINSERT*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(CODEINSERT)));
    if (pRec == nullptr)
        return 1;
    pRec->pData = pData;
    pRec->wSize = wSize;
    pRec->wCode = WORD(bGroup | (bSub << 8));
    pRec->pProps = pProps;
    pRec->bPropsFlags = pProps->bFlags;
    pRec->bSavedMark = kInsNoMark;
    if (EngPropsLevel(pProps) > kLevelColumn) {
        pRec->bFlags |= kInsPageLevel;
        // A page text's value: its stored page distance (data word 6) from the page counter now.
        if (pRec->wCode == kWordPageText && pData != nullptr && DataBufferBytes(bGroup, wSize) >= 8)
            pRec->wPageValue = WORD(GetU16(pData + 6) + EngCallHook(g_engHooks.pfnPageCounter, 0));
    }
    BYTE bKind = 0;
    if (nClass == kCodeClassVar && pData != nullptr && DataBufferBytes(bGroup, wSize) >= 1) {
        pRec->bCodeFlags = pData[0];
        bKind = BYTE(pData[0] & 0x07);
        if (bKind > 1)
            pRec->bFlags |= kInsPaired;
    }
    pRec->wAdjusted = EngCodeCounterpart(pRec->wCode, bKind);
    if (pRec->wAdjusted != pRec->wCode)
        pRec->bFlags |= kInsAdjusted;
    if (pRec->wAdjusted < pRec->wCode)
        pRec->bFlags |= kInsAdjustedLower;
    if (!PlaceMarkers(pRec)) {
        EngHeapFree(pRec);
        return 1;
    }
    *ppRecord = pRec;
    if (ppProps != nullptr)
        *ppProps = pProps;
    return 0;
}

void EngFreeInsertionRecord(CODEINSERT* pRecord)
{
    if (pRecord == nullptr)
        return;
    EngHeapFree(pRecord->collected.pb);
    EngHeapFree(pRecord->collectedPaired.pb);
    FreePageTexts(pRecord->pPageTexts);
    EngHeapFree(pRecord->pRefBlock);
    EngHeapFree(pRecord->pwIds);
    for (const WORD wId : pRecord->wKeptIds) {
        if (wId != 0)
            (void)deletePrefix(g_eng.pfx.pArea, wId);
    }
    if (pRecord->bSavedMark != kInsNoMark)
        EngMarkFree(pRecord->bSavedMark);
    EngHeapFree(pRecord);
}

void EngFreeInsertionAndMarks(CODEINSERT* pRecord)
{
    if (pRecord == nullptr)
        return;
    const BYTE hInsert = pRecord->bInsertMark;
    const BYTE hRangeEnd = pRecord->bRangeEndMark;
    EngFreeInsertionRecord(pRecord);
    EngMarkFree(hInsert);
    if (hRangeEnd != hInsert)
        EngMarkFree(hRangeEnd);
}

bool EngIdListHas(const CODEINSERT* pRecord, WORD wCode)
{
    return std::find(pRecord->pwIds, pRecord->pwIds + pRecord->cIds, wCode) != pRecord->pwIds + pRecord->cIds;
}

int EngIdListAdd(CODEINSERT* pRecord, WORD wCode)
{
    if (pRecord->pwIds != nullptr && EngIdListHas(pRecord, wCode))
        return 0;
    if (pRecord->cIds == pRecord->cIdsCapacity) {
        if (pRecord->cIdsCapacity > 0xFFFF - kInsIdListStep)
            return 1;
        const WORD cNew = WORD(pRecord->cIdsCapacity + kInsIdListStep);
        void* p = pRecord->pwIds == nullptr
                      ? HeapAlloc(EngHeap(), 0, cNew * sizeof(WORD))
                      : HeapReAlloc(EngHeap(), 0, pRecord->pwIds, cNew * sizeof(WORD));
        if (p == nullptr)
            return 1;
        pRecord->pwIds = static_cast<WORD*>(p);
        pRecord->cIdsCapacity = cNew;
    }
    pRecord->pwIds[pRecord->cIds++] = wCode;
    return 0;
}

int EngCodeBuildIdList(CODEINSERT* pRecord, const CODEPROPS* pProps)
{
    pRecord->cIds = 0;
    if ((pProps->bFlags & kPropNoSuperseded) != 0)
        return 0;
    if (pProps->pwSuperseded != nullptr) {
        for (const WORD* p = pProps->pwSuperseded; *p != kCodePropsEnd; ++p)
            if (EngIdListAdd(pRecord, *p) != 0)
                return 1;
    } else {
        if (EngIdListAdd(pRecord, pRecord->wCode) != 0)
            return 1;
        if ((pRecord->bFlags & kInsAdjusted) != 0 && EngIdListAdd(pRecord, pRecord->wAdjusted) != 0)
            return 1;
        const BYTE bLead = BYTE(pRecord->wAdjusted & 0xFF);
        if (bLead == kLeadAttrOn || bLead == kLeadAttrOff) {
            // Every attribute of the family, each by both its words.
            const BYTE* pFamily = EngAttributeFamily(BYTE((pRecord->wAdjusted >> 8) & 0x3F));
            for (; pFamily != nullptr && *pFamily != 255; ++pFamily) {
                if (EngIdListAdd(pRecord, WORD(kLeadAttrOn | (*pFamily << 8))) != 0
                    || EngIdListAdd(pRecord, WORD(kLeadAttrOff | (*pFamily << 8))) != 0)
                    return 1;
            }
        }
    }
    if (pRecord->wCode == kWordStyleCodes)
        return AddStyleCodes(pRecord, EngCallHook(g_engHooks.pfnSystemStyleId, 0, kSystemStyleOfStyleCodes));
    if ((pRecord->wCode & 0xFF) == kGroupStyle && (pRecord->wCode & 0x0100) == 0)
        return AddStyleCodes(pRecord, StyleOfDDCode(pRecord));
    return 0;
}
