// pagetext.cpp: page texts (0x15D1): the checksum of a text, the page position check of the
// backward walks, and the chain of page-text buffers of an insertion.
#include "engine/pagetext.h"

#include "engine/fmtstaterec.h"
#include "engine/enghooks.h"
#include "engine/codeprops.h"
#include "engine/codeinsert.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/inshandlers.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/pfxtext.h"
#include "engine/predicates.h"
#include "engine/rangedelete.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <cstring>

WORD EngTextChecksum(const BYTE* pData, UINT cb)
{
    WORD wSum = 0;
    for (UINT i = 0; i < cb; ++i) {
        wSum = WORD(wSum + pData[i]);
        wSum = WORD((wSum << 1) | (wSum >> 15));
    }
    return wSum;
}

int EngPagePositionCheck(WORD wCode, WORD wRecordCode)
{
    if (EngIsNotPageBreak(wCode) != 0)
        return 1;
    if (EngCodeLevel(wRecordCode) == kLevelPageByPage && (g_eng.doc.wPageTopFlags & 0x50) != 0x50)
        return 1;
    if (g_fmt.iColumn <= 1 || g_fmt.cLines < g_fmt.cPageLineLimit)
        return 0;
    return 1;
}

void EngPageTextFree(CODEINSERT* pRec)
{
    INSPAGETEXT* p = pRec->pPageTexts;
    while (p != nullptr) {
        INSPAGETEXT* pNext = p->pNext;
        EngHeapFree(p);
        p = pNext;
    }
    pRec->pPageTexts = nullptr;
}

// ---- Page-text buffers ----------------------------------------------------------------------------

namespace {

constexpr UINT kTextHeader = 10;
constexpr UINT kPageCodeData = 4;   // u16 checksum, u16 page distance

INSPAGETEXT* NewBuffer(WORD wPage)
{
    HANDLE hHeap = EngHeap();
    auto* p = hHeap == nullptr ? nullptr : static_cast<INSPAGETEXT*>(HeapAlloc(hHeap, HEAP_ZERO_MEMORY, sizeof(INSPAGETEXT)));
    if (p != nullptr)
        p->wPage = wPage;
    return p;
}

INSPAGETEXT* LastBuffer(CODEINSERT* pRec)
{
    INSPAGETEXT* p = pRec->pPageTexts;
    while (p != nullptr && p->pNext != nullptr)
        p = p->pNext;
    return p;
}

// Makes sure the chain exists: an empty first buffer of value 0 when there is none. False when
// memory runs out.
bool EnsureChain(CODEINSERT* pRec)
{
    if (pRec->pPageTexts == nullptr)
        pRec->pPageTexts = NewBuffer(0);
    return pRec->pPageTexts != nullptr;
}

// Puts the text at the front of the buffer of wPage (a new buffer after the last when there is
// none), so that texts met walking backwards stay in document order. False when memory runs out
// or the buffer would pass 65535 bytes (nothing changed).
bool AddToBuffer(CODEINSERT* pRec, WORD wPage, const BYTE* pText, UINT cb)
{
    if (!EnsureChain(pRec))
        return false;
    INSPAGETEXT* p = pRec->pPageTexts;
    while (p != nullptr && p->wPage != wPage)
        p = p->pNext;
    if (p == nullptr) {
        INSPAGETEXT* pNew = NewBuffer(wPage);
        if (pNew == nullptr)
            return false;
        INSPAGETEXT* pLast = LastBuffer(pRec);
        pLast->pNext = pNew;
        pNew->pPrev = pLast;
        p = pNew;
    }
    const UINT cbNew = UINT(p->cbText) + cb;
    if (cbNew > 0xFFFF)
        return false;
    auto* pGrown = static_cast<INSPAGETEXT*>(HeapReAlloc(EngHeap(), 0, p, sizeof(INSPAGETEXT) + cbNew));
    if (pGrown == nullptr)
        return false;
    if (pGrown->pPrev != nullptr)
        pGrown->pPrev->pNext = pGrown;
    else
        pRec->pPageTexts = pGrown;
    if (pGrown->pNext != nullptr)
        pGrown->pNext->pPrev = pGrown;
    std::memmove(pGrown->Text() + cb, pGrown->Text(), pGrown->cbText);
    std::memcpy(pGrown->Text(), pText, cb);
    pGrown->cbText = WORD(cbNew);
    return true;
}

// The text of a text packet read whole: the packet block (freed by the caller) and the text's
// place in it. False for a missing packet, one above 65535 bytes, or a header whose offset and
// length do not lie inside the packet.
bool ReadPacketText(DWORD dwId, BYTE** ppPacket, const BYTE** ppText, UINT* pcb)
{
    LONG lSize = 0;
    BYTE* pPacket = PfxReadSmallPacket(dwId, &lSize);
    if (pPacket == nullptr)
        return false;
    DWORD dwOffset = 0, dwLength = 0;
    if (lSize < LONG(kTextHeader)) {
        EngHeapFree(pPacket);
        return false;
    }
    std::memcpy(&dwOffset, pPacket + 2, 4);
    std::memcpy(&dwLength, pPacket + 6, 4);
    if (dwOffset > DWORD(lSize) || dwLength > DWORD(lSize) - dwOffset) {
        EngHeapFree(pPacket);
        return false;
    }
    *ppPacket = pPacket;
    *ppText = pPacket + dwOffset;
    *pcb = dwLength;
    return true;
}

// The first listed id and the page distance of the 0x15D1 code after the cursor; false when it
// is none or damaged.
bool ReadPageCode(WORD* pwId, WORD* pwDistance)
{
    BYTE bLead = 0, bSub = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bLead, &bSub, &cb, &pData, &pContent) != 0 || EngMakeCodeWord(bLead, bSub) != kCode15D1)
        return false;
    VARCODEVIEW v{};
    if (!EngVarCodeParse(EngCurText().pGapEnd, cb, &v) || v.nIds == 0 || v.cbData < kPageCodeData)
        return false;
    *pwId = WORD(v.pIds[0] | (v.pIds[1] << 8));
    *pwDistance = WORD(v.pData[2] | (v.pData[3] << 8));
    return true;
}

