// webcodes.cpp: HTML elements as web codes of group 0xD4: written as codes through the engine's
// code writer, rebuilt from the code after the cursor, found back and forward, inserted and
// replaced by the two internal commands, stepped over by the formatter, and the codes a web
// document hides.
#include "files/webcodes.h"

#include "core/token.h"
#include "engine/redrawflags.h"
#include "display/driver/update.h"
#include "display/viewstate.h"
#include "engine/adoption.h"
#include "engine/brackets.h"
#include "engine/predicates.h"
#include "engine/proofscan.h"
#include "engine/readers.h"
#include "platform/maker/wds/wds.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/undostream.h"
#include "format/fmtstate.h"
#include "format/interp/extremes.h"
#include "display/dspstate.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr UINT kWebCodeDataSize = 7;   // u16 element id, u16 width, u16 height, one zero byte
constexpr size_t kWebIdsBytes = 3;      // count 1 and one packet id

DWORD& WebState()
{
    return g_eng.doc.bDocMode;
}

// The data of a web code: kind (1 and 2 for a form's codes, else the first data word), width and
// height; an end code that the engine wrote as a partner carries no data of its own.
struct WEBCODE {
    BYTE bSubgroup = 0;
    DWORD dwKind = 0;
    int fEnd = 0;
    WORD wPacketA = 0;
    WORD wPacketB = 0;
    WORD cx = 0;
    WORD cy = 0;
    bool bHasSize = false;
};

WORD WebWordAt(const BYTE* p, UINT i)
{
    return WORD(p[i] | (p[i + 1] << 8));
}

void WebReadCodeData(BYTE bSubgroup, const BYTE* pData, UINT cbData, WEBCODE* pCode)
{
    pCode->bSubgroup = bSubgroup;
    pCode->fEnd = bSubgroup == kWebSubFormEnd || bSubgroup == kWebSubEnd ? 1 : 0;
    const bool bForm = bSubgroup == kWebSubFormStart || bSubgroup == kWebSubFormEnd;
    // A form's data are its width and height; every other code starts with its kind.
    const UINT iSize = bForm ? 0 : 2;
    pCode->dwKind = bForm ? (bSubgroup == kWebSubFormStart ? 1 : 2) : (cbData >= 2 ? WebWordAt(pData, 0) : 0);
    if (pData != nullptr && cbData >= iSize + 4) {
        pCode->cx = WebWordAt(pData, iSize);
        pCode->cy = WebWordAt(pData, iSize + 2);
        pCode->bHasSize = true;
    }
}

// Packet ids: with two, A then B; with one, B for an element identifier above 15, else A.
void WebReadCodeIds(const VARCODEVIEW& v, WEBCODE* pCode)
{
    if (v.nIds >= 2) {
        pCode->wPacketA = WebWordAt(v.pIds, 0);
        pCode->wPacketB = WebWordAt(v.pIds, 2);
        return;
    }
    if (v.nIds == 1) {
        const WORD w = WebWordAt(v.pIds, 0);
        (pCode->dwKind > 15 ? pCode->wPacketB : pCode->wPacketA) = w;
    }
}

// Reads the web code after the cursor; false when it is none or is damaged.
bool WebCodeAtCursor(WEBCODE* pCode)
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || !WebIsWebCode(v.bGroup, v.bSubgroup))
        return false;
    *pCode = WEBCODE{};
    WebReadCodeData(v.bSubgroup, v.pData, v.cbData, pCode);
    WebReadCodeIds(v, pCode);
    return true;
}

// Moves the cursor over the bracket marks (kinds 2, 3 and spent brackets) after it: marks of the
// undo grouping, which hold no codes.
void WebOverBracketMarks()
{
    for (;;) {
        const WORD w = EngCodePeek();
        if (BYTE(w) != kCodeBracket || ((BYTE(w >> 8) & kEngBrMarkBit) == 0 && BYTE(w >> 8) != kEngBrDead))
            return;
        if (EngTextSkipCode() == 0)
            return;
    }
}

