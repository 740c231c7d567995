// inshandlers.cpp: the handlers of code insertion: counterparts and the order of codes at one
// position, placing a code by order, state codes and collected codes, the open-code stack, the
// attribute families, and the default and particular apply, match and insert handlers.
#include "engine/inshandlers.h"

#include "engine/stylecodes.h"

#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codeprops.h"
#include "engine/codelist.h"
#include "engine/codeinsert.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/toolsstate.h"
#include "engine/afteredit.h"
#include "engine/codewriter.h"
#include "engine/engstate.h"
#include "engine/stylecheck.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/pagetext.h"
#include "engine/pairregion.h"
#include "engine/predicates.h"
#include "engine/rangedelete.h"
#include "engine/deletion.h"
#include "engine/pfxcache.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "engine/revmarks.h"
#include "engine/settingcodes.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr BYTE kLeadUndoBracket = 0xF1;


constexpr WORD kCode06DD = 0x06DD;
constexpr WORD kCode04DD = 0x04DD;
constexpr WORD kCode03D1 = 0x03D1;
constexpr WORD kCode02D8 = 0x02D8;
constexpr WORD kCode03DF = 0x03DF;
constexpr WORD kCode16D1 = 0x16D1;
constexpr WORD kCode01DF = 0x01DF;
constexpr WORD kCode05D4 = 0x05D4;
constexpr WORD kCode00DD = 0x00DD;
constexpr WORD kCode0ADD = 0x0ADD;
constexpr WORD kCode08DD = 0x08DD;
constexpr WORD kCode02DD = 0x02DD;
constexpr WORD kCode25D4 = 0x25D4;
constexpr BYTE kKindRestore = 6;
constexpr BYTE kKindAttached = 7;
constexpr BYTE kToolsKindExact = 5;
constexpr BYTE kGroupDD = 0xDD;
constexpr BYTE kAttrMask = 0x3F;
constexpr BYTE kFamilyEnd = 255;

BYTE Lead(WORD w) { return BYTE(w & 0xFF); }
BYTE Sub(WORD w) { return BYTE(w >> 8); }

// The code after the cursor: its word and the address and size of its bytes (which lie whole
// after the gap once decoded). False at the end.
struct CODEAFTER {
    WORD wCode;
    BYTE* p;
    DWORD cb;
    BYTE* pData;      // the flags byte of a variable-length code
};
bool ReadAfter(CODEAFTER* pOut)
{
    BYTE bLead = 0, bSub = 0;
    DWORD cb = 0;
    BYTE* pData = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bLead, &bSub, &cb, &pData, &pContent) != 0 || cb == 0)
        return false;
    pOut->p = EngCurText().pGapEnd;
    pOut->cb = cb;
    pOut->pData = pData;
    pOut->wCode = EngCodeWordAt(pOut->p, cb);
    return true;
}

// The word and kind of the copy at c (cb bytes) as EngFindCollectedCode compares them.
void CopyWordKind(const BYTE* c, UINT cb, WORD* pwCode, BYTE* pbKind)
{
    const BYTE bLead = c[0];
    if (c[cb - 1] < kCodeVarFirst && cb <= 2 && bLead < kCodeVarFirst) {
        *pwCode = c[cb - 1];
        *pbKind = 0;
        return;
    }
    *pwCode = EngCodeWordAt(c, cb);
    if (EngCodeClass(bLead) == kCodeClassVar) {
        *pbKind = cb > kVarOffFlags ? BYTE(c[kVarOffFlags] & kVarFlagKindMask) : 0;
        if (cb >= 2 && c[0] == 0 && c[1] == 0)
            *pbKind = 0;
    } else if (bLead == 0xFB) {
        *pbKind = 7;
    } else if (bLead == 0xFC) {
        *pbKind = 6;
    } else {
        *pbKind = 0;
    }
}

// Finds the newest copy of a word and kind in a buffer: its offset and size, or false.
bool FindCopy(const INSCODEBUF& buf, WORD wCode, BYTE bKind, UINT* pOff, UINT* pcb)
{
    UINT end = buf.cbUsed;
    const UINT cbChar = EngCharSize();
    while (end > 0) {
        const UINT cb = EngRawCodeSizeBack(buf.pb + end, end, cbChar);
        if (cb == 0 || cb > end)
            return false;   // a damaged buffer ends the search
        const UINT start = end - cb;
        WORD w;
        BYTE k;
        CopyWordKind(buf.pb + start, cb, &w, &k);
        if (w == wCode && (k & kVarFlagKindMask) == (bKind & kVarFlagKindMask)) {
            *pOff = start;
            *pcb = cb;
            return true;
        }
        end = start;
    }
    return false;
}

// Appends bytes to a buffer on the engine heap; 0, or 1 when it cannot grow.
int BufAppend(INSCODEBUF* pBuf, const BYTE* p, UINT cb)
{
    const UINT cbNew = UINT(pBuf->cbUsed) + cb;
    if (cbNew > 0xFFFF)
        return 1;
    HANDLE hHeap = EngHeap();
    if (hHeap == nullptr)
        return 1;
    void* pNew = pBuf->pb == nullptr ? HeapAlloc(hHeap, 0, cbNew) : HeapReAlloc(hHeap, 0, pBuf->pb, cbNew);
    if (pNew == nullptr)
        return 1;
    pBuf->pb = static_cast<BYTE*>(pNew);
    std::memcpy(pBuf->pb + pBuf->cbUsed, p, cb);
    pBuf->cbUsed = WORD(cbNew);
    return 0;
}

}  // namespace

// ---- Counterparts and order ---------------------------------------------------------------------

WORD EngCodeCounterpart(WORD wCode, BYTE bKind)
{
    switch (Lead(wCode)) {
    case kCodeAttrOn: return WORD((wCode & 0xFF00) | kCodeAttrOff);
    case kCodeAttrOff: return WORD((wCode & 0xFF00) | kCodeAttrOn);
    case 0xFB: return WORD((wCode & 0xFF00) | 0xFC);
    case 0xFC: return WORD((wCode & 0xFF00) | 0xFB);
    default: break;
    }
    if (EngCodeClass(Lead(wCode)) != kCodeClassVar)
        return wCode;
    switch (bKind & kVarFlagKindMask) {
    case 1: return WORD(wCode ^ 0x0100);
    case 2: return WORD(wCode ^ 0x0200);
    default: return wCode;
    }
}

int EngCodeOrder(WORD wCode, BYTE bKind)
{
    const BYTE bLead = Lead(wCode);
    const BYTE bSub = Sub(wCode);
    int nOrder = EngCodeProps(bLead, bSub)->bOrder;
    const BYTE k = bKind & kVarFlagKindMask;
    const bool bLower = bLead == kCodeAttrOff || k == kKindRestore || (k == 1 && (bSub & 0x01) != 0) ||
                        (k == 2 && (bSub & 0x02) != 0 && (bSub & 0x01) == 0 && wCode != kCode06DD);
    if (bLower)
        nOrder -= 6;
    return nOrder;
}

int EngCompareCodeOrder(WORD wA, WORD wB, BYTE bKindA, BYTE bKindB)
{
    if (wA == kCode04DD && (wB == kCode03D1 || wB == kCode02D8))
        return 1;
    const int a = EngCodeOrder(wA, bKindA);
    const int b = EngCodeOrder(wB, bKindB);
    return b < a ? 1 : (b > a ? -1 : 0);
}

int EngCompareToCounterpart(WORD wCode, BYTE bKind)
{
    const BYTE k = bKind & kVarFlagKindMask;
    if (k == kKindRestore)
        return -1;
    if (k == kKindAttached)
        return 1;
    const WORD wOther = EngCodeCounterpart(wCode, bKind);
    return wOther == wCode ? 0 : (wOther < wCode ? 1 : -1);
}

// ---- Kinds after the cursor --------------------------------------------------------------------------

BYTE EngCodeFlagsAfter()
{
    CODEAFTER c{};
    if (!ReadAfter(&c) || EngCodeClass(c.p[0]) != kCodeClassVar || c.cb <= kVarOffFlags)
        return 0;
    return c.p[kVarOffFlags];
}

void EngSetKindAfter(BYTE bKind)
{
    CODEAFTER c{};
    if (!ReadAfter(&c) || EngCodeClass(c.p[0]) != kCodeClassVar || c.cb <= kVarOffFlags)
        return;
    c.p[kVarOffFlags] = BYTE((c.p[kVarOffFlags] & ~kVarFlagKindMask) | (bKind & kVarFlagKindMask));
}