// Moves a kept packet's text into the buffer of wPage and releases the packet.
void AddKeptPacket(CODEINSERT* pRec, WORD* pwId, WORD wPage)
{
    if (*pwId == 0)
        return;
    BYTE* pPacket = nullptr;
    const BYTE* pText = nullptr;
    UINT cb = 0;
    if (ReadPacketText(*pwId, &pPacket, &pText, &cb)) {
        (void)AddToBuffer(pRec, wPage, pText, cb);
        EngHeapFree(pPacket);
    }
    PFXAREA* pArea = g_eng.pfx.pArea;
    const int nFlags = getPrefixFlags(pArea, *pwId);
    (void)setPrefixFlags(pArea, *pwId, 0);
    (void)deletePrefix(pArea, *pwId);
    if (nFlags >= 0 && getPrefixCount(pArea, *pwId) >= 0)
        (void)setPrefixFlags(pArea, *pwId, nFlags);
    *pwId = 0;
}

// Cuts the codes of the superseded list out of a buffer's text, releasing their listed packets.
void StripSuperseded(CODEINSERT* pRec, INSPAGETEXT* p)
{
    UINT off = 0;
    while (off < p->cbText) {
        BYTE* pCode = p->Text() + off;
        const UINT cb = EngRawCodeSize(pCode, p->cbText - off);
        if (cb == 0)
            break;   // a damaged code: the rest stays as it is
        const WORD wCode = EngCodeWordAt(pCode, cb);
        if (!EngIdListHas(pRec, wCode)) {
            off += cb;
            continue;
        }
        VARCODEVIEW v{};
        if (EngCodeClass(pCode[0]) == kCodeClassVar && EngVarCodeParse(pCode, cb, &v)) {
            for (UINT i = 0; i < v.nIds; ++i) {
                const WORD wId = WORD(v.pIds[2 * i] | (v.pIds[2 * i + 1] << 8));
                if (wId != 0)
                    (void)deletePrefix(g_eng.pfx.pArea, wId);
            }
        }
        std::memmove(pCode, pCode + cb, p->cbText - off - cb);
        p->cbText = WORD(p->cbText - cb);
    }
}

}  // namespace