// Writes the element's identifier and size into the end code the engine laid after the cursor
// as the partner of a paired start code, so that an end code names its element as its start
// code does.
void WebFillPartnerData(const BYTE* pData)
{
    WebOverBracketMarks();
    BYTE bLead = 0, bSub = 0;
    DWORD cbSize = 0;
    BYTE* pFlags = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bLead, &bSub, &cbSize, &pFlags, &pContent) != 0 || bLead != kWebCodeGroup ||
        bSub != kWebSubEnd || pContent == nullptr)
        return;
    BYTE* pSizeWord = pContent - 2;
    const UINT cbOld = 2 + WebWordAt(pSizeWord, 0);
    BYTE abNew[2 + kWebCodeDataSize] = {BYTE(kWebCodeDataSize), 0};
    std::copy(pData, pData + kWebCodeDataSize, abNew + 2);
    (void)EngReplaceCodeData(abNew, &pSizeWord, sizeof abNew, cbOld);
}

void WebRequestRedraw()
{
    g_eng.redraw.flags = static_cast<DSPREDRAWFLAGS>((g_eng.redraw.flags & kRedrawReposition) | kRedrawWhole);
}

// Moves the cursor back to a text offset, raw.
void WebBackTo(DWORD dwOffset)
{
    EngTextMoveRawTo(dwOffset);
}

// Kept (deleted) codes stand between a pair of deletion brackets: the walks take such a run as
// one step, so a deleted element is never found again.
bool WebIsBracket(WORD wCode, BYTE bKind)
{
    return BYTE(wCode) == kCodeBracket && BYTE(wCode >> 8) == bKind;
}

// Moves raw over the code after the cursor, or over a whole kept run; the bytes moved, 0 at the
// end.
DWORD WebStepOver()
{
    if (!WebIsBracket(EngCodePeek(), kEngBrOpen))
        return EngTextSkipCode();
    DWORD cb = 0;
    int nDepth = 0;
    do {
        const WORD w = EngCodePeek();
        nDepth += WebIsBracket(w, kEngBrOpen) ? 1 : WebIsBracket(w, kEngBrClose) ? -1 : 0;
        const DWORD cbStep = EngTextSkipCode();
        if (cbStep == 0)
            break;
        cb += cbStep;
    } while (nDepth > 0);
    return cb;
}

// The backward twin: over the code before the cursor, or a whole kept run; 0 at the top.
DWORD WebStepBack()
{
    if (!WebIsBracket(EngCodePeekBack(), kEngBrClose))
        return DWORD(EngTextStepBackRaw());
    DWORD cb = 0;
    int nDepth = 0;
    do {
        const WORD w = EngCodePeekBack();
        nDepth += WebIsBracket(w, kEngBrClose) ? 1 : WebIsBracket(w, kEngBrOpen) ? -1 : 0;
        const int cbStep = EngTextStepBackRaw();
        if (cbStep <= 0)
            break;
        cb += DWORD(cbStep);
    } while (nDepth > 0);
    return cb;
}

// Moves back over the skip codes (not breaks) and kept runs before the cursor.
void WebBackOverSkipped()
{
    while (EngTextCursorOffset() > 0) {
        const WORD w = EngCodePeekBack();
        if (!WebIsBracket(w, kEngBrClose) && (EngIsSkipCode(w) == 0 || (BYTE(w) >= 0xAE && BYTE(w) <= 0xD0)))
            return;
        if (WebStepBack() == 0)
            return;
    }
}

// Moves forward over the skip codes (not breaks) and kept runs after the cursor.
void WebOverSkipped()
{
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (!WebIsBracket(w, kEngBrOpen) && (EngIsSkipCode(w) == 0 || (BYTE(w) >= 0xAE && BYTE(w) <= 0xD0)))
            return;
        if (WebStepOver() == 0)
            return;
    }
}

void WebGatherChildren(CHTMLElement& e, int* pCounter);

std::unique_ptr<CHTMLElement> WebBuildAtCursor(int* pCounter, bool bNested)
{
    WEBCODE c;
    if (!WebCodeAtCursor(&c))
        return nullptr;
    auto pElement = std::make_unique<CHTMLElement>(c.dwKind, c.fEnd, c.wPacketA, c.wPacketB);
    // Inside an opaque element everything is a child: a nested start code gathers its own.
    const bool bGather = pCounter != nullptr && pElement->m_fEnd == 0 && c.bSubgroup == kWebSubStart &&
                         (bNested || (pElement->m_nKind == -1 && pElement->IsOpaque()));
    if (bGather)
        WebGatherChildren(*pElement, pCounter);
    return pElement;
}