// ---- Placing by order ------------------------------------------------------------------------------

int EngLinkRangeHasContent(WORD wCode, BYTE hMark)
{
    const BYTE hHere = EngMarkSave();
    const WORD wPartner = WORD(wCode | 0x0100);
    int nAnswer = 0;
    (void)EngCodeAdvance();   // over the link code itself
    for (;;) {
        if (hMark < kEngMarkNone && EngMarkCompare(hMark) != 4)
            break;
        CODEAFTER c{};
        if (!ReadAfter(&c) || c.wCode == wPartner)
            break;
        if (EngIsSkipCode(c.wCode) == 0 && EngCodeAllowedRule(Lead(c.wCode), Sub(c.wCode), 1) == 0) {
            nAnswer = 1;
            break;
        }
        if (EngCodeAdvance() == 0)
            break;
    }
    EngMarkReturn(hHere);
    return nAnswer;
}

void EngSeekCodePlace(WORD wCode, BYTE bKind, BYTE hStop, BOOL fScanOnly)
{
    if (!fScanOnly)
        EngCallHook(g_engHooks.pfnFinishEditReset);
    if (EngCodeLevel(wCode) == kLevelCursor)
        return;
    for (;;) {
        if (hStop < kEngMarkNone && EngMarkCompare(hStop) != 4)
            break;
        CODEAFTER c{};
        if (!ReadAfter(&c))
            break;
        const WORD w = c.wCode;
        if (w == kCodeWordToolsState && EngCode5FD4KindAfter(TRUE) == kToolsKindExact)
            break;
        bool bPass = false;
        if (EngIsSkipCode(w) != 0) {
            if (fScanOnly && Lead(w) >= kCodeBreakFirst && Lead(w) <= kCodeVarFirst)
                break;
            // The start of a run kept for undo: a code placed past it would be hidden with the
            // run (and go when the run is dropped).
            BYTE bBracket = 0;
            WORD wSerial = 0;
            if (Lead(w) == kLeadUndoBracket && EngBracketAfter(&bBracket, &wSerial) && bBracket == kEngBrOpen)
                break;
            bPass = true;
        } else if (w == kCode03DF) {
            break;
        } else if (w == kCode16D1 || (wCode == kCode01DF && w == kCode05D4)) {
            bPass = true;
        }
        if (!bPass) {
            if (EngCodeAllowedRule(Lead(w), Sub(w), 1) == 0)
                break;
            if (!fScanOnly && (w == kCode0ADD || w == kCode00DD) && EngLinkRangeHasContent(w, hStop) == 0)
                break;
            if (EngCompareCodeOrder(w, wCode, BYTE(EngCodeFlagsAfter() & kVarFlagKindMask), bKind) > 0)
                break;
        }
        if (EngCodeAdvance() == 0)
            break;
        if (!fScanOnly)
            (void)EngDirtyClear();
    }
}

// ---- State codes ------------------------------------------------------------------------------------

int EngIsNotStateCode(WORD wCode)
{
    const BYTE bLead = Lead(wCode);
    if (bLead == 0xD6 || bLead == 0xD8 || bLead == 0xD9)
        return 0;
    static constexpr WORD kState[] = {
        0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x01D1, 0x01D2, 0x01D3, 0x01D4, 0x02D2, 0x02D3, 0x02D4,
        0x03D1, 0x03D2, 0x03D3, 0x03D4, 0x04D3, 0x05D1, 0x05D3, 0x06D1, 0x06D3, 0x07D1, 0x07D3,
        0x08D1, 0x09D1, 0x0AD1, 0x0AD3, 0x0BD1, 0x0BD3, 0x0CD1, 0x0CD3, 0x0DD1, 0x0DD3, 0x0ED1,
        0x0ED3, 0x0FD1, 0x0FD3, 0x10D1, 0x10D3, 0x11D1, 0x11D3, 0x12D1, 0x12D3, 0x13D1, 0x14D1,
        0x16D4, 0x18D1, 0x18D4, 0x19D1, 0x19D4, 0x1AD4, 0x1BD4, 0x1CD4, 0x1ED4, 0x22D4, 0x23D4,
        0x24D4, 0x2DD4, 0x4ED4, 0x4FD4, 0x60D4, 0x62D4, 0x63D4,
    };
    for (WORD w : kState) {
        if (w == wCode)
            return 0;
    }
    return 1;
}

// ---- Collected codes ------------------------------------------------------------------------------

int EngCollectCodeAfter(INSCODEBUF* pBuf)
{
    CODEAFTER c{};
    if (!ReadAfter(&c))
        return 1;
    return BufAppend(pBuf, c.p, c.cb);
}

BYTE* EngFindCollectedCode(CODEINSERT* pRec, WORD wCode, BYTE bKind)
{
    UINT off = 0, cb = 0;
    if (!FindCopy(pRec->collected, wCode, bKind, &off, &cb))
        return nullptr;
    return pRec->collected.pb + off;
}

int EngDropCollectedCode(CODEINSERT* pRec, WORD wCode, BYTE bKind)
{
    const BYTE k = bKind & kVarFlagKindMask;
    const WORD wFind = k == 0 ? wCode : EngCodeCounterpart(wCode, k);
    const BYTE kFind = k == 0 ? kKindRestore : k;
    UINT off = 0, cb = 0;
    INSCODEBUF& buf = pRec->collected;
    if (!FindCopy(buf, wFind, kFind, &off, &cb))
        return 1;
    std::memmove(buf.pb + off, buf.pb + off + cb, buf.cbUsed - off - cb);
    buf.cbUsed = WORD(buf.cbUsed - cb);
    return 0;
}

int EngCollectStateCode(BYTE* pBuffer, UINT* pcbUsed, UINT cbSource, BYTE bGroup, BYTE bSubgroup, UINT cbSize,
                        UINT cbContextStart)
{
    const UINT cbUsed = *pcbUsed;
    if (cbUsed > kStateBufferSize || cbSize == 0 || kStateBufferSize - cbUsed < cbSize)
        return 0;
    // The source lies whole in the buffer before the used length and is the code it claims.
    if (cbSource >= cbUsed || cbUsed - cbSource < cbSize)
        return 0;
    const BYTE* pSrc = pBuffer + cbSource;
    if (pSrc[0] != bGroup || EngRawCodeSize(pSrc, cbUsed - cbSource) != cbSize)
        return 0;
    VARCODEVIEW view{};
    const bool bVar = EngCodeClass(bGroup) == kCodeClassVar;
    if (bVar && !EngVarCodeParse(pSrc, cbSize, &view))
        return 0;
    const BYTE bStoreGroup = bGroup == kCodeAttrOn ? kCodeAttrOff : bGroup;
    // Refused when a code of the same group and subgroup follows the context's start (for 0xF3
    // the source position).
    UINT off = bStoreGroup == kCodeAttrOff ? cbSource : cbContextStart;
    while (off < cbUsed) {
        const UINT cb = EngRawCodeSize(pBuffer + off, cbUsed - off);
        if (cb == 0)
            break;
        if (off != cbSource && cb >= 2 && pBuffer[off] == bStoreGroup &&
            (pBuffer[off + 1] & (bVar ? 0xFF : kAttrMask)) == (bSubgroup & (bVar ? 0xFF : kAttrMask)))
            return 0;
        off += cb;
    }
    BYTE* pOut = pBuffer + cbUsed;
    std::memmove(pOut, pSrc, cbSize);
    pOut[0] = bStoreGroup;
    pOut[cbSize - 1] = bStoreGroup;
    if (bVar) {
        for (UINT i = 0; i < view.nIds; ++i) {
            const WORD wId = WORD(view.pIds[2 * i] | (view.pIds[2 * i + 1] << 8));
            if (wId != 0)
                (void)incrementPrefixCount(g_eng.pfx.pArea, wId);
        }
    }
    *pcbUsed = cbUsed + cbSize;
    return 1;
}

// ---- Open-code stack -------------------------------------------------------------------------------

