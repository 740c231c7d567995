// taggedregions.cpp: inserting, finding, selecting, deleting and listing tagged text regions,
// and the hash that tells whether a region's text is still the text that was inserted.
#include "commands/taggedregions.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "commands/selection.h"
#include "commands/smallcodes.h"
#include "commands/typing.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/textstore.h"
#include "engine/tokenparam.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "format/state/refresh.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <vector>

EDTREGIONSTATE g_edtRegions{};

namespace {

constexpr BYTE kRegionGroup = 0xD4;
constexpr BYTE kRegionStartSub = 0x5A;
constexpr BYTE kRegionEndSub = 0x5B;
constexpr size_t kIdsGrowBy = 10;

struct REGIONHEAD {
    WORD wOwner;
    DWORD dwId;
    BYTE cChars;
    DWORD dwHash;
};

// The data of the region start code after the cursor; false for any other code.
bool ReadStartAfter(REGIONHEAD* pHead)
{
    if (EngCodePeek() != kEdtRegionStart)
        return false;
    std::vector<BYTE> code;
    VARCODEVIEW v{};
    if (!EdtReadVarCodeAfter(&code, &v) || v.cbData < kEdtRegionStartData)
        return false;
    const BYTE* pContent = v.pData;
    pHead->wOwner = WdsGetU16(pContent);
    pHead->dwId = WdsGetU32(pContent + 2);
    pHead->cChars = pContent[6];
    pHead->dwHash = WdsGetU32(pContent + 7);
    return true;
}

bool StartAfterHasId(DWORD dwId)
{
    REGIONHEAD head{};
    return ReadStartAfter(&head) && head.dwId == dwId;
}

// Inserts a region code and steps over it, so that what follows goes after it.
void InsertVar(BYTE bSub, const BYTE* pValues, UINT cb)
{
    BYTE ab[1 + kEdtRegionStartData] = {0};
    std::copy(pValues, pValues + cb, ab + 1);
    if (EdtInsertVarCode(kRegionGroup, bSub, ab, 1 + cb) != 0)
        return;
    if (EngCodePeek() == WORD(kRegionGroup | bSub << 8))
        (void)FmtCodeAdvance();
}

// Steps forward over codes until the code after the cursor is the region's end code; false at
// the end of the text.
bool WalkToEnd()
{
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == kEdtRegionEnd)
            return true;
        if (w == 0 || FmtCodeAdvance() == 0)
            return false;
    }
}

// Hashes the text from the cursor to the end code of the region (the cursor ends before it);
// false when the text ends first.
bool HashToEnd(DWORD* pdwHash)
{
    DWORD dwHash = 0;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == kEdtRegionEnd)
            break;
        if (w == 0)
            return false;
        const WCHAR16 ch = EngCodeToChar(kEngAfterCursor, w);
        if (ch != 0)
            dwHash = EdtRegionHashChar(dwHash, ch);
        else if (EngCodeIsWordChar(w, kEngWordCodeOnly) == 0)
            dwHash = EdtRegionHashByte(dwHash, 0x80);
        if (FmtCodeAdvance() == 0)
            return false;
    }
    *pdwHash = dwHash;
    return true;
}

// Whether the region starting after the cursor holds the text it was inserted with; the cursor
// is put back.
bool RegionIntactAfter(const REGIONHEAD& head)
{
    const BYTE hMark = EngMarkSave();
    DWORD dwHash = 0;
    const bool fIntact = FmtCodeAdvance() != 0 && HashToEnd(&dwHash) && dwHash == head.dwHash;
    EngMarkReturn(hMark);
    return fIntact;
}

// Steps over every code from the cursor to the end of the current text, entering each
// substructure on the way (its text walked from its top, then left, which puts the cursor back
// before its code) up to the deepest nesting. true when the formatter stopped on some code.
bool RewalkText(int nDepth)
{
    constexpr WORD kStepStopped = 0xFFFF;
    bool fStopped = false;
    for (WORD w = EngCodePeek(); w != 0; w = EngCodePeek()) {
        if (nDepth < kEngSubDocMaxLevels && EngCodeIsEnterable(BYTE(w), BYTE(w >> 8))) {
            DOCSTATE* hParent = g_eng.hDocCurrent;
            if (EngCodeHandlerAllows(nullptr) != 0 && g_eng.hDocCurrent != hParent) {
                // The sub-document is walked from its top, wherever its cursor was left.
                (void)EngGotoTop();
                fStopped = RewalkText(nDepth + 1) || fStopped;
                EngSubDocLeave();
                // A sub-document that cannot be left ends the walk where it is.
                if (g_eng.hDocCurrent != hParent)
                    return fStopped;
            }
        }
        const DWORD dwBefore = EngTextCursorOffset();
        const WORD wStep = FmtCodeAdvance();
        if (wStep == 0)
            break;
        if (wStep == kStepStopped) {
            fStopped = true;
            // A step that did not move would stop on the same code for ever.
            if (EngTextCursorOffset() == dwBefore)
                break;
        }
    }
    return fStopped;
}