// Gathers the children that follow the element's start code, up to its end code. The cursor
// ends after that end code (or at the end of the text); the outermost call puts it back where
// the element started.
void WebGatherChildren(CHTMLElement& e, int* pCounter)
{
    const DWORD dwStart = EngTextCursorOffset();
    ++*pCounter;
    (void)WebStepOver();
    for (;;) {
        WEBCODE c;
        if (!WebCodeAtCursor(&c)) {
            if (WebStepOver() == 0)
                break;
            continue;
        }
        if (c.bSubgroup == kWebSubEnd) {
            (void)WebStepOver();
            break;
        }
        if (c.bSubgroup == kWebSubSingle || c.bSubgroup == kWebSubStart) {
            std::unique_ptr<CHTMLElement> pChild = WebBuildAtCursor(pCounter, true);
            const bool bGathered = c.bSubgroup == kWebSubStart;
            e.InsertChild(std::move(pChild));
            if (bGathered)
                continue;   // the child's walk ended after its own end code
        }
        (void)WebStepOver();
    }
    if (--*pCounter == 0)
        WebBackTo(dwStart);
}

// One step of a search: the element of the web code just after the cursor (fBack: just before
// it, the cursor then standing before that code), or null when that code is no web code.
std::unique_ptr<CHTMLElement> WebCandidate(bool bBack)
{
    if (bBack && WebStepBack() == 0)
        return nullptr;
    int nCounter = 0;
    return WebBuildAtCursor(&nCounter, false);
}

std::unique_ptr<CHTMLElement> WebFind(const WEBFINDSPEC& spec, int fStay, bool bBack)
{
    const DWORD dwStart = EngTextCursorOffset();
    for (;;) {
        if (bBack ? EngTextCursorOffset() == 0 : EngTextCursorAtEnd())
            break;
        std::unique_ptr<CHTMLElement> p = WebCandidate(bBack);
        if (p == nullptr) {
            if (!bBack && WebStepOver() == 0)
                break;
            continue;
        }
        if (p->Matches(spec)) {
            if (fStay == 0)
                (void)WebStepOver();
            return p;
        }
        // A search does not leave the form the cursor stands in.
        const DWORD dwLimitKind = bBack ? 1 : 2;
        const bool bFormLimit = p->m_nKind == LONG(dwLimitKind) ||
                                (p->m_dwId == kWebElemForm && p->m_fEnd == (bBack ? 0 : 1));
        if (bFormLimit)
            break;
        if (!bBack)
            (void)WebStepOver();
    }
    WebBackTo(dwStart);
    return nullptr;
}

} // namespace

namespace {

// The web code whose lead byte r has just read, whole (from its group byte); empty when it is
// no web code or is damaged. The reader stays at the code's subgroup byte.
std::vector<BYTE> WebCodeBytesFromReader(CODEREADER* r)
{
    const int bSub = EngReaderPeekByteAt(r, 0);
    const UINT cbCode = EngReaderPeekWordAt(r, 1);
    if (bSub < 0 || !WebIsWebCode(kWebCodeGroup, BYTE(bSub)) || cbCode == kReaderWordEnd || cbCode < 2)
        return {};
    std::vector<BYTE> code(cbCode);
    code[0] = kWebCodeGroup;
    for (UINT i = 1; i < cbCode; ++i) {
        const int b = EngReaderPeekByteAt(r, LONG(i - 1));
        if (b < 0)
            return {};
        code[i] = BYTE(b);
    }
    return code;
}

// Walks the reader (just past an element's start code) over its children up to its end code,
// the reader ending after that end code; false at the end of the text or a damaged code.
bool WebReaderChildren(CHTMLElement& e, CODEREADER* r, int nDepth)
{
    constexpr int kMaxDepth = 64;   // a damaged text cannot nest without end
    for (;;) {
        const int b = EngReaderGetByte(r);
        if (b < 0)
            return false;
        if (b == kCodeBracket) {
            EngReaderSkipBracketRun(r);   // deleted codes kept for undo are no children
            continue;
        }
        if (b >= 0xD0 && b != kWebCodeGroup) {
            if (EngReaderSkipCodeRest(r, BYTE(b)) != 0)
                return false;
            continue;
        }
        if (b != kWebCodeGroup) {
            const UINT cb = EngReaderCodeSize(r, BYTE(b));
            for (UINT i = 1; i < cb && cb != 0xFFFF; ++i)
                (void)EngReaderGetByte(r);
            continue;
        }
        const std::vector<BYTE> code = WebCodeBytesFromReader(r);
        if (code.empty()) {
            if (EngReaderSkipCodeRest(r, BYTE(b)) != 0)
                return false;
            continue;
        }
        const BYTE bSub = code[1];
        if (EngReaderSkipCodeRest(r, BYTE(b)) != 0)
            return false;
        if (bSub == kWebSubEnd)
            return true;
        if (bSub != kWebSubSingle && bSub != kWebSubStart)
            continue;
        WORD cx = 0, cy = 0;
        std::unique_ptr<CHTMLElement> pChild = WebElementFromCodeBytes(code.data(), code.size(), &cx, &cy);
        if (pChild == nullptr)
            continue;
        const bool bOk = bSub != kWebSubStart || (nDepth < kMaxDepth && WebReaderChildren(*pChild, r, nDepth + 1));
        e.InsertChild(std::move(pChild));
        if (!bOk)
            return false;
    }
}

} // namespace