int EngCodeStackFind(WORD wCode, DWORD* pdwValue, WORD* piIndex)
{
    const OPENCODE* p = g_eng.doc.pOpenCodes;
    for (WORD i = g_eng.doc.cOpenCodes; p != nullptr && i > 0; --i) {
        const WORD w = p[i - 1].wCode;
        const bool bHit = Sub(wCode) == 0xFF ? Lead(w) == Lead(wCode) : w == wCode;
        if (bHit) {
            if (pdwValue != nullptr)
                *pdwValue = p[i - 1].dwValue;
            if (piIndex != nullptr)
                *piIndex = WORD(i - 1);
            return 4;
        }
    }
    return EngCallHook(g_engHooks.pfnCodeStackFind, 1, wCode, pdwValue, piIndex);
}

int EngCodeStackOverflow(WORD wCode, DWORD dwValue)
{
    DOCSTATE& d = g_eng.doc;
    const UINT n = d.pOpenCodes != nullptr ? d.cOpenCodes : 0;
    if (n >= 0xFFFF)
        return -1;
    const SIZE_T cb = (n + 1) * sizeof(OPENCODE);
    OPENCODE* p = nullptr;
    if (d.pOpenOwned != nullptr && d.pOpenCodes == d.pOpenOwned) {
        p = static_cast<OPENCODE*>(HeapReAlloc(EngHeap(), 0, d.pOpenOwned, cb));
    } else {
        // A stack the engine did not make is copied into a block of its own.
        p = static_cast<OPENCODE*>(HeapAlloc(EngHeap(), 0, cb));
        if (p != nullptr && n != 0)
            std::copy_n(d.pOpenCodes, n, p);
    }
    if (p == nullptr)
        return -1;
    p[n] = OPENCODE{wCode, dwValue};
    d.pOpenCodes = d.pOpenOwned = p;
    d.cOpenCodes = WORD(n + 1);
    return 0;
}

int EngCodeStackDrop(WORD wCode)
{
    DOCSTATE& d = g_eng.doc;
    // Only the engine's own block is written; a stack given from outside is never changed.
    if (d.pOpenCodes == nullptr || d.pOpenCodes != d.pOpenOwned)
        return -1;
    for (UINT i = d.cOpenCodes; i > 0; --i) {
        if (d.pOpenOwned[i - 1].wCode != wCode)
            continue;
        std::copy(d.pOpenOwned + i, d.pOpenOwned + d.cOpenCodes, d.pOpenOwned + i - 1);
        --d.cOpenCodes;
        return 0;
    }
    return -1;
}

int EngCodeStackHas(WORD wCode)
{
    return EngCodeStackFind(wCode, nullptr, nullptr);
}

// ---- Attributes --------------------------------------------------------------------------------------

const BYTE* EngAttributeFamily(BYTE bAttribute)
{
    static constexpr BYTE kSizes[] = {0, 1, 2, 3, 4, kFamilyEnd};
    static constexpr BYTE kPositions[] = {5, 6, kFamilyEnd};
    if (bAttribute <= 4)
        return kSizes;
    if (bAttribute <= 6)
        return kPositions;
    return nullptr;
}

WORD EngFirstListedId(const BYTE* pData, UINT cbData)
{
    if (pData == nullptr || cbData < 4 || (pData[0] & kVarFlagHasIds) == 0 || pData[1] == 0)
        return 0;
    return WORD(pData[2] | (pData[3] << 8));
}

// ---- In-effect checks ---------------------------------------------------------------------------------

int EngCodeStateTest(WORD wCode, WORD wFirstId)
{
    switch (wCode) {
    case kCode00DD: {
        if (wFirstId == 0)
            return 0;
        const PFXCACHEENTRY* pEntry = PfxCacheGet(wFirstId);
        return pEntry != nullptr && pEntry->lPosition != -1 ? 1 : 0;
    }
    case 0x0AD4: return g_eng.bNameState != 0xFF ? 1 : 0;
    case 0x0CD4: return g_eng.wNameState2 != 0xFF ? 1 : 0;
    case 0x26D4: return g_eng.bStateByte26 & 0x01;
    case 0x34D4: return g_eng.bStateByte34 & 0x01;
    case 0x42D4: return g_eng.bStateByte42 & 0x01;
    default: return 0;
    }
}

int EngCodeIsInEffect(const CODEINSERT* pRec, WORD wCode)
{
    // A closing member (its counterpart sorts below it) is in effect while its opening member is:
    // the state tests know the opening words only.
    const WORD w = (pRec->bFlags & kInsAdjustedLower) != 0 ? pRec->wAdjusted : wCode;
    return EngCodeStateTest(w, EngFirstListedId(pRec->pData, pRec->wSize >= 7 ? pRec->wSize - 7u : 0u));
}

bool EngCodeImageOf(const BYTE* p, UINT cb, ENGCODEIMAGE* pOut)
{
    if (p == nullptr || cb == 0 || EngRawCodeSize(p, cb) != cb)
        return false;
    pOut->bGroup = p[0];
    pOut->buf.clear();
    switch (EngCodeClass(p[0])) {
    case kCodeClassVar: {
        VARCODEVIEW v{};
        if (!EngVarCodeParse(p, cb, &v))
            return false;
        pOut->bSubgroup = v.bSubgroup;
        pOut->buf.push_back(v.bFlags);
        if ((v.bFlags & kVarFlagHasIds) != 0) {
            pOut->buf.push_back(BYTE(v.nIds));
            pOut->buf.insert(pOut->buf.end(), v.pIds, v.pIds + 2 * v.nIds);
        }
        if (v.cbData != 0)
            pOut->buf.insert(pOut->buf.end(), v.pData, v.pData + v.cbData);
        pOut->wSize = UINT(pOut->buf.size()) + 7;
        return true;
    }
    case kCodeClassFixed:
        // Lead byte, body, lead byte (a lone fixed-length code has no body).
        pOut->bSubgroup = cb > 2 ? p[1] : 0;
        if (cb > 2)
            pOut->buf.assign(p + 1, p + cb - 1);
        pOut->wSize = 0;
        return true;
    default:
        pOut->bSubgroup = 0;
        pOut->wSize = 0;
        return true;
    }
}

int EngWriteImage(const ENGCODEIMAGE& img, BOOL fFlaggedOnly, BYTE hMark)
{
    return EngWriteCodeImage(img.bGroup, img.bSubgroup, img.wSize, img.buf.empty() ? nullptr : img.buf.data(),
                             fFlaggedOnly, hMark);
}

void EngRecSaveMarkHere(CODEINSERT* pRec)
{
    if (pRec->bSavedMark != kInsNoMark)
        EngMarkUpdate(pRec->bSavedMark);
    else if (EngMarkCompare(pRec->bInsertMark) == 4)
        pRec->bSavedMark = EngMarkSaveBefore();
}

namespace {

BYTE RecKind(const CODEINSERT* pRec)
{
    return EngCodeClass(Lead(pRec->wCode)) == kCodeClassVar ? BYTE(pRec->bCodeFlags & kVarFlagKindMask) : 0;
}
int WriteRec(const CODEINSERT* pRec, BOOL fFlaggedOnly, BYTE hMark)
{
    return EngWriteCodeImage(Lead(pRec->wCode), Sub(pRec->wCode), pRec->wSize, pRec->pData, fFlaggedOnly, hMark);
}
// Places by order for the default insert: up to the saved marker (the insertion point when none
// is saved), and not at all when that marker does not lie after the cursor.
void PlaceUpTo(const CODEINSERT* pRec, WORD wCode, BYTE bKind)
{
    const BYTE hStop = pRec->bSavedMark != kInsNoMark ? pRec->bSavedMark : pRec->bInsertMark;
    if (hStop < kEngMarkNone && EngMarkCompare(hStop) == 4)
        EngSeekCodePlace(wCode, bKind, hStop, FALSE);
}
// The first data byte of the variable-length code after the cursor, or -1.
int FirstDataByteAfter()
{
    CODEAFTER c{};
    VARCODEVIEW v{};
    if (!ReadAfter(&c) || EngCodeClass(c.p[0]) != kCodeClassVar || !EngVarCodeParse(c.p, c.cb, &v) || v.cbData == 0)
        return -1;
    return v.pData[0];
}

}  // namespace

// ---- Value in force and page codes ------------------------------------------------------------

