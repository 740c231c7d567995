// stylecodes.cpp: whether a style changed since a code in the text recorded its checksum.
#include "engine/stylecodes.h"

#include "codes/stylerecord.h"
#include "engine/codeat.h"
#include "engine/coderoutines.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/enghooks.h"
#include "engine/fmtservices.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/pfxcontext.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "platform/maker/wds/wds.h"
#include "engine/engstate.h"
#include "engine/deletion.h"
#include "engine/markers.h"
#include "engine/pfxcache.h"
#include "engine/pfxtext.h"
#include "engine/textstore.h"

#include <array>

int EngStyleCodeChanged(WORD wId, WORD* pwChecksum, WORD* pwFlags, BYTE* pbKind)
{
    if (g_eng.fStyleExpandHeld != 0)
        return 0;
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wId);
    if (pEntry == nullptr) {
        *pwFlags = 0;
        *pbKind = EngCallHook(g_engHooks.pfnStyleKind, BYTE(0), wId);
        return 2;
    }
    *pwFlags = pEntry->bFlags;
    *pbKind = pEntry->bKind;
    if (pEntry->wHeader == *pwChecksum)
        return 0;
    *pwChecksum = pEntry->wHeader;
    return 1;
}

namespace {

constexpr int kSections = 4;

// The sections' offsets and sizes inside the packet; false when any lies outside it.
bool StyleSections(const BYTE* p, LONG cb, std::array<DWORD, kSections>& off, std::array<DWORD, kSections>& size)
{
    constexpr LONG kHeaderEnd = 26;
    if (cb < kHeaderEnd)
        return false;
    auto u32 = [p](int at) {
        return DWORD(p[at]) | (DWORD(p[at + 1]) << 8) | (DWORD(p[at + 2]) << 16) | (DWORD(p[at + 3]) << 24);
    };
    unsigned long long at = u32(6);
    for (int i = 0; i < kSections; ++i) {
        off[i] = DWORD(at);
        size[i] = u32(10 + 4 * i);
        at += size[i];
        if (at > static_cast<unsigned long long>(cb))
            return false;
    }
    return true;
}

}  // namespace

int EngInsertStyleSection(WORD wId, BYTE bKind)
{
    LONG cb = 0;
    BYTE* p = PfxReadSmallPacket(wId, &cb);
    if (p == nullptr)
        return 1;
    std::array<DWORD, kSections> off{};
    std::array<DWORD, kSections> size{};
    if (!StyleSections(p, cb, off, size)) {
        EngHeapFree(p);
        return 1;
    }
    // Sections by number (1 to 4) in the order they go in; 0 steps over two codes.
    std::array<int, 3> order{};
    switch (bKind) {
    case 0:
    case 10: order = {1, 2, -1}; break;
    case 4: order = {1, -1, -1}; break;
    case 6: order = {2, -1, -1}; break;
    case 8: order = {3, 0, 4}; break;
    default: order = {3, 4, -1}; break;
    }
    // The packet copy and the marker go also when an insertion runs out of room and throws.
    struct GUARD {
        BYTE* p;
        BYTE h;
        ~GUARD()
        {
            EngHeapFree(p);
            EngMarkSeekFree(h);
        }
    } guard{p, EngMarkSave()};
    for (const int n : order) {
        if (n < 0)
            break;
        if (n == 0) {
            (void)EngTextSkipCode();
            (void)EngTextSkipCode();
            continue;
        }
        const DWORD cbSection = size[n - 1];
        EngInsertBytes(p + off[n - 1], cbSection, 0);
        (void)EngTextMoveForward(cbSection);
    }
    return 0;
}

WORD EngSkipCodesUntil140(DWORD* pdwOffset)
{
    for (;;) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0 || wCode == kCodeSkip8C || EngIsSkipCode(wCode) == 0)
            return wCode;
        const DWORD dwFrom = EngTextCursorOffset();
        if (EngCodeAdvance() == 0)
            return 0;
        *pdwOffset += EngTextCursorOffset() - dwFrom;
    }
}