int EngFlushAttachedPackets(CODEINSERT* pRec)
{
    for (INSPAGETEXT* p = pRec->pPageTexts; p != nullptr; p = p->pNext)
        StripSuperseded(pRec, p);
    if ((pRec->bFlags & kInsRunning) != 0)
        AddKeptPacket(pRec, &pRec->wKeptIds[1], pRec->wPageLow);
    if ((pRec->bFlags & kInsRunning) != 0 || (pRec->bFlags & kInsApplied) == 0)
        AddKeptPacket(pRec, &pRec->wKeptIds[0], pRec->wPageHigh);
    // Each code goes in front of the ones written before it: the last buffer first.
    INSPAGETEXT* p = LastBuffer(pRec);
    int nResult = 0;
    while (p != nullptr) {
        INSPAGETEXT* pPrev = p->pPrev;
        if (p->cbText != 0 || (p->wPage != 0 && pRec->wCode == kCode15D1)) {
            const WORD wSum = EngTextChecksum(p->Text(), p->cbText);
            EngInsertBytes(p->Text(), p->cbText, 0);
            DWORD dwId = 0;
            if (PfxCutTextToPacket(p->cbText, &dwId) != 0) {
                nResult = 1;
                break;
            }
            const WORD wDistance = WORD(p->wPage - EngCallHook(g_engHooks.pfnPageCounter, 0));
            const BYTE data[] = {kVarFlagHasIds, 1, BYTE(dwId), BYTE(dwId >> 8), BYTE(wSum), BYTE(wSum >> 8),
                                 BYTE(wDistance), BYTE(wDistance >> 8)};
            (void)EngWriteCodeImageFlagged(BYTE(kCode15D1), BYTE(kCode15D1 >> 8), 15, data);
            g_eng.wLastPageTextId = WORD(dwId);
        }
        if (pPrev != nullptr)
            pPrev->pNext = nullptr;
        else
            pRec->pPageTexts = nullptr;
        EngHeapFree(p);
        p = pPrev;
    }
    return nResult;
}

int EngMergePageText(CODEINSERT* pRec, WORD wPage)
{
    WORD wId = 0, wDistance = 0;
    if (!ReadPageCode(&wId, &wDistance))
        return 1;
    BYTE* pPacket = nullptr;
    const BYTE* pText = nullptr;
    UINT cb = 0;
    if (!ReadPacketText(wId, &pPacket, &pText, &cb))
        return 1;
    bool bGoOn = (pRec->bFlags & kInsPageLevel) != 0;
    for (UINT off = 0; !bGoOn && off < cb;) {
        const UINT cbCode = EngRawCodeSize(pText + off, cb - off);
        if (cbCode == 0)
            break;
        bGoOn = EngIdListHas(pRec, EngCodeWordAt(pText + off, cbCode));
        off += cbCode;
    }
    const bool bAdded = bGoOn && AddToBuffer(pRec, wPage, pText, cb);
    EngHeapFree(pPacket);
    if (!bAdded)
        return 1;
    (void)EngDeleteForwardNested();
    if ((pRec->bFlags & kInsPageLevel) == 0 || (g_eng.bPageTextOption & 0x01) != 0)
        (void)EngFlushAttachedPackets(pRec);
    return 0;
}

int EngMergePageTextInBound(CODEINSERT* pRec)
{
    WORD wId = 0, wDistance = 0;
    if (!ReadPageCode(&wId, &wDistance))
        return 1;
    const WORD wPage = WORD(wDistance + EngCallHook(g_engHooks.pfnPageCounter, 0));
    if (wPage > pRec->wPageHigh)
        return 1;
    return EngMergePageText(pRec, wPage);
}

int EngMatchPageText(CODEINSERT* pRec, WORD /*wCode*/)
{
    WORD wId = 0, wDistance = 0;
    if (g_eng.wPairDepth != 0 || !ReadPageCode(&wId, &wDistance))
        return 0;
    if (WORD(wDistance + EngCallHook(g_engHooks.pfnPageCounter, 0)) == pRec->wPageValue)
        (void)EngMergePageText(pRec, pRec->wPageValue);
    return 0;
}