namespace {

// The value in force of a code written as a restore copy where the code goes by order (see
// EngFindValueInForce). 0 when the code is on no open-code stack (nothing written), else 1.
int WriteValueInForce(WORD w, BYTE bKind, const ENGCODEIMAGE& img)
{
    if (EngCodeStackHas(w) == 1)
        return 0;
    const BYTE hHere = EngMarkSave();
    EngSeekCodePlace(w, bKind, kEngMarkNone, FALSE);
    if (EngCodeStackHas(w) == 1) {
        // Placed beyond the code's reach: an older restore copy of the word goes instead.
        EngMarkSeek(hHere);
        for (;;) {
            CODEAFTER c{};
            if (!ReadAfter(&c))
                break;
            if (c.wCode == w && (EngCodeFlagsAfter() & kVarFlagKindMask) == kKindRestore) {
                (void)EngDeleteForwardNested();
                break;
            }
            if (EngCodeAdvance() == 0)
                break;
        }
    } else {
        EngAfterEditUpdate();
        (void)EngWriteImage(img, FALSE, kEngMarkNone);
        EngSetKindAfter(kKindRestore);
        EngMarkSeek(hHere);
        if (EngCodeRetreat() == w) {
            EngCallHook(g_engHooks.pfnTakeCodeState, w);
            EngSetKindAfter(kKindAttached);
        }
    }
    EngMarkSeekFree(hHere);
    return 1;
}

ENGCODEIMAGE RecImage(const CODEINSERT* pRec)
{
    ENGCODEIMAGE img;
    img.bGroup = Lead(pRec->wCode);
    img.bSubgroup = Sub(pRec->wCode);
    img.wSize = pRec->wSize;
    UINT cb = 0;
    if (EngCodeClass(img.bGroup) == kCodeClassVar)
        cb = pRec->wSize >= 7 ? pRec->wSize - 7u : 0u;
    else if (EngCodeClass(img.bGroup) == kCodeClassFixed)
        cb = CrbctSize(img.bGroup) > 2 ? CrbctSize(img.bGroup) - 2 : 0;
    if (pRec->pData != nullptr && cb != 0)
        img.buf.assign(pRec->pData, pRec->pData + cb);
    return img;
}

}  // namespace

int EngFindValueInForce(CODEINSERT* pRec)
{
    return WriteValueInForce(pRec->wCode, RecKind(pRec), RecImage(pRec));
}

int EngApplyPageCode(CODEINSERT* pRec, const CODEPROPS* /*pProps*/)
{
    EngAfterEditUpdate();
    const BYTE hHere = EngMarkSave();
    (void)WriteRec(pRec, FALSE, kEngMarkNone);
    EngMarkSeekFree(hHere);
    if (EngCodePeekBack() == 0)
        return 0;
    if (EngCodeRetreat() == pRec->wCode) {
        EngCallHook(g_engHooks.pfnTakeCodeState, pRec->wCode);
        pRec->wPageValue = EngCallHook(g_engHooks.pfnDerivedValue, 0, pRec->wCode, pRec->pData);
        (void)EngDeleteForwardNested();
    }
    return 0;
}

// ---- Default handlers -----------------------------------------------------------------------------

namespace {

constexpr UINT kRestoreHead = kVarCodeMinSize - 2;   // the size argument of a code without data

// A setting restored by value: a variable-length code of kind 0 with data (a font code lists
// its face packet: the value in force lists the face in force).
bool RestoresByValue(const CODEINSERT* pRec)
{
    return EngCodeClass(Lead(pRec->wCode)) == kCodeClassVar && pRec->pData != nullptr &&
           pRec->wSize > kRestoreHead && (pRec->bCodeFlags & kVarFlagKindMask) == 0;
}

}  // namespace

int EngApplyCodeDefault(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    const WORD w = pRec->wCode;
    const BYTE bKind = RecKind(pRec);
    if ((pRec->bFlags & kInsAdjusted) != 0) {
        EngSeekCodePlace(w, bKind, kEngMarkNone, FALSE);
        if ((pRec->bFlags & kInsAdjustedLower) != 0) {
            if (EngCodeIsInEffect(pRec, w) != 0) {
                const BYTE hHere = EngMarkSave();
                if (EngCallHook(g_engHooks.pfnFindCodeForward, 1, w) == 0) {
                    (void)EngCodeRetreat();
                    (void)EngDeleteForwardNested();
                }
                EngMarkSeekFree(hHere);
            }
        } else if (EngInsertMayMoveCursor(pProps->bFlags) && EngCodeIsInEffect(pRec, w) == 0) {
            // The counterpart closes the range: without a selection there is none.
            const WORD wOther = pRec->wAdjusted;
            (void)EngWriteCodeImageAtMark(Lead(wOther), Sub(wOther), pRec->wSize, pRec->pData, pRec->bRangeEndMark);
        }
        return 0;
    }
    const WORD wBefore = EngCodePeekBack();
    EngSeekCodePlace(w, kKindRestore, kEngMarkNone, FALSE);
    const bool bSelection = EngInsertMayMoveCursor(pProps->bFlags) && (pRec->bFlags & kInsBoundary) == 0;
    if (!bSelection && bKind == 0)
        return 0;
    if (EngIsNotStateCode(w) != 0 && w != kCode25D4)
        return 0;
    if ((pRec->bFlags & kInsPageLevel) != 0 && g_eng.fReplaceMode == 0) {
        EngApplyPageCode(pRec, pProps);
        if (EngIsNotHardPage(wBefore) != 0)
            return 0;
    }
    // A code on no open-code stack has no open copy to restore: the paragraphs after the selection
    // get the value in force there back by value, and the code itself becomes the pair's opening
    // (kind 7, written by the insert step).
    if (EngCodeStackHas(w) == 1) {
        if (bSelection && (pRec->bFlags & kInsPageLevel) == 0 && RestoresByValue(pRec) &&
            EngWriteSettingRestore(w, EngPropsLevel(pProps), pRec->bCodeFlags, pRec->pData + 1, pRec->wSize - kRestoreHead,
                                   pRec->bRangeEndMark) != 0)
            pRec->bFlags |= kInsApplied;
        return 0;
    }
    (void)WriteRec(pRec, FALSE, pRec->bRangeEndMark);
    EngSetKindAfter(kKindRestore);
    pRec->bFlags |= kInsApplied;
    return 0;
}

int EngInsertCodeDefault(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg)
{
    const WORD w = pRec->wCode;
    const BYTE bKind = RecKind(pRec);
    const BYTE hFirst = EngMarkSave();
    if ((pRec->bFlags & kInsAdjusted) != 0) {
        PlaceUpTo(pRec, w, bKind);
        if ((pRec->bFlags & kInsAdjustedLower) != 0) {
            if (EngCodeIsInEffect(pRec, w) != 0)
                (void)WriteRec(pRec, FALSE, pRec->bInsertMark);
        } else if (EngCodeIsInEffect(pRec, w) == 0) {
            (void)WriteRec(pRec, TRUE, kEngMarkNone);
        }
    } else {
        g_eng.wLastPageTextId = 0;
        if ((pRec->bFlags & kInsPageLevel) != 0 && g_eng.fReplaceMode == 0 && (g_eng.bEditState & 0x08) == 0) {
            const WORD wBefore = EngCodePeekBack();
            if (wBefore != 0 && EngIsNotHardPage(wBefore) != 0) {
                EngMarkFree(hFirst);
                return EngInsPageText(pRec, pfnHook, pArg);
            }
        }
        const bool bNoRestore = (w == kCode25D4 && !EngInsertMayMoveCursor(pRec->bPropsFlags)) || EngCodeStackHas(w) == 1;
        if (!bNoRestore) {
            PlaceUpTo(pRec, w, kKindRestore);
            const BYTE hHere = EngMarkSave();
            EngAfterEditUpdate();
            (void)WriteRec(pRec, FALSE, kEngMarkNone);
            EngSetKindAfter(kKindRestore);
            EngMarkSeekFree(hHere);
            (void)EngDropCollectedCode(pRec, w, kKindAttached);
        }
        PlaceUpTo(pRec, w, bKind);
        (void)WriteRec(pRec, TRUE, kEngMarkNone);
        if (pfnHook != nullptr)
            pfnHook(pArg);
        if ((pRec->bFlags & kInsApplied) != 0)
            EngSetKindAfter(kKindAttached);
    }
    if ((pRec->bFlags & kInsRunning) != 0) {
        const BYTE hKept = EngMarkSave();
        EngMarkSeek(hFirst);
        pRec->bFlags &= BYTE(~kInsRunning);
        if (pRec->pPageTexts != nullptr && w == kCode15D1)
            (void)EngFlushAttachedPackets(pRec);
        EngCallHook(g_engHooks.pfnReinsertCollected, hKept);
        EngMarkSeekFree(hKept);
    }
    EngMarkFree(hFirst);
    return 0;
}