namespace {

constexpr BYTE kStyleType = '0';
constexpr UINT kStyleDataNumber = 2;        // the third data byte: the style's number
constexpr BYTE kNumberingFirst = 33;        // '!': the numbering characters run to ','
constexpr BYTE kNumberingLast = 44;
constexpr BYTE kKindOffSection = 6;         // section 2 alone
constexpr BYTE kKindNumberedSections = 8;   // section 3, two codes, section 4
constexpr BYTE kScanHoldStep = 0x04;
constexpr BYTE kScanStepped = 0x80;

// Holds the numbering state for one outline code and puts it back.
class NUMBERINGHOLD {
public:
    explicit NUMBERINGHOLD(BYTE bChar) : m_bSaved(g_eng.bNumberingState)
    {
        if (bChar >= kNumberingFirst && bChar <= kNumberingLast)
            g_eng.bNumberingState = (bChar == '"' || bChar == '#') ? 3 : 1;
    }
    ~NUMBERINGHOLD() { g_eng.bNumberingState = m_bSaved; }
    NUMBERINGHOLD(const NUMBERINGHOLD&) = delete;
    NUMBERINGHOLD& operator=(const NUMBERINGHOLD&) = delete;

private:
    BYTE m_bSaved;
};

}  // namespace

int EngApplyStyleAtCursor(int nVariant, ENGCODEAT* pCode)
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.nIds == 0)
        return 1;
    const WORD wId = WORD(v.pIds[0] | (v.pIds[1] << 8));
    const BYTE bNumber = v.cbData > kStyleDataNumber ? v.pData[kStyleDataNumber] : 0;
    STYRECORD hdr{};
    if (wId == 0 || getPrefixType(PfxBoundArea(), wId) != kStyleType || PfxReadEntryDescriptor(wId, &hdr) != 0)
        return 1;
    const BYTE hCode = EngMarkSave();
    DWORD dwPassed = 0;
    if (EngCodeAdvance() != 0)
        (void)EngSkipCodesUntil140(&dwPassed);
    int nResult = 0;
    switch (nVariant) {
    case kEngApplyStyleOff:
        nResult = EngInsertStyleSection(wId, kKindOffSection);
        break;
    case kEngApplyStyleNumbered: {
        const NUMBERINGHOLD hold(bNumber);
        ENGOUTLINEKIND kind{hdr.bKind, 0};
        (void)EngInsertOutlineCode(wId, &kind, bNumber);
        nResult = EngInsertStyleSection(wId, kKindNumberedSections);
        break;
    }
    default:
        nResult = EngInsertStyleSection(wId, hdr.bKind);
        break;
    }
    EngMarkSeekFree(hCode);
    (void)EngMarkDirtyHere();
    if (pCode != nullptr)
        (void)EngCodeAtCursor(pCode);
    return nResult;
}

int EngStyleCodeStep(ENGCODEAT* pCode, DWORD /*dwPosition*/)
{
    int nResult = 0;
    if ((g_eng.bScanState & kScanHoldStep) == 0 && pCode != nullptr && pCode->pFlags != nullptr) {
        BYTE* pData = pCode->pFlags;
        BYTE* pContent = pCode->pContent;
        int iAction = 0;
        if (EngStyleCodeAction(&pData, &pContent, &iAction) == 2 && iAction == 2) {
            VARCODEVIEW v{};
            int nVariant = kEngApplyStyleOn;
            if (EngVarCodeAtCursor(&v)) {
                const BYTE bNumber = v.cbData > kStyleDataNumber ? v.pData[kStyleDataNumber] : 0;
                if ((v.bSubgroup & 0x01) != 0)
                    nVariant = kEngApplyStyleOff;
                else if (bNumber >= kNumberingFirst && bNumber <= kNumberingLast)
                    nVariant = kEngApplyStyleNumbered;
            }
            nResult = EngApplyStyleAtCursor(nVariant, pCode);
        }
    }
    g_eng.bScanState = BYTE((g_eng.bScanState | kScanStepped) & ~kScanHoldStep);
    EngNoteCodeDataOffset();
    return nResult;
}