void WebGatherChildrenFromReader(CHTMLElement& e, const CODEREADER* pReader)
{
    if (pReader == nullptr)
        return;
    CODEREADER r = *pReader;
    if (EngReaderSkipCodeRest(&r, kWebCodeGroup) != 0)
        return;
    (void)WebReaderChildren(e, &r, 0);
}

void WebSkipBackOverSkipped()
{
    WebBackOverSkipped();
}

void WebSkipOverSkipped()
{
    WebOverSkipped();
}

bool WebIsWebCode(BYTE bGroup, BYTE bSubgroup)
{
    return bGroup == kWebCodeGroup &&
           (bSubgroup == kWebSubFormStart || bSubgroup == kWebSubFormEnd || bSubgroup == kWebSubSingle ||
            bSubgroup == kWebSubStart || bSubgroup == kWebSubEnd);
}

void WebWriteCodes(const CHTMLElement& e)
{
    // Flags and packet list, then the data: identifier, width, height and a zero byte.
    BYTE abBuffer[18] = {};
    const bool bContainer = e.IsContainer();
    BYTE bFlags = bContainer ? kVarKindPairOpen : 0;
    UINT i = 1;
    if (e.m_wPacketB != 0) {
        bFlags |= kVarFlagHasIds;
        abBuffer[i++] = 1;
        abBuffer[i++] = BYTE(e.m_wPacketB);
        abBuffer[i++] = BYTE(e.m_wPacketB >> 8);
    }
    abBuffer[0] = bFlags;
    const UINT cbHead = i;
    WORD cx = 0, cy = 0;
    e.GetSize(&cx, &cy);
    BYTE* pData = abBuffer + cbHead;
    pData[0] = BYTE(e.m_dwId);
    pData[1] = BYTE(e.m_dwId >> 8);
    pData[2] = BYTE(cx);
    pData[3] = BYTE(cx >> 8);
    pData[4] = BYTE(cy);
    pData[5] = BYTE(cy >> 8);
    const bool bOpaque = e.IsOpaque();
    if (bOpaque)
        WebState() += kEngDocModeWriteUnit;
    // The size argument counts the code without its lead bytes and trailer: the code writer's
    // size of the same code less its two lead bytes.
    const WORD wIds[1] = {e.m_wPacketB};
    const VARCODEDEF def{kWebCodeGroup, bContainer ? kWebSubStart : kWebSubSingle, bFlags, wIds,
                         e.m_wPacketB != 0 ? 1u : 0u, pData, kWebCodeDataSize};
    const UINT wSizeArg = EngVarCodeSize(def) - 2;
    static_assert(kWebIdsBytes == 3, "one packet id");
    const BYTE bSubgroup = bContainer ? kWebSubStart : kWebSubSingle;
    (void)EngInsertCode(kWebCodeGroup, bSubgroup, wSizeArg, abBuffer, nullptr, nullptr);
    // The engine leaves the cursor at the insertion point, before the new code (and before the
    // bracket marks of an undo group it may have opened there): the cursor goes over it, between
    // a start code and the end code the engine laid after it.
    const DWORD dwInserted = EngTextCursorOffset();
    WebOverBracketMarks();
    if (EngCodePeek() == EngMakeCodeWord(kWebCodeGroup, bSubgroup))
        (void)EngTextSkipCode();
    else
        WebBackTo(dwInserted);
    if (bContainer)
        WebFillPartnerData(pData);
    for (const auto& pChild : e.m_children)
        WebWriteCodes(*pChild);
    if (!bOpaque)
        return;
    WebState() -= kEngDocModeWriteUnit;
    // Inside an enclosing opaque element the next sibling follows this element's end code.
    if ((WebState() & kEngDocModeWriteDepth) != 0 && bContainer)
        (void)EngTextSkipCode();
}