LONG IdParam(const CQMToken& tok)
{
    return tok.m_cParams > 0 && tok.HasParam(0) ? tok.ParamValue(0) : 0;
}

void SendSimple(WORD wNumber, int (*pfn)(CQMToken*), std::initializer_list<LONG> params)
{
    CQMToken tok(wNumber);
    (void)tok.SetParamCount(UINT(params.size()));
    UINT i = 0;
    for (LONG l : params)
        (void)tok.SetParamInteger(i++, l);
    (void)pfn(&tok);
}

} // namespace

DWORD EdtRegionHashByte(DWORD dwHash, BYTE b)
{
    dwHash ^= DWORD(b) << 24;
    for (int i = 0; i < 8; ++i)
        dwHash = (dwHash & 0x80000000u) != 0 ? (dwHash << 1) ^ 0x04C11DB7u : dwHash << 1;
    return dwHash;
}

DWORD EdtRegionHashChar(DWORD dwHash, WCHAR16 ch)
{
    if (ch <= 0x20 || (ch < 0x100 && EngCodeIsWordChar(ch, kEngWordCodeOnly) == 0))
        return EdtRegionHashByte(dwHash, 0x80);
    if (ch > 0xFF)
        return EdtRegionHashByte(EdtRegionHashByte(dwHash, BYTE(ch)), BYTE(ch >> 8));
    return EdtRegionHashByte(dwHash, BYTE(ch));
}

DWORD EdtRegionHash(const WCHAR16* pwz, size_t cch)
{
    DWORD dwHash = 0;
    for (size_t i = 0; i < cch; ++i)
        dwHash = EdtRegionHashChar(dwHash, pwz[i]);
    return dwHash;
}

bool EdtFindRegion(DWORD dwId)
{
    if (g_eng.pText == nullptr)
        return false;
    const BYTE hHome = EngMarkSave();
    while (FmtCodeRetreat() != 0) {
        if (StartAfterHasId(dwId)) {
            EngMarkFree(hHome);
            return true;
        }
    }
    EngMarkGoto(hHome);
    for (;;) {
        if (StartAfterHasId(dwId)) {
            EngMarkFree(hHome);
            return true;
        }
        if (EngCodePeek() == 0 || FmtCodeAdvance() == 0)
            break;
    }
    EngMarkReturn(hHome);
    return false;
}

int EdtRegionsEnable(CQMToken* pToken)
{
    g_edtRegions.fEnabled = BYTE(IdParam(*pToken));
    return 0;
}

int EdtRegionsRewalk(CQMToken* /*pToken*/)
{
    g_fmt.grp.wCommentId = 0;
    if (g_eng.pText == nullptr)
        return 0;
    const BYTE hHome = EngMarkSave();
    (void)EngGotoTop();
    if (RewalkText(0))
        g_eng.doc.bModified |= kEngModifiedChanged;
    EngMarkReturn(hHome);
    return 0;
}

int EdtRegionsOwner(CQMToken* pToken)
{
    g_fmt.grp.wCommentId = WORD(IdParam(*pToken));
    return 0;
}

int EdtRegionInsertState(CQMToken* pToken)
{
    if (g_edtRegions.fEnabled == 0 || pToken->m_cParams != 2 || !pToken->IsParamTypeF(0) || !pToken->ParamIsString(1))
        return 1;
    const auto pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(1));
    return pwz != nullptr && pwz[0] != 0 ? 0 : 1;
}

int EdtRegionIdState(CQMToken* pToken)
{
    return g_edtRegions.fEnabled != 0 && pToken->m_cParams == 1 && pToken->IsParamTypeF(0) ? 0 : 1;
}

int EdtRegionInsert(CQMToken* pToken)
{
    if (g_edtRegions.fEnabled == 0 || g_eng.pText == nullptr)
        return 0;
    if (pToken->m_cParams < 2 || !pToken->ParamIsString(1))
        return 0;
    const auto pwz = static_cast<LPCWSTR16>(pToken->ParamPointer(1));
    size_t cch = 0;
    while (pwz != nullptr && pwz[cch] != 0)
        ++cch;
    BYTE abStart[kEdtRegionStartData];
    WdsPutU16(abStart, g_fmt.grp.wCommentId);
    WdsPutU32(abStart + 2, DWORD(IdParam(*pToken)));
    abStart[6] = BYTE(std::min<size_t>(cch, 0xFF));
    WdsPutU32(abStart + 7, EdtRegionHash(pwz, cch));
    InsertVar(kRegionStartSub, abStart, kEdtRegionStartData);
    // Only the text is typed: the id is not a string parameter.
    EdtTypeTokenTexts(*pToken, 1);
    BYTE abEnd[kEdtRegionEndData];
    WdsPutU16(abEnd, g_fmt.grp.wCommentId);
    InsertVar(kRegionEndSub, abEnd, kEdtRegionEndData);
    return 0;
}