namespace {

constexpr BYTE kStyleGroup = 0xDD;
constexpr BYTE kStyleOnA = 0x0A;
constexpr BYTE kStyleOffA = 0x0B;
constexpr UINT kStyleNumberByte = 2;       // the third data byte: the style's number
constexpr BYTE kStyleFirstSystem = 16;     // numbers below are outline levels
constexpr BYTE kStyleNoNumber = 0xFF;
constexpr BYTE kStyleSectionsOnA = 10;     // EngInsertStyleSection: sections 1 and 2
constexpr int kActMove = 0;
constexpr int kActInterpretNext = 5;

// The bytes between the code after the cursor and its off code 0x0BDD; false when no off code
// follows before a code other than a style's own (a hard break, another style's on code) or the
// end. The cursor comes back.
bool SpanToOffCode(DWORD* pcb)
{
    const DWORD dwStart = EngTextCursorOffset();
    const DWORD cbCode = EngTextSkipCode();
    bool fFound = false;
    while (cbCode != 0) {
        const WORD wCode = EngCodePeek();
        if (wCode == 0)
            break;
        if (BYTE(wCode) == kStyleGroup) {
            fFound = (wCode >> 8) == kStyleOffA;
            break;
        }
        if (EngIsNotHardBreak(wCode) == 0 || EngTextSkipCode() == 0)
            break;
    }
    *pcb = fFound ? EngTextCursorOffset() - dwStart - cbCode : 0;
    EngTextMoveRawTo(dwStart);
    return fFound;
}

}  // namespace

int EngStyleCodeFinish()
{
    VARCODEVIEW v{};
    if (g_eng.pText == nullptr || !EngVarCodeAtCursor(&v) || v.bGroup != kStyleGroup || v.bSubgroup != kStyleOnA
        || v.nIds == 0 || v.cbData <= kStyleNumberByte || v.pData[kStyleNumberByte] < kStyleFirstSystem
        || v.pData[kStyleNumberByte] == kStyleNoNumber)
        return kActMove;
    const WORD wBefore = WORD(v.pIds[0] | (v.pIds[1] << 8));
    // Only a pair written by its number (its listed id the number itself, as the pair writer
    // leaves it) has its style's codes still to come; a code that names its style by id had
    // them brought in where it was written.
    const bool fByNumber = wBefore == v.pData[kStyleNumberByte];
    ENGCODEAT at{};
    if (!EngCodeAtCursor(&at) || at.pFlags == nullptr)
        return kActMove;
    BYTE* pData = at.pFlags;
    BYTE* pContent = at.pContent;
    if (EngStyleCodeResolve(&pData, &pContent) != 1 || !EngVarCodeAtCursor(&v) || v.nIds == 0
        || v.pData[kStyleNumberByte] == kStyleNoNumber)
        return kActMove;
    const WORD wId = WORD(v.pIds[0] | (v.pIds[1] << 8));
    // The code names its style now: it holds a use of it.
    if (wId != wBefore && g_eng.pfx.pArea != nullptr)
        (void)incrementPrefixCount(g_eng.pfx.pArea, wId);
    DWORD cbSpan = 0;
    if (!fByNumber || !SpanToOffCode(&cbSpan) || cbSpan != 0)
        return kActMove;
    WORD wChecksum = WORD(v.pData[0] | (v.pData[1] << 8));
    WORD wFlags = 0;
    BYTE bKind = 0;
    (void)EngStyleCodeChanged(wId, &wChecksum, &wFlags, &bKind);
    const DWORD cbCode = EngTextSkipCode();
    const int nInserted = EngInsertStyleSection(wId, kStyleSectionsOnA);
    (void)EngTextMoveBack(cbCode);
    if (!EngVarCodeAtCursor(&v))
        return kActMove;
    BYTE* pSum = const_cast<BYTE*>(v.pData);
    pSum[0] = BYTE(wChecksum);
    pSum[1] = BYTE(wChecksum >> 8);
    if (nInserted != 0)
        return kActMove;
    (void)EngMarkDirtyHere();
    return kActInterpretNext;
}

void EngInsertStylePairByNumber(BYTE bNumber)
{
    EngInsertCodePairDD0A(bNumber);
    VARCODEVIEW v{};
    if (EngVarCodeAtCursor(&v) && v.cbData > kStyleNumberByte)
        const_cast<BYTE*>(v.pData)[kStyleNumberByte] = bNumber;
}