// ---- Match handlers -----------------------------------------------------------------------------------

int EngMatchInPairedRegion(CODEINSERT* pRec)
{
    (void)EngDirtySet();
    const BYTE hHere = EngMarkSave();
    CODEAFTER c{};
    if (!ReadAfter(&c)) {
        EngMarkSeekFree(hHere);
        return 0;
    }
    const WORD wMet = c.wCode;
    const bool bRecDD = Lead(pRec->wCode) == kGroupDD;
    const bool bMetAttr = Lead(wMet) == kCodeAttrOn || Lead(wMet) == kCodeAttrOff;
    bool bNothing = wMet == kCode16D1 || (wMet == kCode08DD && EngCodeLevel(pRec->wCode) > kLevelCursor) ||
                    (!bMetAttr && bRecDD);
    if (!bNothing) {
        const WORD wLook = wMet == kCode08DD ? kCode04DD : wMet;
        UINT off = 0, cb = 0;
        if (FindCopy(pRec->collectedPaired, wLook, BYTE(EngCodeFlagsAfter() & kVarFlagKindMask), &off, &cb)) {
            const bool bLink = wMet == kCode00DD || wMet == kCode02DD;
            bNothing = !bLink || EngFirstListedId(pRec->collectedPaired.pb + off + kVarOffFlags, cb - kVarOffFlags) ==
                                     EngFirstListedId(pRec->pData, pRec->wSize >= 7 ? pRec->wSize - 7u : 0u);
        }
    }
    if (bNothing) {
        EngMarkSeekFree(hHere);
        return 0;
    }
    EngRecSaveMarkHere(pRec);
    // The code to handle: the record's own, or for another attribute the 0xF3 of that attribute.
    WORD wHandle = pRec->wCode;
    WORD wAdjusted = pRec->wAdjusted;
    UINT wSize = pRec->wSize;
    const BYTE* pData = pRec->pData;
    BYTE bAttr = 0;
    const bool bRecAttr = Lead(pRec->wCode) == kCodeAttrOn || Lead(pRec->wCode) == kCodeAttrOff;
    if (bMetAttr && c.cb >= 2 && (!bRecAttr || (c.p[1] & kAttrMask) != (Sub(pRec->wCode) & kAttrMask))) {
        bAttr = c.p[1];
        wHandle = WORD(kCodeAttrOff | (bAttr << 8));
        wAdjusted = WORD(kCodeAttrOn | (bAttr << 8));
        wSize = 3;
        pData = &bAttr;
    }
    BYTE bLead = 0, bSecond = 0, bKind = 0, bMember = 0;
    const int nCounts = EngCallHook(g_engHooks.pfnCodeKindAt, 0, &bLead, &bSecond, &bKind, &bMember);
    const bool bSame = (wMet & kCodeAttrWordMask) == (wHandle & kCodeAttrWordMask) &&
                       (nCounts == 0 || bKind < kKindRestore);
    if (bSame) {
        // Collected in its adjusted form: the word is changed for the copy and put back.
        const BYTE b0 = c.p[0], b1 = c.p[1], bLast = c.p[c.cb - 1];
        c.p[0] = Lead(wAdjusted);
        if (EngCodeClass(b0) == kCodeClassVar)
            c.p[1] = Sub(wAdjusted);
        c.p[c.cb - 1] = Lead(wAdjusted);
        (void)EngCollectCodeAfter(&pRec->collectedPaired);
        c.p[0] = b0;
        c.p[1] = b1;
        c.p[c.cb - 1] = bLast;
    } else {
        (void)EngDirtyClear();
        (void)EngWriteCodeImageAtMark(Lead(wHandle), Sub(wHandle), wSize, pData, pRec->bInsertMark);
    }
    EngMarkSeekFree(hHere);
    return 0;
}

int EngMatchDeleteOld(CODEINSERT* pRec, WORD /*wCode*/)
{
    if (g_eng.wPairDepth != 0)
        return EngMatchInPairedRegion(pRec);
    BYTE bLead = 0, bSecond = 0, bKind = 0, bMember = 0;
    const int nCounts = EngCallHook(g_engHooks.pfnCodeKindAt, 0, &bLead, &bSecond, &bKind, &bMember);
    if (nCounts != 0 && bKind < kKindRestore) {
        (void)EngDeleteForwardNested();
        return 0;
    }
    CODEAFTER c{};
    if (!ReadAfter(&c))
        return 0;
    const WORD wMet = c.wCode;
    const int nCmp = EngCompareToCounterpart(wMet, bKind);
    if ((pRec->bFlags & kInsApplied) != 0 || Lead(pRec->wCode) == kGroupDD) {
        if (nCmp == 0 && EngFindCollectedCode(pRec, wMet, bKind) == nullptr && EngCodeStackHas(wMet) == 1 &&
            g_eng.wCurrentStyle == 0 && EngIsNotStateCode(wMet) == 0 &&
            EngCallHook(g_engHooks.pfnRevealCodeMayBeCollected, FALSE, wMet))
            (void)EngCollectCodeAfter(&pRec->collected);
    } else if (nCmp == 1) {
        (void)EngDropCollectedCode(pRec, wMet, bKind);
    } else if (nCmp == -1) {
        (void)EngCollectCodeAfter(&pRec->collected);
    }
    (void)EngDeleteForwardNested();
    return 0;
}

int EngMatch16D3(CODEINSERT* pRec, WORD wCode)
{
    // Byte 4 of the new code's data buffer (the flags byte being byte 0); the buffer holds the
    // size argument less 7 bytes.
    if (pRec->pData == nullptr || pRec->wSize < 7 + 5)
        return 0;
    if (FirstDataByteAfter() != pRec->pData[4])
        return 0;
    return EngMatchDeleteOld(pRec, wCode);
}

int EngMatchD9(CODEINSERT* pRec, WORD wCode)
{
    const int nFirst = FirstDataByteAfter();
    if (nFirst < 0 || BYTE(EngCallHook(g_engHooks.pfnDerivedValue, 0, pRec->wCode, pRec->pData)) != nFirst)
        return 0;
    return EngMatchDeleteOld(pRec, wCode);
}

int EngMatchKindThree(CODEINSERT* /*pRec*/, WORD /*wCode*/)
{
    const bool bKindThree = (EngCodeFlagsAfter() & kVarFlagKindMask) == kVarKindPairClose;
    if (g_eng.wPairDepth == 0 || (g_eng.wPairDepth == 1 && bKindThree))
        (void)EngDeleteCodeSilent();
    return 0;
}

int EngMatchLink(CODEINSERT* pRec, WORD /*wCode*/)
{
    CODEAFTER c{};
    if (!ReadAfter(&c) || c.cb <= kVarOffFlags)
        return 0;
    const WORD wOld = EngFirstListedId(c.p + kVarOffFlags, c.cb - kVarOffFlags);
    if (wOld != 0 && wOld == EngFirstListedId(pRec->pData, pRec->wSize >= 7 ? pRec->wSize - 7u : 0u))
        (void)EngDeleteForwardNested();
    return 0;
}

// ---- Attributes ----------------------------------------------------------------------------------------