int EdtRegionDelete(CQMToken* pToken)
{
    if (!EdtFindRegion(DWORD(IdParam(*pToken))))
        return 0;
    const BYTE hStart = EngMarkSave();
    if (!WalkToEnd()) {
        EngMarkReturn(hStart);
        return 0;
    }
    (void)FmtCodeAdvance();
    const BYTE hEnd = EngMarkSave();
    if (EngMarkCompare(hStart) != 2 && EngDeleteBetweenMarks(0, hStart, hEnd) == kEngRangeDone)
        g_eng.doc.bModified |= kEngModifiedChanged;
    EngMarkFree(hStart);
    EngMarkFree(hEnd);
    EdtRefreshCursor();
    return 0;
}

int EdtRegionSelect(CQMToken* pToken)
{
    if (!EdtFindRegion(DWORD(IdParam(*pToken))))
        return 0;
    (void)FmtCodeAdvance();
    const BYTE hStart = EngMarkSave();
    if (!WalkToEnd() || EngMarkCompare(hStart) == 2) {
        EngMarkReturn(hStart);
        return 0;
    }
    const BYTE hEnd = EngMarkSave();
    if (g_eng.doc.wSelection != 0)
        SendSimple(kCmdSelectOff, SelectOff, {});
    EngMarkReturn(hStart);
    EdtRefreshCursor();
    SendSimple(kCmdSelectOn, SelectOn, {1});
    EngMarkReturn(hEnd);
    EdtRefreshCursor();
    return 0;
}

TOKENPARAM* EdtRegionFindQuery(WORD /*wNumber*/, TOKENPARAM* pArgs, int nArgs, int* pnCount)
{
    const DWORD dwId = pArgs != nullptr && nArgs > 0 && pArgs[0].IsSet() ? DWORD(pArgs[0].GetValue()) : 0;
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells != nullptr)
        (void)pCells[0].SetTypeU(EdtFindRegion(dwId) ? 1 : 0, 0);
    return pCells;
}

TOKENPARAM* EdtRegionsAtQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    *pnCount = 0;
    if (g_eng.pText == nullptr)
        return nullptr;
    std::vector<DWORD> ids;
    const BYTE hHome = EngMarkSave();
    // With a selection the walk starts at its first end; the later end bounds the listing.
    BYTE hLast = kEngMarkNone;
    const DOCSTATE& d = g_eng.doc;
    if (d.wSelection != 0 && EngMarkSlot(d.hSelAnchor) != nullptr) {
        if (EngMarkCompare(d.hSelAnchor) == 1) {
            hLast = EngMarkSave();
            EngMarkGoto(d.hSelAnchor);
        } else {
            hLast = EngMarkCopy(d.hSelAnchor);
        }
    }
    const BYTE hFirst = EngMarkSave();
    // The enclosing region: back to the nearest start code, stopping at an end code or the top.
    for (;;) {
        const WORD w = EngCodePeekBack();
        if (w == 0 || w == kEdtRegionEnd)
            break;
        if (FmtCodeRetreat() == 0)
            break;
        REGIONHEAD head{};
        if (ReadStartAfter(&head)) {
            if (RegionIntactAfter(head))
                ids.push_back(head.dwId);
            break;
        }
    }
    EngMarkReturn(hFirst);
    if (hLast != kEngMarkNone) {
        while (EngMarkCompare(hLast) == 4) {
            REGIONHEAD head{};
            if (ReadStartAfter(&head))
                ids.push_back(head.dwId);
            if (FmtCodeAdvance() == 0)
                break;
        }
        EngMarkFree(hLast);
    }
    EngMarkReturn(hHome);
    if (ids.empty())
        return nullptr;
    // The array is grown in steps of ten ids, with room for the terminating 0.
    const size_t cRoom = (ids.size() / kIdsGrowBy + 1) * kIdsGrowBy;
    auto* pIds = static_cast<DWORD*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, cRoom * sizeof(DWORD)));
    if (pIds == nullptr)
        return nullptr;
    std::copy(ids.begin(), ids.end(), pIds);
    TOKENPARAM* pCells = EngParamCells(1, pnCount);
    if (pCells == nullptr) {
        (void)HeapFree(EngHeap(), 0, pIds);
        return nullptr;
    }
    (void)pCells[0].SetPointer(pIds, kTpfOwnBlock);
    return pCells;
}