std::unique_ptr<CHTMLElement> WebElementFromCodeAtCursor(int* pCounter)
{
    return WebBuildAtCursor(pCounter, false);
}

std::unique_ptr<CHTMLElement> WebElementAtCursor(const WEBFINDSPEC* pSpec, int fKeep, int fGather)
{
    const DWORD dwStart = EngTextCursorOffset();
    int nCounter = 0;
    int* pCounter = fGather != 0 ? &nCounter : nullptr;
    // The element before the cursor.
    WebBackOverSkipped();
    if (EngTextCursorOffset() > 0 && WebStepBack() != 0) {
        std::unique_ptr<CHTMLElement> p = WebBuildAtCursor(pCounter, false);
        if (p != nullptr && (pSpec == nullptr || p->Matches(*pSpec))) {
            if (fKeep != 0)
                WebBackTo(dwStart);
            return p;
        }
    }
    // Else the element after it.
    WebBackTo(dwStart);
    WebOverSkipped();
    std::unique_ptr<CHTMLElement> p = WebBuildAtCursor(pCounter, false);
    if (p != nullptr && (pSpec == nullptr || p->Matches(*pSpec))) {
        if (fKeep != 0)
            WebBackTo(dwStart);
        return p;
    }
    WebBackTo(dwStart);
    return nullptr;
}

std::unique_ptr<CHTMLElement> WebFindElementBack(const WEBFINDSPEC& spec, int fStay)
{
    return WebFind(spec, fStay, true);
}

std::unique_ptr<CHTMLElement> WebFindElementForward(const WEBFINDSPEC& spec, int fStay)
{
    return WebFind(spec, fStay, false);
}

// ---- The two commands --------------------------------------------------------------------------

int WebInsertElementCommand(CQMToken* pToken)
{
    std::unique_ptr<CHTMLElement> pTree = CHTMLElement::FromToken(*pToken, nullptr);
    if (pTree == nullptr)
        return 0;
    WebWriteCodes(*pTree);
    (void)FmtRefreshAtCursor(0);
    g_eng.fDocChanged = 1;
    WebRequestRedraw();
    DspUpdateDisplay();
    return 0;
}