void EngAttributeSet(BYTE bCode, BYTE bAttribute, CODEINSERT* pRec, BOOL fRunning)
{
    const BYTE bAttr = bAttribute & kAttrMask;
    const bool bOn = bAttr < 16 && (g_fmt.wAttrMask & (1u << bAttr)) != 0;
    if ((bCode == kCodeAttrOn) == bOn)
        return;
    if ((g_eng.bEditState & 0x40) != 0 && !EngInsertMayMoveCursor(pRec->bPropsFlags))
        return;
    // An attribute code of the same kind and attribute in the run after the cursor goes instead.
    const BYTE hHere = EngMarkSave();
    for (;;) {
        CODEAFTER c{};
        if (!ReadAfter(&c))
            break;
        if (EngIsSkipCode(c.wCode) == 0) {
            if (c.p[0] != bCode)
                break;
            if ((c.p[1] & kAttrMask) == bAttr) {
                (void)EngDeleteForwardNested();
                EngMarkSeekFree(hHere);
                return;
            }
        }
        if (EngCodeAdvance() == 0)
            break;
    }
    EngMarkSeekFree(hHere);
    // The counterpart gives back, past the range end, the state in force there before the edit.
    // The run of attribute codes after the cursor, where codes of this edit already went in
    // (another member's switch-off, an earlier command's counterpart), may settle that state
    // with the attribute set anew; then nothing is written.
    if (EngCallHook(g_engHooks.pfnAttrOnAhead, bOn, bAttr, bOn) ==
        EngCallHook(g_engHooks.pfnAttrOnAhead, bCode == kCodeAttrOn, bAttr, bCode == kCodeAttrOn))
        return;
    if (fRunning && (g_eng.bInsMode & kEngInsModeAttrMark) != 0 && EngInsertMayMoveCursor(pRec->bPropsFlags)) {
        if (pRec->bInsertMark == kInsNoMark)
            pRec->bInsertMark = EngMarkSave();
        if (EngMarkCompare(pRec->bInsertMark) == 2 && pRec->bSavedMark == kInsNoMark)
            pRec->bSavedMark = EngMarkSave();
    }
    const BYTE bMode = g_eng.bEditMode;
    if ((bMode & kEngEditModeRevisions) != 0)
        g_eng.bEditMode |= kEngEditModeReview;
    const BYTE bOther = bCode == kCodeAttrOn ? kCodeAttrOff : kCodeAttrOn;
    (void)EngWriteCodeImageAtMark(bOther, 0, 0, &bAttribute, pRec->bRangeEndMark);
    g_eng.bEditMode = bMode;
}

void EngAttributeFamilyOff(CODEINSERT* pRec, BOOL fThroughEditing)
{
    if (pRec->pData == nullptr)
        return;
    const BYTE bAttr = pRec->pData[0] & kAttrMask;
    const BYTE* pFamily = EngAttributeFamily(bAttr);
    for (; pFamily != nullptr && *pFamily != kFamilyEnd; ++pFamily) {
        if (*pFamily == bAttr)
            continue;
        if (fThroughEditing)
            (void)EngCallHook(g_engHooks.pfnApplyAttrCode, 0, kCodeAttrOff, *pFamily, pRec->bInsertMark);
        else
            EngAttributeSet(kCodeAttrOff, *pFamily, pRec, FALSE);
    }
}

int EngInsertAttribute(CODEINSERT* pRec, PFNINSHOOK /*pfnHook*/, void* /*pArg*/)
{
    if (pRec->pData == nullptr)
        return 0;
    (void)EngCallHook(g_engHooks.pfnApplyAttrCode, 0, Lead(pRec->wCode), pRec->pData[0], pRec->bInsertMark);
    EngAttributeFamilyOff(pRec, TRUE);
    return 0;
}

int EngApplyAttribute(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    // The counterparts close the selection's range: without a selection there is none.
    if (pRec->pData == nullptr || !EngInsertMayMoveCursor(pProps->bFlags))
        return 0;
    EngAttributeFamilyOff(pRec, FALSE);
    EngAttributeSet(Lead(pRec->wCode), pRec->pData[0], pRec, TRUE);
    return 0;
}

// ---- Value pairs 0xFB/0xFC --------------------------------------------------------------------------

namespace {

constexpr BYTE kValueOn = 0xFB;
constexpr BYTE kValueOff = 0xFC;

DWORD CodeValue(const CODEINSERT* pRec)
{
    DWORD dw = 0;
    if (pRec->pData != nullptr)
        std::memcpy(&dw, pRec->pData, sizeof dw);
    return dw;
}
void WriteValue(BYTE bLead, DWORD dwValue, BYTE hMark)
{
    BYTE ab[4];
    std::memcpy(ab, &dwValue, sizeof ab);
    (void)EngWriteCodeImageAtMark(bLead, 0, 0, ab, hMark);
}

}  // namespace

int EngInsertValuePair(CODEINSERT* pRec, PFNINSHOOK /*pfnHook*/, void* /*pArg*/)
{
    // The value in force is closed in front of the new one: 0xFC current, then 0xFB new. Each
    // write lands in front of the one before, so the new code is written first.
    const bool fOption = EngCallHook(g_engHooks.pfnHighlightValueOption, FALSE) != FALSE;
    const DWORD dwCurrent = fOption ? EngCallHook(g_engHooks.pfnHighlightCurrentValue, DWORD(0)) : 0;
    if (fOption && dwCurrent == CodeValue(pRec))
        return 0;
    if (Lead(pRec->wCode) == kValueOn)
        WriteValue(kValueOn, CodeValue(pRec), kEngMarkNone);
    if (fOption)
        WriteValue(kValueOff, dwCurrent, kEngMarkNone);
    return 0;
}

int EngApplyValuePair(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    if (!EngInsertMayMoveCursor(pProps->bFlags))
        return 0;
    if (EngCallHook(g_engHooks.pfnHighlightValueOption, FALSE)) {
        const DWORD dwCurrent = EngCallHook(g_engHooks.pfnHighlightCurrentValue, DWORD(0));
        if (dwCurrent == CodeValue(pRec))
            return 0;
        WriteValue(kValueOn, dwCurrent, pRec->bRangeEndMark);
    }
    if (Lead(pRec->wCode) == kValueOn)
        WriteValue(kValueOff, CodeValue(pRec), pRec->bRangeEndMark);
    return 0;
}

// ---- Particular handlers --------------------------------------------------------------------------

int EngInsNotifyStyles(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg)
{
    const int n = EngInsertCodeDefault(pRec, pfnHook, pArg);
    EngCallHook(g_engHooks.pfnStyleCodeInserted, pRec->wCode);
    return n;
}

int EngInsert02D2(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg)
{
    if ((g_eng.doc.bTableCursor & kEngTableIn) != 0) {
        if (pRec->pData != nullptr && pRec->wSize >= 7 + 7 && pRec->pData[6] > 1) {
            (void)EngCallHook(g_engHooks.pfnTableGotoCell, 1, WORD(0), WORD(0));
            while ((g_eng.doc.bTableCursor & kEngTableIn) != 0 && EngCodePeekBack() != 0)
                (void)EngCodeRetreat();
        } else {
            EngCallHook(g_engHooks.pfnTableNoteCode02D2);
        }
    }
    return EngInsertCodeDefault(pRec, pfnHook, pArg);
}

int EngApply08D3(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    if ((EngViewFlags() & 0x02) != 0)
        return WriteRec(pRec, FALSE, pRec->bRangeEndMark);
    return EngApplyCodeDefault(pRec, pProps);
}

int EngApplyE1(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    const BYTE m = g_eng.bSgmlMode;
    if ((m & 0x09) == 0x09 || (m & 0x80) != 0 || pRec->pData == nullptr)
        return 0;
    // The code without data, its flags byte with the top bit cleared.
    BYTE bFlags = BYTE(pRec->pData[0] & 0x7F);
    CODEINSERT rec = *pRec;
    rec.wSize = 8;
    rec.pData = &bFlags;
    const int n = EngApplyCodeDefault(&rec, pProps);
    pRec->bFlags = rec.bFlags;
    pRec->bSavedMark = rec.bSavedMark;
    return n;
}

int EngInsert20E1(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg)
{
    const BYTE m = g_eng.bSgmlMode;
    if ((m & 0x08) != 0 && (m & 0x01) == 0)
        return 0;
    pRec->bFlags |= kInsAdjusted;
    int n = EngInsertCodeDefault(pRec, pfnHook, pArg);
    if ((m & 0x80) != 0) {
        g_eng.bSgmlMode = BYTE(m & ~0x80);
        n |= EngApplyE1(pRec, EngCodeProps(Lead(pRec->wCode), Sub(pRec->wCode)));
        g_eng.bSgmlMode = m;
    }
    return n;
}

int EngInsertD6(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg)
{
    if (!EngInsertMayMoveCursor(pRec->bPropsFlags) && EngCallHook(g_engHooks.pfnPageCounter, 0) != pRec->wPageHigh) {
        EngCallHook(g_engHooks.pfnResetPagePosition);
        if (pRec->bSavedMark != kInsNoMark) {
            EngMarkFree(pRec->bSavedMark);
            pRec->bSavedMark = kInsNoMark;
        }
    }
    const int n = EngInsertCodeDefault(pRec, pfnHook, pArg);
    EngCallHook(g_engHooks.pfnStyleCodeInserted, pRec->wCode);
    return n;
}