void EngPageTextWalk(CODEINSERT* pRec)
{
    for (;;) {
        (void)EngSkipBackChars();
        if (EngCodePeekBack() == 0)
            return;
        const WORD wCode = EngCodeRetreat();
        WORD wId = 0, wDistance = 0;
        if (wCode == kCode15D1 && ReadPageCode(&wId, &wDistance)) {
            const WORD wPage = WORD(wDistance + EngCallHook(g_engHooks.pfnPageCounter, 0));
            if (wPage >= pRec->wPageLow && wPage <= pRec->wPageHigh)
                (void)EngMergePageText(pRec, wPage);
        } else if (EngIsNotHardPage(wCode) == 0 && EngPagePositionCheck(wCode, pRec->wCode) == 0) {
            return;
        }
    }
}

namespace {

// The finish of a page-text insertion: the buffers flushed where 0x15D1 goes by order.
void FinishPageText(CODEINSERT* pRec)
{
    if (pRec->pPageTexts == nullptr && pRec->wKeptIds[0] == 0 && pRec->wKeptIds[1] == 0)
        return;
    const BYTE hHere = EngMarkSave();
    EngSeekCodePlace(kCode15D1, 0, kInsNoMark, FALSE);
    (void)EngFlushAttachedPackets(pRec);
    if (pRec->wCode == kCode15D1)
        EngMarkFree(hHere);
    else
        EngMarkSeekFree(hHere);
}

}  // namespace

int EngPageTextInsert(CODEINSERT* pRec, PFNINSHOOK /*pfnHook*/, void* /*pArg*/)
{
    // The new code's own text is kept (one use of its own) and joins the buffer of its page.
    const WORD wId = EngFirstListedId(pRec->pData, pRec->wSize >= 7 ? pRec->wSize - 7u : 0u);
    if (wId != 0 && incrementPrefixCount(g_eng.pfx.pArea, wId) == 0)
        pRec->wKeptIds[0] = wId;
    pRec->wPageHigh = pRec->wPageValue;
    if (g_eng.fReplaceMode == 0) {
        pRec->wPageLow = pRec->wPageValue;
        EngPageTextWalk(pRec);
    }
    if (!EnsureChain(pRec))
        return 1;
    if (pRec->pPageTexts->pNext == nullptr)
        pRec->pPageTexts->wPage = pRec->wPageValue;
    FinishPageText(pRec);
    return 0;
}

int EngInsPageText(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg)
{
    const BYTE bState = g_eng.bPageTextState;
    g_eng.bPageTextState |= 0x02;
    const WORD w = pRec->wCode;
    (void)EngWriteCodeImageAtMark(BYTE(w), BYTE(w >> 8), pRec->wSize, pRec->pData, pRec->bInsertMark);
    // The code's own bytes become the second kept packet's text.
    BYTE bLead = 0, bSub = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bLead, &bSub, &cb, &pData, &pContent) == 0 && cb != 0) {
        EngTextMoveForwardLong(LONG(cb));
        const BYTE hEnd = EngMarkSave();
        EngTextMoveBackLong(LONG(cb));
        DWORD dwId = 0;
        if (PfxCopyTextToPacket(cb, hEnd, &dwId) == 0)
            pRec->wKeptIds[1] = WORD(dwId);
    }
    if (pfnHook != nullptr)
        pfnHook(pArg);
    (void)EngDeleteForwardNested();
    pRec->wPageLow = EngCallHook(g_engHooks.pfnPageCounter, 0);
    if (EngCodeStackHas(w) != 1) {
        const BYTE hHere = EngMarkSave();
        while (EngCallHook(g_engHooks.pfnFindCodeWordBack, 1, w) == 0) {
            (void)EngCodeRetreat();
            if ((EngCodeFlagsAfter() & kVarFlagKindMask) == 7) {
                EngCallHook(g_engHooks.pfnDuplicateCode);
                EngSetKindAfter(0);
                break;
            }
        }
        EngMarkSeekFree(hHere);
    }
    EngPageTextWalk(pRec);
    FinishPageText(pRec);
    g_eng.bPageTextState = bState;
    return 0;
}