namespace {

// The range of the paired web code at the cursor with its partner: from before the start code
// to after the end code, the depth counted over codes of the same pair and kept runs of deleted
// codes passed whole. The cursor ends where it was; false when no partner is found.
bool WebPairRange(DWORD* pdwFrom, DWORD* pdwTo)
{
    WEBCODE c;
    const DWORD dwAt = EngTextCursorOffset();
    if (!WebCodeAtCursor(&c))
        return false;
    const bool bForm = c.bSubgroup == kWebSubFormStart || c.bSubgroup == kWebSubFormEnd;
    const BYTE bOpen = bForm ? kWebSubFormStart : kWebSubStart;
    const BYTE bClose = bForm ? kWebSubFormEnd : kWebSubEnd;
    if (c.bSubgroup != bOpen && c.bSubgroup != bClose)
        return false;
    const bool bBack = c.bSubgroup == bClose;
    int nDepth = 0;
    bool bFound = false;
    if (!bBack) {
        do {
            WEBCODE w;
            if (WebCodeAtCursor(&w))
                nDepth += w.bSubgroup == bOpen ? 1 : w.bSubgroup == bClose ? -1 : 0;
            if (WebStepOver() == 0)
                break;
            bFound = nDepth == 0;
        } while (!bFound);
        *pdwFrom = dwAt;
        *pdwTo = EngTextCursorOffset();
    } else {
        nDepth = 1;
        while (WebStepBack() != 0) {
            WEBCODE w;
            if (WebCodeAtCursor(&w))
                nDepth += w.bSubgroup == bClose ? 1 : w.bSubgroup == bOpen ? -1 : 0;
            if (nDepth == 0) {
                bFound = true;
                break;
            }
        }
        *pdwFrom = EngTextCursorOffset();
        WebBackTo(dwAt);
        (void)WebStepOver();
        *pdwTo = EngTextCursorOffset();
    }
    WebBackTo(dwAt);
    return bFound;
}

// The flags, packet list, data-size word and data of a web code of the element (as the code
// writer lays them out), for a start code or its end code.
std::vector<BYTE> WebCodeContent(const CHTMLElement& e, bool bEnd, BYTE bFlagsEnd, bool bLegacyForm)
{
    WORD cx = 0, cy = 0;
    e.GetSize(&cx, &cy);
    std::vector<BYTE> v;
    if (bLegacyForm) {
        // A form start code of the older kind: both ids (no control data now) and its size.
        const bool bIds = e.m_wPacketB != 0;
        v.push_back(BYTE(kVarKindPairOpen | (bIds ? kVarFlagHasIds : 0)));
        if (bIds) {
            v.insert(v.end(), {2, 0, 0, BYTE(e.m_wPacketB), BYTE(e.m_wPacketB >> 8)});
        }
        v.insert(v.end(), {4, 0, BYTE(cx), BYTE(cx >> 8), BYTE(cy), BYTE(cy >> 8)});
        return v;
    }
    const bool bIds = !bEnd && e.m_wPacketB != 0;
    v.push_back(bEnd ? bFlagsEnd : BYTE(kVarKindPairOpen | (bIds ? kVarFlagHasIds : 0)));
    if (bIds) {
        v.push_back(1);
        v.push_back(BYTE(e.m_wPacketB));
        v.push_back(BYTE(e.m_wPacketB >> 8));
    }
    const BYTE abData[kWebCodeDataSize] = {BYTE(e.m_dwId), BYTE(e.m_dwId >> 8), BYTE(cx), BYTE(cx >> 8),
                                           BYTE(cy),       BYTE(cy >> 8),       0};
    v.push_back(BYTE(kWebCodeDataSize));
    v.push_back(0);
    v.insert(v.end(), abData, abData + kWebCodeDataSize);
    return v;
}

// Rewrites the web code after the cursor in place as the element's start (or end) code; the
// packet the old start code listed drops the code's use. false with nothing changed.
bool WebRewriteCode(const CHTMLElement& e, bool bEnd)
{
    BYTE bLead = 0, bSub = 0;
    DWORD cbSize = 0;
    BYTE* pFlags = nullptr;
    BYTE* pContent = nullptr;
    if (EngCodeDecode(&bLead, &bSub, &cbSize, &pFlags, &pContent) != 0 || bLead != kWebCodeGroup ||
        pFlags == nullptr || pContent == nullptr)
        return false;
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v))
        return false;
    std::vector<WORD> oldIds;
    for (UINT i = 0; i < v.nIds; ++i)
        oldIds.push_back(WebWordAt(v.pIds, 2 * i));
    const UINT cbOld = UINT(pContent - pFlags) + v.cbData;
    const std::vector<BYTE> content = WebCodeContent(e, bEnd, *pFlags, bSub == kWebSubFormStart);
    if (EngReplaceCodeData(content.data(), &pFlags, UINT(content.size()), cbOld) != 0)
        return false;
    for (WORD w : oldIds)
        if (w != 0)
            (void)deletePrefix(g_eng.pfx.pArea, w);
    return true;
}

void WebFinishEdit()
{
    g_eng.fDocChanged = 1;
    WebRequestRedraw();
    DspUpdateDisplay();
}

} // namespace

int WebReplaceElementCommand(CQMToken* pToken)
{
    std::unique_ptr<CHTMLElement> pNew = CHTMLElement::FromToken(*pToken, nullptr);
    if (pNew == nullptr)
        return -96;
    const WEBFINDSPEC spec = WEBFINDSPEC::FromElement(*pNew);
    std::unique_ptr<CHTMLElement> pOld = WebElementAtCursor(&spec, /*fKeep=*/0, /*fGather=*/1);
    if (pOld == nullptr)
        return -96;
    if (!pNew->IsContainer()) {
        EngSetReformatFlag();   // its editing step deletes the code after the cursor, the old one
        pOld.reset();
        WebWriteCodes(*pNew);
        (void)FmtRefreshAtCursor(0);
        WebFinishEdit();
        return 0;
    }
    // A container: the old element's codes from its start code to its end code.
    DWORD dwFrom = 0, dwTo = 0;
    if (!WebPairRange(&dwFrom, &dwTo))
        return -96;
    pOld.reset();
    if (pNew->IsOpaque()) {
        // The old element goes with everything it holds, code by code (each deletion recorded,
        // the codes' packets released); the new one is written in its place.
        WebBackTo(dwFrom);
        if (FmtDeletePairedRegion(EngCodePeek()) != 0) {
            WebBackTo(dwFrom);
            return -96;
        }
        WebBackTo(dwFrom);
        WebWriteCodes(*pNew);
    } else {
        // What the element holds stays: its start and end codes take the new element's data (an
        // older form's end code holds its size, which stays).
        WebBackTo(dwFrom);
        const bool bLegacyForm = EngCodePeek() == EngMakeCodeWord(kWebCodeGroup, kWebSubFormStart);
        WebBackTo(dwTo);
        (void)WebStepBack();
        const bool bEnd = bLegacyForm || WebRewriteCode(*pNew, true);
        WebBackTo(dwFrom);
        if (!bEnd || !WebRewriteCode(*pNew, false))
            return -96;
    }
    (void)FmtRefreshAtCursor(0);
    WebFinishEdit();
    return 0;
}