int EngInsertNote(CODEINSERT* pRec, PFNINSHOOK /*pfnHook*/, void* /*pArg*/)
{
    const BYTE bMode = g_eng.bEditMode;
    if ((bMode & kEngEditModeRevisions) != 0)
        g_eng.bEditMode |= kEngEditModeReview;
    EngAfterEditUpdate();
    // Written after the cursor one before the other: the partner ends last, the note code first.
    (void)EngPutVarCodeClosing(WORD(pRec->wCode + 0x0100), 0, nullptr);
    // The style pair of the note's number in the text (system style 16, 17 for an endnote), named
    // by its number: the formatter brings the style's codes in between.
    EngInsertStylePairByNumber(pRec->wCode == 0x00D7 ? 0x10 : 0x11);
    const int n = WriteRec(pRec, TRUE, kEngMarkNone);
    g_eng.bEditMode = bMode;
    EngCallHook(g_engHooks.pfnStyleCodeInserted, pRec->wCode);
    return n;
}

int EngInsertDF(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg)
{
    return EngInsertCodeDefault(pRec, pfnHook, pArg);
}

// ---- Restating the codes of a reference block ------------------------------------------------------

namespace {

bool AttributeOn(BYTE bAttribute)
{
    const BYTE bAttr = bAttribute & kAttrMask;
    return bAttr < 16 && (g_fmt.wAttrMask & (1u << bAttr)) != 0;
}

WORD ImageFirstId(const ENGCODEIMAGE& img)
{
    if (EngCodeClass(img.bGroup) != kCodeClassVar)
        return 0;
    return EngFirstListedId(img.buf.data(), UINT(img.buf.size()));
}

}  // namespace

int EngReapplyCode(CODEINSERT* pRec, WORD wCode, BYTE bKind, const BYTE* pCopy, UINT cbCopy, int nMode)
{
    ENGCODEIMAGE img;
    if (!EngCodeImageOf(pCopy, cbCopy, &img))
        return 0;
    const BYTE k = bKind & kVarFlagKindMask;
    const bool bAttr = Lead(wCode) == kCodeAttrOn;
    const WORD wOther = EngCodeCounterpart(wCode, k);
    if (bAttr) {
        if (!AttributeOn(img.bSubgroup))
            return 0;
    } else if (k != 1 && k != 2) {
        // A state code: its value in force is restored.
        if (EngCodeStackHas(wCode) == 1)
            return 0;
        if (nMode == 1) {
            (void)WriteValueInForce(wCode, k, img);
            return 0;
        }
        const BYTE hHere = EngMarkSave();
        EngSeekCodePlace(wCode, k, pRec->bSavedMark, FALSE);
        if (EngCodeStackHas(wCode) != 1) {
            EngAfterEditUpdate();
            (void)EngWriteImage(img, FALSE, kEngMarkNone);
            EngSetKindAfter(kKindRestore);
        }
        EngMarkSeekFree(hHere);
        return 0;
    } else if (EngCompareToCounterpart(wCode, k) != 1 || EngCodeStateTest(wOther, ImageFirstId(img)) == 0) {
        // Only the closing member of a pair whose state is in effect is restated.
        return 0;
    }
    if (nMode == 1) {
        (void)EngWriteImage(img, FALSE, pRec->bInsertMark);
        return 0;
    }
    // Mode 0: the counterpart goes in at the insertion marker, the copy taking its word.
    ENGCODEIMAGE other = img;
    other.bGroup = Lead(wOther);
    if (EngCodeClass(other.bGroup) == kCodeClassVar)
        other.bSubgroup = Sub(wOther);
    const BYTE hHere = EngMarkSave();
    if ((g_eng.bInsMode & kEngInsModeNoPlace) == 0)
        EngSeekCodePlace(wOther, k, kEngMarkNone, FALSE);
    (void)EngWriteImage(other, FALSE, pRec->bInsertMark);
    EngMarkSeekFree(hHere);
    return 0;
}

int EngReapplyHere(void* pRec, WORD wCode, BYTE bKind, const BYTE* pCopy, UINT cbCopy)
{
    return EngReapplyCode(static_cast<CODEINSERT*>(pRec), wCode, bKind, pCopy, cbCopy, 0);
}

int EngReapplyAtMark(void* pRec, WORD wCode, BYTE bKind, const BYTE* pCopy, UINT cbCopy)
{
    return EngReapplyCode(static_cast<CODEINSERT*>(pRec), wCode, bKind, pCopy, cbCopy, 1);
}

void EngRestateRecord(CODEINSERT* pRec, int (*pfnStep)(void*, WORD, BYTE, const BYTE*, UINT))
{
    if (pRec->pRefBlock == nullptr || pRec->cbRefBlock == 0)
        return;
    (void)EngCallHook(g_engHooks.pfnRestateCodes, 0, pRec->pRefBlock, pRec->cbRefBlock, pfnStep, pRec);
}

void EngMarkDDState(BYTE bValue)
{
    EngInsertCodePairDD0A(bValue);
}

// ---- Link codes, annotations and style codes ---------------------------------------------------------

namespace {

constexpr WORD kCode34D4 = 0x34D4;
constexpr WORD kCode36D4 = 0x36D4;
constexpr WORD kCode01D3 = 0x01D3;
constexpr BYTE kFilterStyleCodes = 0x01;
constexpr BYTE kFormatScanAnnotation = 0x04;
constexpr BYTE kToolsKindPending = 3;
constexpr BYTE kToolsNoteKind = 2;
constexpr BYTE kDDStateOpen = 0;
constexpr BYTE kDDStateClose = 2;

// The first step of the 0x00DD and 0x34D4 inserts: a code not in effect has its style's codes
// restated at the saved position, and the cursor goes there (to the insertion point when none).
void RestateAtSavedPosition(CODEINSERT* pRec)
{
    if (EngCodeIsInEffect(pRec, pRec->wCode) != 0)
        return;
    EngRecSaveMarkHere(pRec);
    EngRestateRecord(pRec, EngReapplyHere);
    EngMarkSeek(pRec->bSavedMark != kInsNoMark ? pRec->bSavedMark : pRec->bInsertMark);
}

}  // namespace

int EngInsertLink(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg)
{
    if (pRec->wCode == kCode00DD)
        RestateAtSavedPosition(pRec);
    return EngInsertCodeDefault(pRec, pfnHook, pArg);
}

int EngApplyLink(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    if (pRec->wCode == kCode02DD) {
        const bool bRange = EngCallHook(g_engHooks.pfnOutlineMode, FALSE) || EngInsertMayMoveCursor(pProps->bFlags) != 0;
        if (bRange && EngCodeIsInEffect(pRec, pRec->wCode) != 0) {
            const WORD wOther = pRec->wAdjusted;
            return EngWriteCodeImageAtMark(Lead(wOther), Sub(wOther), pRec->wSize, pRec->pData, pRec->bRangeEndMark);
        }
        return EngApplyCodeDefault(pRec, pProps);
    }
    if (EngCodeIsInEffect(pRec, pRec->wCode) != 0)
        return 0;
    EngRestateRecord(pRec, EngReapplyAtMark);
    return EngApplyCodeDefault(pRec, pProps);
}