// ---- The formatter's steps ---------------------------------------------------------------------

namespace {

enum class WEBROOM { None, Always, StartOnly };

// The state change of a step by kind (forward; the back step undoes it) and whether the code
// takes room on its line.
WEBROOM WebStepKind(DWORD dwKind, BYTE bSubgroup, int fEnd, bool bBack)
{
    DWORD& w = WebState();
    const int nDir = bBack ? -1 : 1;
    const auto OpaqueDepth = [&](int nSign) {
        if (nSign > 0)
            w += kEngDocModeOpaqueUnit;
        else if ((w & kEngDocModeOpaqueDepth) != 0)
            w -= kEngDocModeOpaqueUnit;
    };
    switch (dwKind) {
    case 1:
    case 2: {
        // Forward over a form start, or back over a form end, enters the form.
        const bool bEnter = (dwKind == 1) != bBack;
        w = bEnter ? (w | kEngDocModeWebForm) : (w & ~DWORD(kEngDocModeWebForm));
        w |= kEngDocModeWebLineControl;
        return WEBROOM::Always;
    }
    case 13: return WEBROOM::Always;
    case kWebElemAppletArea:
    case kWebElemApplet:
        OpaqueDepth(fEnd != 0 ? -nDir : nDir);
        return WEBROOM::StartOnly;
    case 192:
    case 193:
    case 197:
    case 198: w |= kEngDocModeWebLineControl; return WEBROOM::None;
    case kWebElemForm: {
        const bool bEnter = (bSubgroup == (bBack ? kWebSubEnd : kWebSubStart));
        w = bEnter ? (w | kEngDocModeWebForm) : (w & ~DWORD(kEngDocModeWebForm));
        w |= kEngDocModeWebLineControl;
        return WEBROOM::Always;
    }
    case kWebElemInput: w |= kEngDocModeWebLineControl; return WEBROOM::Always;
    case kWebElemSelect:
    case kWebElemTextArea:
        if (fEnd == 0 && !bBack)
            w |= kEngDocModeWebLineControl;
        if (bBack && fEnd == 0)
            w |= kEngDocModeWebLineControl;
        OpaqueDepth(fEnd != 0 ? -nDir : nDir);
        return WEBROOM::StartOnly;
    case 250: OpaqueDepth(fEnd != 0 ? -nDir : nDir); return WEBROOM::None;
    default:
        if (dwKind >= 3 && dwKind <= 12) {
            w |= kEngDocModeWebLineControl;
            return WEBROOM::Always;
        }
        return WEBROOM::None;
    }
}

} // namespace

int WebFmtStepForward(BYTE* pFlags, BYTE* pData, UINT cbData, BYTE bSubgroup)
{
    if ((WebState() & kEngDocModeWeb) == 0)
        return 0;
    WEBCODE c;
    WebReadCodeData(bSubgroup, pData, cbData, &c);
    WebState() |= kEngDocModeWebLineCode;
    const WEBROOM room = WebStepKind(c.dwKind, bSubgroup, c.fEnd, false);
    if (room == WEBROOM::None || (room == WEBROOM::StartOnly && c.fEnd != 0) || !c.bHasSize)
        return 0;
    if (c.cx == 0 || c.cy == 0) {
        // Not measured yet: the element is built from the code (an opaque one gathers its
        // children from the text) and its size kept in the code.
        int nCounter = 0;
        std::unique_ptr<CHTMLElement> pElement = WebBuildAtCursor(&nCounter, false);
        if (pElement == nullptr) {
            pElement = std::make_unique<CHTMLElement>(c.dwKind, c.fEnd, 0, 0);
            (void)pFlags;
        }
        pElement->GetSize(&c.cx, &c.cy);
        const UINT iSize = (bSubgroup == kWebSubFormStart || bSubgroup == kWebSubFormEnd) ? 0 : 2;
        pData[iSize] = BYTE(c.cx);
        pData[iSize + 1] = BYTE(c.cx >> 8);
        pData[iSize + 2] = BYTE(c.cy);
        pData[iSize + 3] = BYTE(c.cy >> 8);
    }
    g_fmt.lineWidth = WORD(g_fmt.lineWidth + c.cx);
    g_fmt.lineWidth2 = WORD(g_fmt.lineWidth2 + c.cx);
    FmtUpdateLineMetrics(c.cy);
    return 0;
}

int WebFmtStepBack(BYTE* /*pFlags*/, const BYTE* pData, UINT cbData, BYTE bSubgroup)
{
    if ((WebState() & kEngDocModeWeb) == 0)
        return 0;
    WEBCODE c;
    WebReadCodeData(bSubgroup, pData, cbData, &c);
    const WEBROOM room = WebStepKind(c.dwKind, bSubgroup, c.fEnd, true);
    if (room == WEBROOM::None || (room == WEBROOM::StartOnly && c.fEnd != 0) || !c.bHasSize)
        return 0;
    g_fmt.lineWidth = WORD(g_fmt.lineWidth - c.cx);
    g_fmt.lineWidth2 = WORD(g_fmt.lineWidth2 - c.cx);
    FmtDropLineObject();
    return 0;
}

// ---- Hidden codes ------------------------------------------------------------------------------

namespace {

// The codes a web document hides: per group, ranges of subgroups hidden always, and ranges
// hidden unless the formatting mode shows them.
struct WEBHIDDENROW {
    BYTE bGroup;
    BYTE bFirst, bLast;
    bool bConditional;
};

constexpr WEBHIDDENROW kWebHiddenRows[] = {
    {0xD1, 2, 5, false},    {0xD1, 7, 16, false},   {0xD1, 18, 23, false},  {0xD1, 25, 25, false},
    {0xD1, 0, 1, true},     {0xD1, 17, 17, true},   {0xD2, 210, 210, false}, {0xD3, 0, 1, false},
    {0xD3, 7, 7, false},    {0xD3, 10, 11, false},  {0xD3, 16, 19, false},  {0xD3, 23, 24, false},
    {0xD3, 26, 26, false},  {0xD3, 4, 4, true},     {0xD3, 12, 13, true},   {0xD3, 15, 15, true},
    {0xD4, 2, 5, false},    {0xD4, 22, 22, false},  {0xD4, 30, 31, false},  {0xD4, 35, 36, false},
    {0xD4, 41, 41, false},  {0xD4, 48, 48, false},  {0xD4, 71, 74, false},  {0xD4, 76, 77, false},
    {0xD4, 98, 98, false},  {0xD4, 0, 1, true},     {0xD4, 25, 25, true},   {0xD6, 0, 255, false},
    {0xF2, 7, 7, false},    {0xF2, 15, 15, false},  {0xF2, 11, 11, true},   {0xF3, 7, 7, false},
    {0xF3, 15, 15, false},  {0xF3, 11, 11, true},
};

} // namespace

int WebIsHiddenCode(BYTE bGroup, BYTE bSubgroup)
{
    // Box text being edited shows every code.
    if (g_eng.doc.wContextKind == 10 || g_eng.doc.wContextKind == 11)
        return 0;
    for (const WEBHIDDENROW& row : kWebHiddenRows) {
        if (row.bGroup != bGroup || bSubgroup < row.bFirst || bSubgroup > row.bLast)
            continue;
        if (!row.bConditional)
            return 1;
        // A sub-document being formatted (0x40), the mode bit 0x01 or the reduced view show them.
        const bool bShown = (g_eng.doc.bFmtFlags & 0x41) != 0 ||
                            (g_dsp.pView != nullptr && g_dsp.pView->wKind == kVwKindReduced);
        return bShown ? 0 : 1;
    }
    return 0;
}

std::unique_ptr<CHTMLElement> WebElementFromCodeBytes(const BYTE* p, size_t cb, WORD* pcx, WORD* pcy)
{
    VARCODEVIEW v{};
    if (EngVarCodeParse(p, cb, &v) == FALSE || !WebIsWebCode(v.bGroup, v.bSubgroup))
        return nullptr;
    WEBCODE c;
    WebReadCodeData(v.bSubgroup, v.pData, v.cbData, &c);
    WebReadCodeIds(v, &c);
    auto pElement = std::make_unique<CHTMLElement>(c.dwKind, c.fEnd, c.wPacketA, c.wPacketB);
    *pcx = c.cx;
    *pcy = c.cy;
    if (!c.bHasSize)
        pElement->GetSize(pcx, pcy);
    return pElement;
}