int EngInsertAnnotation(CODEINSERT* pRec, PFNINSHOOK /*pfnHook*/, void* /*pArg*/)
{
    // An annotation stands outside the revision of the author at the cursor.
    const WORD wAuthor = g_eng.wAuthorAtCursor;
    if (wAuthor != 0 && wAuthor != kEngNoRevisionAuthor) {
        EngWriteRevisionEnd(wAuthor);
        EngWriteRevisionStart(wAuthor);
        (void)EngCodeRetreat();
    }
    const bool bRunning = (pRec->bFlags & kInsRunning) != 0;
    const BYTE hFirst = EngMarkSave();
    if (bRunning) {
        EngRestateRecord(pRec, EngReapplyHere);
    } else if ((g_eng.bInsFilter & kFilterStyleCodes) != 0 && EngCallHook(g_engHooks.pfnFilterTest, 0, pRec->wCode) != 0) {
        EngMarkFree(hFirst);
        return 0;
    }
    g_fmt.bFormatScan |= kFormatScanAnnotation;
    EngSeekCodePlace(pRec->wCode, RecKind(pRec), kEngMarkNone, FALSE);
    // A marker that follows insertions at its place ends just after the code written there.
    const BYTE hKept = EngMarkSaveBefore();
    (void)WriteRec(pRec, FALSE, pRec->bInsertMark);
    // The annotation's end pair goes where a closing annotation code sorts.
    EngMarkSeek(hFirst);
    EngSeekCodePlace(kCode06DD, kVarKindPairOpen, kEngMarkNone, FALSE);
    if (g_eng.fToolsPending != 0) {
        EngCallHook(g_engHooks.pfnProofNoteToolsPair, BYTE(kToolsNoteKind), g_eng.bToolsState);
        (void)EngPutCode5FD4(kToolsKindPending, g_eng.bToolsState);
    }
    EngAfterEditUpdate();
    if (EngMarkCompare(pRec->bInsertMark) == 1)
        EngMarkUpdate(pRec->bInsertMark);
    EngInsertCodePairDD06();
    if (bRunning) {
        EngMarkSeek(hFirst);
        EngCallHook(g_engHooks.pfnReinsertCollected, hKept);
    }
    EngMarkFree(hKept);
    EngMarkSeekFree(hFirst);
    return 0;
}

int EngApplyAnnotation(CODEINSERT* pRec, const CODEPROPS* /*pProps*/)
{
    EngSeekCodePlace(kCode01D3, kKindRestore, kEngMarkNone, FALSE);
    if ((pRec->bFlags & kInsBoundary) == 0)
        EngRestateRecord(pRec, EngReapplyAtMark);
    return 0;
}

int EngInsertStyleCodes(CODEINSERT* pRec, PFNINSHOOK /*pfnHook*/, void* /*pArg*/)
{
    RestateAtSavedPosition(pRec);
    if (!EngCallHook(g_engHooks.pfnCode34D4Switch, FALSE)) {
        (void)WriteRec(pRec, TRUE, kEngMarkNone);
        EngMarkDDState(kDDStateOpen);
    }
    const BYTE hAt = EngMarkSave();
    EngCallHook(g_engHooks.pfnReinsertCollected, hAt);
    EngMarkFree(hAt);
    return 0;
}

int EngApplyStyleCodes(CODEINSERT* pRec, const CODEPROPS* /*pProps*/)
{
    EngRestateRecord(pRec, EngReapplyAtMark);
    if (EngCallHook(g_engHooks.pfnCode34D4Switch, FALSE))
        return 0;
    // The style codes end at the range end: 0x36D4 of kind 2 with two bytes of data.
    const BYTE abEnd[] = {kVarKindPairOpen, 0, 0};
    (void)EngWriteCodeImageAtMark(Lead(kCode36D4), Sub(kCode36D4), 7 + sizeof abEnd, abEnd, pRec->bRangeEndMark);
    EngMarkDDState(kDDStateClose);
    return 0;
}

// ---- Named states 0x0AD4/0x0BD4 and 0x0CD4/0x0DD4 ---------------------------------------------------

namespace {

constexpr WORD kCode0AD4 = 0x0AD4;
constexpr WORD kCode0BD4 = 0x0BD4;
constexpr WORD kCode0CD4 = 0x0CD4;
constexpr WORD kCode0DD4 = 0x0DD4;
constexpr BYTE kNamedFlags = 0x01;

// The data of the variable-length code after the cursor (without flags, list and size), or
// false for a damaged code or none.
bool DataAfter(std::vector<BYTE>* pOut)
{
    CODEAFTER c{};
    VARCODEVIEW v{};
    if (!ReadAfter(&c) || EngCodeClass(c.p[0]) != kCodeClassVar || !EngVarCodeParse(c.p, c.cb, &v))
        return false;
    pOut->assign(v.pData, v.pData + v.cbData);
    return true;
}

// The record's data without its flags byte (a named code has no list).
std::vector<BYTE> RecData(const CODEINSERT* pRec)
{
    if (pRec->pData == nullptr || pRec->wSize < 8 || (pRec->pData[0] & kVarFlagHasIds) != 0)
        return {};
    return std::vector<BYTE>(pRec->pData + 1, pRec->pData + 1 + (pRec->wSize - 8));
}

// Writes wCode {flags 1, data} at the cursor.
void WriteNamed(WORD wCode, const std::vector<BYTE>& data)
{
    std::vector<BYTE> buf{kNamedFlags};
    buf.insert(buf.end(), data.begin(), data.end());
    (void)EngWriteCodeImageAll(Lead(wCode), Sub(wCode), UINT(data.size()) + 8, buf.data());
}

// Looks back past skip codes for wFind: true with the cursor before it; *pbBeyond tells whether a
// code that is not neutral lay between.
bool FindBack(WORD wFind, bool* pbBeyond)
{
    *pbBeyond = false;
    for (;;) {
        if (EngCodePeekBack() == 0)
            return false;
        const WORD w = EngCodeRetreat();
        if (w == wFind)
            return true;
        if (EngIsSkipCode(w) == 0 && EngCodeAllowedRule(Lead(w), Sub(w), 1) == 0)
            *pbBeyond = true;
    }
}

// Finds wFind forward: true with the cursor before it.
bool FindForward(WORD wFind)
{
    return EngFindNextCodeInList(&wFind, 1) == 0;
}

// The common part of the named handlers: when the state is set, the old code found (before the
// cursor when fBack, else after it) is either answered by wOther carrying its old data at the
// cursor, or deleted; then the code wWrite goes in with the record's data. fWriteWhenNone: the
// new code is written also when the search finds nothing.
int NamedStep(CODEINSERT* pRec, bool bStateSet, WORD wFind, bool fBack, bool fByteOnly, WORD wOther, WORD wWrite,
              bool fWriteWhenNone)
{
    const std::vector<BYTE> mine = RecData(pRec);
    if (bStateSet) {
        const BYTE hHere = EngMarkSave();
        const DWORD dwLine = EngCallHook(g_engHooks.pfnLineIndex, 0);
        bool bBeyond = false;
        const bool bFound = fBack ? FindBack(wFind, &bBeyond) : FindForward(wFind);
        if (!fBack)
            bBeyond = EngCallHook(g_engHooks.pfnLineIndex, 0) != dwLine;
        std::vector<BYTE> old;
        if (!bFound || !DataAfter(&old)) {
            EngMarkSeekFree(hHere);
            if (!fWriteWhenNone)
                return 0;
        } else {
            const bool bDiffer = fByteOnly ? (old.empty() || mine.empty() || old[0] != mine[0]) : old != mine;
            if ((fByteOnly ? bBeyond : true) && bDiffer) {
                EngMarkSeekFree(hHere);
                // The old name ends before the new one starts.
                WriteNamed(wOther, old);
                (void)EngCodeAdvance();
            } else {
                (void)EngMatchDeleteOld(pRec, wFind);
                EngMarkSeekFree(hHere);
            }
        }
    }
    std::vector<BYTE> buf{pRec->pData == nullptr ? BYTE(0) : pRec->pData[0]};
    buf.insert(buf.end(), mine.begin(), mine.end());
    (void)EngWriteCodeImageFlagged(Lead(wWrite), Sub(wWrite), UINT(mine.size()) + 8, buf.data());
    return 0;
}

}  // namespace

int EngInsertNamed0AD4(CODEINSERT* pRec, PFNINSHOOK /*pfnHook*/, void* /*pArg*/)
{
    return NamedStep(pRec, g_eng.bNameState != 0xFF, kCode0AD4, true, true, kCode0BD4, kCode0AD4, false);
}

int EngApplyNamed0AD4(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    if (!EngInsertMayMoveCursor(pProps->bFlags))
        return 0;
    return NamedStep(pRec, g_eng.bNameState != 0xFF, kCode0BD4, false, true, kCode0AD4, kCode0BD4, true);
}

int EngInsertNamed0CD4(CODEINSERT* pRec, PFNINSHOOK /*pfnHook*/, void* /*pArg*/)
{
    return NamedStep(pRec, g_eng.wNameState2 != 0xFF, kCode0CD4, true, false, kCode0DD4, kCode0CD4, true);
}

int EngApplyNamed0CD4(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    if (!EngInsertMayMoveCursor(pProps->bFlags))
        return 0;
    return NamedStep(pRec, g_eng.wNameState2 != 0xFF, kCode0DD4, false, false, kCode0CD4, kCode0DD4, true);
}
