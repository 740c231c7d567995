// clipwrite.cpp: writing the selection into a clip file (a document of its packets and codes,
// bracketed by the formatting in effect at its ends).
#include "commands/clipwrite.h"

#include "commands/apphooks.h"
#include "commands/clipboard.h"
#include "commands/clipscan.h"
#include "engine/enghooks.h"
#include "format/codesearch.h"
#include "commands/selection.h"
#include "engine/widechar.h"
#include "docwnd/clipfile.h"
#include "docwnd/docchange.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "engine/notices.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "sgml/seams.h"

#include <algorithm>
#include <array>

namespace {

constexpr BYTE kCwVarFirst = 0xD0;
constexpr BYTE kCwVarLast = 0xEF;
constexpr BYTE kCwAttrOn = 0xF2;
constexpr BYTE kCwAttrOff = 0xF3;
constexpr BYTE kCwFBOpen = 0xFB;
constexpr BYTE kCwFBClose = 0xFC;
constexpr BYTE kCwStateOpen = 7;              // pair kind of an opening state code
constexpr BYTE kCwStateClose = 6;             // of a closing one
constexpr BYTE kCwStatePlain = 0;
constexpr BYTE kCwPairBegin = 1;              // begin and end pairs
constexpr BYTE kCwIdOpen = 135;               // flags of an opening font or size code: ids, kind 7
constexpr BYTE kCwIdClose = 134;
constexpr BYTE kCwHardReturn = 0xCC;
constexpr DWORD kCwBracketSize = 5;
constexpr BYTE kCwInitialGroup = 0xDD;
constexpr BYTE kCwInitialSub = 0x0A;
constexpr BYTE kCwInitialMode = kEdtInitialModeFirst;
constexpr BYTE kCwTableBit = 0x10;            // DOCSTATE::bTableState: table codes go into clips
constexpr WORD kCwNoMapTypes[] = {6, 35};     // fixed packets copied with copy flag 1
constexpr BYTE kCwTypeInitialFonts = 37;
constexpr int kCwChildDepth = 8;              // child lists followed at most this deep
constexpr BYTE kCwTypeSecondFonts = 53;
constexpr BYTE kCwTypeDocKindA = 86;
constexpr BYTE kCwTypeDocKindB = 89;

WORD CodeWordOf(const BYTE* p, DWORD cb)
{
    return p[0] >= kCwVarFirst && p[0] <= kCwVarLast && cb > 1 ? EngMakeCodeWord(p[0], p[1]) : p[0];
}

DWORD CodeSizeAt(const BYTE* p, DWORD cbAvail)
{
    return EdtClipCodeSize(p, cbAvail);
}

// The bytes of the current text between two offsets, read with raw moves; the cursor is put back.
std::vector<BYTE> TextBytes(DWORD dwFrom, DWORD dwTo)
{
    std::vector<BYTE> v;
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(dwFrom);
    while (EngTextCursorOffset() < dwTo) {
        const DWORD cb = std::min<DWORD>(VwGetCurrentCodeSize(), dwTo - EngTextCursorOffset());
        if (cb == 0 || EngTextEnsure(cb) != 0)
            break;
        v.insert(v.end(), g_eng.pText->pGapEnd, g_eng.pText->pGapEnd + cb);
        if (EngTextMoveForward(cb) != 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return v;
}

std::vector<BYTE> VarCode(BYTE bGroup, BYTE bSub, BYTE bFlags, std::vector<WORD> ids, std::vector<BYTE> data)
{
    VARCODEDEF def{bGroup, bSub, bFlags};
    def.pIds = ids.empty() ? nullptr : ids.data();
    def.nIds = UINT(ids.size());
    def.pData = data.empty() ? nullptr : data.data();
    def.cbData = UINT(data.size());
    return EngVarCodeMake(def);
}

// The font and size codes: one listed id (the font packet, or 0 for a size), then eight bytes.
std::vector<BYTE> FontCode(BYTE bSub, bool bOpen, WORD wFont, WORD wSize)
{
    const std::vector<BYTE> data{BYTE(wSize), BYTE(wSize >> 8), 0, 0, 0xFF, 0xFF, 0, 0};
    return VarCode(kGroupFormat, bSub, bOpen ? kCwIdOpen : kCwIdClose, {wFont}, data);
}

bool DocHasSecondFont()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    const LONG lBound = pArea != nullptr ? getPrefixCount(pArea, 0) : 0;
    for (LONG id = 1; id < lBound; ++id) {
        if (getPrefixType(pArea, DWORD(id)) == kCwTypeSecondFonts)
            return true;
    }
    return false;
}

// The engine's clip-writing bit while a selection is written: set, the table codes are copied as
// they stand; clear, a table is turned into its text. It is clear again afterwards.
class CLIPTABLEBIT {
public:
    explicit CLIPTABLEBIT(bool fSet)
    {
        if (fSet)
            g_eng.doc.bTableState |= kCwTableBit;
        else
            g_eng.doc.bTableState &= BYTE(~kCwTableBit);
    }
    ~CLIPTABLEBIT() { g_eng.doc.bTableState &= BYTE(~kCwTableBit); }
    CLIPTABLEBIT(const CLIPTABLEBIT&) = delete;
    CLIPTABLEBIT& operator=(const CLIPTABLEBIT&) = delete;
};

// The writer's context.
struct CLIPWRITER {
    WFILE* pFile;                    // null: the current clip file
    int nOptions;
    std::vector<BYTE> buffer;        // filled up to kClipBufferSize, then written
    PFXAREA* pArea;                  // the clip's prefix area
    WORD cRows;                      // table rows met since the last table end
    struct OPENCODE {
        WORD wCode;
        BYTE bKind;
        std::vector<BYTE> bytes;
    };
    std::vector<OPENCODE> open;      // pairs and states opened inside the selection
    int nError;
};

bool Flush(CLIPWRITER& w)
{
    if (w.buffer.empty())
        return true;
    const int n = w.pFile != nullptr ? VwFileWrite(w.pFile, w.buffer.data(), DWORD(w.buffer.size()))
                                     : VwClipWrite(w.buffer.data(), DWORD(w.buffer.size()));
    w.buffer.clear();
    if (n != 0)
        w.nError = 1;
    return n == 0;
}

bool Put(CLIPWRITER& w, const BYTE* p, size_t cb)
{
    while (cb > 0) {
        const size_t n = std::min(cb, size_t(kClipBufferSize) - w.buffer.size());
        w.buffer.insert(w.buffer.end(), p, p + n);
        p += n;
        cb -= n;
        if (w.buffer.size() == kClipBufferSize && !Flush(w))
            return false;
    }
    return true;
}

bool Put(CLIPWRITER& w, const std::vector<BYTE>& v)
{
    return Put(w, v.data(), v.size());
}

// Copies the packets a code lists into the clip's area.
void CopyListedPackets(CLIPWRITER& w, const BYTE* p, DWORD cb)
{
    if (p[0] < kCwVarFirst || p[0] > kCwVarLast || cb <= kVarOffIds || (p[kVarOffFlags] & kVarFlagHasIds) == 0)
        return;
    const UINT n = p[kVarOffIdCount];
    for (UINT i = 0; i < n && kVarOffIds + 2 * i + 1 < cb; ++i) {
        const WORD wId = WORD(p[kVarOffIds + 2 * i] | (p[kVarOffIds + 2 * i + 1] << 8));
        if (wId != 0)
            EdtClipCopyPacketWithChildren(w.pArea, wId);
    }
}

// Copies a packet under its id and, the first time it comes into the clip, the packets its
// child list names (each taking the use the list holds), so that no list in the clip names a
// packet the clip lacks: an initial-font record without its font packet would open with the
// default font. Lists nested deeper than kCwChildDepth are taken as damaged and not followed.
void CopyPacketWithChildren(PFXAREA* pDoc, DWORD dwId, PFXAREA* pTarget, int nMode, int nDepth)
{
    const bool bNew = getPrefixType(pTarget, dwId) == 0;
    if (copyPrefixPacket(pDoc, dwId, pTarget, nMode) != 0 || !bNew)
        return;
    if ((getPrefixFlags(pDoc, dwId) & kPfxFlagChildList) == 0 || nDepth >= kCwChildDepth)
        return;
    BYTE abCount[2];
    const LONG lSize = getPrefixSize(pDoc, dwId);
    if (lSize < 2 || readPrefixData(pDoc, dwId, 0, abCount, 2) != 2)
        return;
    const LONG cIds = WdsGetU16(abCount);
    if (2 + 2 * cIds > lSize)
        return;
    std::vector<BYTE> ids(size_t(2 * cIds));
    if (cIds == 0 || readPrefixData(pDoc, dwId, 2, ids.data(), LONG(ids.size())) != LONG(ids.size()))
        return;
    for (LONG i = 0; i < cIds; ++i) {
        const DWORD dwChild = WdsGetU16(ids.data() + 2 * i);
        if (dwChild != 0 && dwChild != dwId && getPrefixType(pDoc, dwChild) != 0)
            CopyPacketWithChildren(pDoc, dwChild, pTarget, 0, nDepth + 1);
    }
}

void CopyPacketsOfType(CLIPWRITER& w, BYTE bType, int nMode)
{
    EdtClipCopyPacketsOfType(w.pArea, bType, nMode);
}

bool PutMarker(CLIPWRITER& w, BYTE bValue)
{
    return Put(w, VarCode(kGroupFormat, 0x17, 0, {}, {bValue, 0x54, 0x53}));
}

// The bracket around the selected codes: marker 1, the cleanup marker, the format codes, marker 0.
bool PutBracket(CLIPWRITER& w, const EDTFORMATSTATE& state, bool bOpening, bool bCleanup)
{
    std::vector<BYTE> codes;
    (void)EdtWriteStateCodes(state, bOpening, 0xFF, &codes, FALSE);
    if (state.bHas & kFmtSetFont)
        (void)copyPrefixPacket(g_eng.pfx.pArea, state.wFont, w.pArea, 0);
    if (state.bHas & kFmtSetFont2)
        (void)copyPrefixPacket(g_eng.pfx.pArea, state.wFont2, w.pArea, 0);
    return PutMarker(w, kClipMarkerOpen) && (!bCleanup || Put(w, &kClipCleanupMarker, 1)) && Put(w, codes) &&
           PutMarker(w, kClipMarkerClose);
}

// The clip filter: whether the code is written, with the table breaks turned into what a clip
// holds. Answers false only when a write failed.
bool FilterCode(CLIPWRITER& w, const BYTE* p, DWORD cb)
{
    const WORD wCode = CodeWordOf(p, cb);
    switch (wCode) {
    case kClipLineMarkerCode: case 0x56D4: case 0x57D4: case 0x58D4:
        return true;
    case 0x60D4: case 0x61D4:
        if (w.nOptions & kClipOptFilter8)
            return true;
        break;
    default:
        break;
    }
    const bool bTables = (g_eng.doc.bTableState & kCwTableBit) != 0;
    if (EngIsNotTableBreak(wCode) != 0) {
        if ((wCode == 0x2AD4 || wCode == 0x2BD4 || wCode == 0x2CD4) && !bTables)
            return true;
        CopyListedPackets(w, p, cb);
        return Put(w, p, cb);
    }
    if (bTables)
        return Put(w, p, cb);
    const UINT iBreak = EngBreakIndex(wCode);
    const BYTE bFlags = iBreak != kEngNoBreak ? EngBreakFlags(iBreak) : 0;
    if (bFlags & 0x60) {
        if (w.cRows != 0 && !Put(w, &kCwHardReturn, 1))
            return false;
        w.cRows = (bFlags & 0x40) ? 0 : WORD(w.cRows + 1);
        return true;
    }
    if (bFlags & 0x10) {
        static const BYTE kCell[] = {0xE0, 0x11, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x0A, 0x00, 0xE0};
        return Put(w, kCell, sizeof kCell);
    }
    return true;
}

// A variable-length code by its pair kind: begin codes are noted, an end code is written only
// when its begin code was; opening state codes are noted and closing ones need theirs.
bool PairedCode(CLIPWRITER& w, const BYTE* p, DWORD cb, bool* pbHandled)
{
    *pbHandled = false;
    if (w.nOptions & kClipOptRaw)
        return true;
    const BYTE bKind = p[kVarOffFlags] & 0x07;
    const WORD wCode = CodeWordOf(p, cb);
    const BYTE bSub = p[1];
    if (bKind == kCwPairBegin) {
        *pbHandled = true;
        if ((bSub & 0x01) == 0) {
            w.open.push_back({wCode, bKind, std::vector<BYTE>(p, p + cb)});
            CopyListedPackets(w, p, cb);
            return Put(w, p, cb);
        }
        const WORD wBegin = EngMakeCodeWord(p[0], BYTE(bSub - 1));
        const auto it = std::find_if(w.open.rbegin(), w.open.rend(),
                                     [&](const CLIPWRITER::OPENCODE& o) { return o.wCode == wBegin && o.bKind == kCwPairBegin; });
        if (it == w.open.rend())
            return true;   // its begin code lies before the selection
        w.open.erase(std::next(it).base());
        return Put(w, p, cb);
    }
    if (bKind == kCwStateOpen || bKind == kCwStateClose) {
        *pbHandled = true;
        if (bKind == kCwStateOpen) {
            w.open.push_back({wCode, bKind, std::vector<BYTE>(p, p + cb)});
            CopyListedPackets(w, p, cb);
            return Put(w, p, cb);
        }
        const auto it = std::find_if(w.open.rbegin(), w.open.rend(),
                                     [&](const CLIPWRITER::OPENCODE& o) { return o.wCode == wCode && o.bKind == kCwStateOpen; });
        if (it == w.open.rend())
            return true;   // the closing bracket closes what was open before the selection
        w.open.erase(std::next(it).base());
        return Put(w, p, cb);
    }
    return true;
}

// Closing codes for every pair and state still open, the latest first.
bool CloseOpenCodes(CLIPWRITER& w)
{
    for (auto it = w.open.rbegin(); it != w.open.rend(); ++it) {
        std::vector<BYTE> close = it->bytes;
        if (it->bKind == kCwPairBegin)
            close[1] = BYTE(close[1] + 1);
        else
            close[kVarOffFlags] = BYTE((close[kVarOffFlags] & ~0x07) | kCwStateClose);
        if (!Put(w, close))
            return false;
    }
    w.open.clear();
    return true;
}

// The text pass over the selected bytes.
bool CopyCodes(CLIPWRITER& w, const std::vector<BYTE>& text)
{
    size_t i = 0;
    while (i < text.size()) {
        const BYTE* p = text.data() + i;
        const DWORD cb = CodeSizeAt(p, DWORD(text.size() - i));
        if (cb == 0)
            return true;   // a code cut by the selection's end is not copied
        i += cb;
        if (p[0] < kCwVarFirst) {
            if (!Put(w, p, cb))
                return false;
            continue;
        }
        if (p[0] == kCodeBracket && cb == kCwBracketSize) {
            // Hidden text, from an undo code of flags 0 to the one of flags 1 of its step.
            if (p[1] == 0) {
                const WORD wStep = WORD(p[2] | (p[3] << 8));
                while (i < text.size()) {
                    const BYTE* q = text.data() + i;
                    const DWORD cbq = CodeSizeAt(q, DWORD(text.size() - i));
                    if (cbq == 0)
                        return true;
                    i += cbq;
                    if (q[0] == kCodeBracket && cbq == kCwBracketSize && q[1] == 1 && WORD(q[2] | (q[3] << 8)) == wStep)
                        break;
                }
            }
            continue;
        }
        const WORD wCode = CodeWordOf(p, cb);
        if (wCode == kCodeWordToolsState)
            continue;
        if (p[0] <= kCwVarLast) {
            bool bHandled = false;
            if (!PairedCode(w, p, cb, &bHandled))
                return false;
            if (bHandled)
                continue;
        }
        if (EngIsSkipCodeBase(wCode) != 0)
            continue;
        if (!FilterCode(w, p, cb))
            return false;
    }
    return true;
}

// The cleanup markers of the two brackets: with cleanup allowed, a selection's edge that starts
// (ends) with a character of class 0x04 or 0x08 while the character outside it is no space (class
// 0x08) gets the marker, so the insert can take a space away or add one there.
void CleanupMarkers(DWORD dwStart, DWORD dwEnd, bool* pbOpen, bool* pbClose)
{
    constexpr BYTE kWordClasses = 0x0C;
    constexpr BYTE kSpaceClass = 0x08;
    const DWORD dwHere = EngTextCursorOffset();
    const auto classAt = [](int iDirection) {
        const WCHAR16 ch = EdtGetAdjacentChar(iDirection, 0);
        return ch == 0 ? BYTE(0) : EngWideCharTest(ch);
    };
    EngTextMoveRawTo(dwStart);
    *pbOpen = (classAt(1) & kWordClasses) != 0 && (classAt(0) & kSpaceClass) == 0;
    EngTextMoveRawTo(dwEnd);
    *pbClose = (classAt(0) & kWordClasses) != 0 && (classAt(1) & kSpaceClass) == 0;
    EngTextMoveRawTo(dwHere);
}

// The initial-codes group that begins every clip's codes. It carries no codes of its own (the
// start position's initial codes are not decoded into it); the insert drops such an empty group.
bool PutInitialGroup(CLIPWRITER& w)
{
    return Put(w, VarCode(kCwInitialGroup, kCwInitialSub, 0, {}, {kCwInitialMode})) &&
           Put(w, VarCode(kCwInitialGroup, BYTE(kCwInitialSub + 1), 0, {}, {kCwInitialMode}));
}

}  // namespace

// ---- The word-space clean-up ------------------------------------------------------------------

bool EdtClipCleansSpaces()
{
    // The library check comes last: it may load the language's writing tools.
    return g_eng.doc.fCleanUpSpaces == 1 && EngCallHook(g_engHooks.pfnLoadProofwell, 1) == 0;
}

// ---- The initial-codes group ------------------------------------------------------------------

DWORD EdtInitialGroupOpenAt(const BYTE* p, size_t cbAvail)
{
    VARCODEVIEW v{};
    if (cbAvail < 4 || p[0] != kCwInitialGroup || p[1] != kCwInitialSub)
        return 0;
    const DWORD cb = DWORD(p[2] | (p[3] << 8));
    if (cb > cbAvail || !EngVarCodeParse(p, cb, &v) || v.cbData == 0)
        return 0;
    return v.pData[0] >= kEdtInitialModeFirst && v.pData[0] <= kEdtInitialModeLast ? cb : 0;
}

DWORD EdtEmptyInitialGroupAt(const BYTE* p, size_t cbAvail)
{
    const DWORD cbOpen = EdtInitialGroupOpenAt(p, cbAvail);
    if (cbOpen == 0)
        return 0;
    VARCODEVIEW open{};
    (void)EngVarCodeParse(p, cbOpen, &open);
    // A group that names a packet carries something even without codes inside it.
    for (UINT k = 0; k < open.nIds; ++k)
        if ((open.pIds[2 * k] | open.pIds[2 * k + 1]) != 0)
            return 0;
    const BYTE* q = p + cbOpen;
    const size_t cbRest = cbAvail - cbOpen;
    VARCODEVIEW close{};
    if (cbRest < 4 || q[0] != kCwInitialGroup || q[1] != BYTE(kCwInitialSub + 1))
        return 0;
    const DWORD cbClose = DWORD(q[2] | (q[3] << 8));
    return cbClose <= cbRest && EngVarCodeParse(q, cbClose, &close) ? cbOpen + cbClose : 0;
}

// ---- The format state and its codes ----------------------------------------------------------

void EdtFormatStateAt(DWORD dwOffset, EDTFORMATSTATE* pState)
{
    *pState = EDTFORMATSTATE{};
    // Each state code kind keeps a stack of the values its opening codes pushed.
    struct STACKS {
        std::vector<WORD> font, size, font2, size2, w1C;
        std::vector<std::array<BYTE, 3>> colour;
        std::vector<std::array<BYTE, 4>> fb;
    } st;
    const std::vector<BYTE> text = TextBytes(0, dwOffset);
    size_t i = 0;
    while (i < text.size()) {
        const BYTE* p = text.data() + i;
        const DWORD cb = CodeSizeAt(p, DWORD(text.size() - i));
        if (cb == 0)
            break;
        i += cb;
        // An attribute code's second byte is its bit number; the engine keeps a flag in its top
        // bit.
        if ((p[0] == kCwAttrOn || p[0] == kCwAttrOff) && cb == 3 && (p[1] & 0x7F) < 16) {
            const WORD wBit = WORD(1u << (p[1] & 0x7F));
            pState->wAttrs = p[0] == kCwAttrOn ? WORD(pState->wAttrs | wBit) : WORD(pState->wAttrs & ~wBit);
            continue;
        }
        if ((p[0] == kCwFBOpen || p[0] == kCwFBClose) && cb == 6) {
            if (p[0] == kCwFBOpen)
                st.fb.push_back({p[1], p[2], p[3], p[4]});
            else if (!st.fb.empty())
                st.fb.pop_back();
            continue;
        }
        if (p[0] != kGroupFormat || EdtIsStateCode(CodeWordOf(p, cb)) == 0)
            continue;
        VARCODEVIEW v{};
        if (!EngVarCodeParse(p, cb, &v))
            continue;
        const BYTE bKind = v.bFlags & 0x07;
        const auto apply = [&](auto& stack, auto value) {
            if (bKind == kCwStateClose) {
                if (!stack.empty())
                    stack.pop_back();
            } else if (bKind == kCwStatePlain && !stack.empty()) {
                stack.back() = value;
            } else {
                stack.push_back(value);
            }
        };
        const WORD wId = v.nIds != 0 ? WORD(v.pIds[0] | (v.pIds[1] << 8)) : 0;
        const WORD wData0 = v.cbData >= 2 ? WORD(v.pData[0] | (v.pData[1] << 8)) : 0;
        switch (p[1]) {
        case 0x1A: apply(st.font, wId); break;
        case 0x4E: apply(st.font2, wId); break;
        case 0x1B: apply(st.size, wData0); break;
        case 0x4F: apply(st.size2, wData0); break;
        case 0x1C: apply(st.w1C, wData0); break;
        case 0x18:
            if (v.cbData >= 3)
                apply(st.colour, std::array<BYTE, 3>{v.pData[0], v.pData[1], v.pData[2]});
            break;
        default: break;
        }
    }
    const auto take = [&](const auto& stack, auto* pValue, BYTE bBit) {
        if (!stack.empty()) {
            *pValue = stack.back();
            pState->bHas |= bBit;
        }
    };
    take(st.font, &pState->wFont, kFmtSetFont);
    take(st.size, &pState->wSize, kFmtSetSize);
    take(st.font2, &pState->wFont2, kFmtSetFont2);
    take(st.size2, &pState->wSize2, kFmtSetSize2);
    take(st.w1C, &pState->w1C, kFmtSet1C);
    if (!st.colour.empty()) {
        std::copy(st.colour.back().begin(), st.colour.back().end(), pState->abColour);
        pState->bHas |= kFmtSetColour;
    }
    if (!st.fb.empty()) {
        std::copy(st.fb.back().begin(), st.fb.back().end(), pState->abFB);
        pState->bHas |= kFmtSetFB;
    }
}

int EdtIsStateCode(WORD wCode)
{
    switch (wCode) {
    case 0x18D4: case 0x1AD4: case 0x1BD4: case 0x1CD4: case 0x4ED4: case 0x4FD4:
        return 1;
    default:
        return (wCode & 0xFF) == kCwFBOpen && (wCode >> 8) == 0 ? 1 : 0;
    }
}

UINT EdtWriteAttributeCodes(BYTE bCode, std::vector<BYTE>* pOut, WORD wMask)
{
    UINT cb = 0;
    for (UINT n = 0; n < 16; ++n) {
        if ((wMask & (1u << n)) == 0)
            continue;
        pOut->insert(pOut->end(), {bCode, BYTE(n), bCode});
        cb += 3;
    }
    return cb;
}

UINT EdtWriteStateCodes(const EDTFORMATSTATE& state, BOOL fOpening, BYTE bSet, std::vector<BYTE>* pOut,
                        BOOL /*fShortForm*/)
{
    const size_t cbBefore = pOut->size();
    if (g_eng.fRestrictedFormat != 0)
        bSet &= kFmtSet1C;
    const bool bSecond = (bSet & (kFmtSetFont2 | kFmtSetSize2)) != 0 && DocHasSecondFont();
    const BYTE bStateKind = fOpening ? kCwStateOpen : kCwStateClose;
    const auto has = [&](BYTE bBit) { return (bSet & bBit) != 0 && (state.bHas & bBit) != 0; };
    if (bSet & kFmtSetAttrs)
        (void)EdtWriteAttributeCodes(fOpening ? kCwAttrOn : kCwAttrOff, pOut, state.wAttrs);
    const auto add = [&](const std::vector<BYTE>& v) { pOut->insert(pOut->end(), v.begin(), v.end()); };
    if (has(kFmtSetFont))
        add(FontCode(0x1A, fOpening, state.wFont, 0));
    if (bSecond && has(kFmtSetFont2))
        add(FontCode(0x4E, fOpening, state.wFont2, 0));
    if (has(kFmtSetSize))
        add(FontCode(0x1B, fOpening, 0, state.wSize));
    if (bSecond && has(kFmtSetSize2))
        add(FontCode(0x4F, fOpening, 0, state.wSize2));
    if (has(kFmtSetColour))
        add(VarCode(kGroupFormat, 0x18, bStateKind, {}, {state.abColour[0], state.abColour[1], state.abColour[2]}));
    if ((bSet & kFmtSetFB) != 0 && state.abFB[3] != 0xFF) {
        const BYTE b = fOpening ? kCwFBOpen : kCwFBClose;
        pOut->insert(pOut->end(), {b, state.abFB[0], state.abFB[1], state.abFB[2], state.abFB[3], b});
    }
    if (has(kFmtSet1C))
        add(VarCode(kGroupFormat, 0x1C, bStateKind, {}, {BYTE(state.w1C), BYTE(state.w1C >> 8)}));
    return UINT(pOut->size() - cbBefore);
}

DWORD EdtClipCodeSize(const BYTE* p, DWORD cbAvail)
{
    if (cbAvail == 0)
        return 0;
    if (p[0] < kCwVarFirst)
        return 1;
    if (p[0] <= kCwVarLast) {
        if (cbAvail < 4)
            return 0;
        const DWORD cb = DWORD(p[2] | (p[3] << 8));
        return cb >= 10 && cb <= cbAvail ? cb : 0;
    }
    const DWORD cb = ufsize(p);
    return cb != 0 && cb <= cbAvail ? cb : 0;
}

void EdtClipCopyPacketWithChildren(PFXAREA* pTarget, DWORD dwId)
{
    if (g_eng.pfx.pArea != nullptr && pTarget != nullptr)
        CopyPacketWithChildren(g_eng.pfx.pArea, dwId, pTarget, 0, 0);
}

void EdtClipCopyPacketsOfType(PFXAREA* pTarget, BYTE bType, int nMode)
{
    PFXAREA* pDoc = g_eng.pfx.pArea;
    const LONG lBound = pDoc != nullptr ? getPrefixCount(pDoc, 0) : 0;
    for (LONG id = 1; id < lBound; ++id) {
        if (getPrefixType(pDoc, DWORD(id)) == bType)
            CopyPacketWithChildren(pDoc, DWORD(id), pTarget, nMode, 0);
    }
}

// ---- Writing the selection --------------------------------------------------------------------

int EdtOpenClipFile(WFILE** ppFile)
{
    *ppFile = wtopen(kWioRead | kWioWrite);
    if (*ppFile != nullptr)
        return 0;
    (void)EngQueueNoticeCode(WORD(commonerr != 0 ? commonerr : kEngNoticeNoMemory));
    return 1;
}

int EdtWriteSelectionToFile(WFILE* pFile, PFXAREA* pArea, int nOptions)
{
    const DOCSTATE& d = g_eng.doc;
    if (g_eng.pText == nullptr)
        return 0;
    const ENGMARK* pInsert = EngMarkSlot(d.hSavedInsertMark);
    const ENGMARK* pAnchor = EngMarkSlot(d.hSelAnchor);
    if (d.wSelection == 0 || pInsert == nullptr || pAnchor == nullptr)
        return 0;
    const DWORD cbText = EngTextLength();
    const DWORD dwA = pInsert->dwDist <= cbText ? cbText - pInsert->dwDist : 0;
    const DWORD dwB = pAnchor->dwDist <= cbText ? cbText - pAnchor->dwDist : 0;
    const DWORD dwStart = std::min(dwA, dwB);
    const DWORD dwEnd = std::max(dwA, dwB);
    if (dwStart == dwEnd)
        return 0;

    // Table codes go into the clip as they stand when the selection is of table cells or of the
    // whole document, or when neither end lies in a table (every table met lies whole inside it);
    // else a table is written as its text, cells parted by tabs and rows ending in hard returns.
    const bool bWholeTables = (d.wSelection & (kSelGroupTable | kSelDocument)) != 0 ||
                              ((d.bTableState & kEngTableIn) == 0 && d.selAnchor.fInTable == 0);
    const CLIPTABLEBIT tableBit(bWholeTables);
    CLIPWRITER w{pFile, nOptions, {}, pArea, 0, {}, 0};
    const bool bOwnArea = pArea == nullptr;
    if (bOwnArea)
        w.pArea = newPrefixArea();
    if (w.pArea == nullptr) {
        (void)EngQueueNoticeCode(kEngNoticeNoMemory);
        return 1;
    }
    w.buffer.reserve(kClipBufferSize);
    // The fixed packets, then every packet a written code lists (copied as the codes go).
    for (WORD wType : kCwNoMapTypes)
        CopyPacketsOfType(w, BYTE(wType), 1);
    if (d.wSelection & kSelDocument) {
        CopyPacketsOfType(w, kCwTypeDocKindA, 1);
        CopyPacketsOfType(w, kCwTypeDocKindB, 1);
    }
    CopyPacketsOfType(w, kCwTypeInitialFonts, 0);
    CopyPacketsOfType(w, kCwTypeSecondFonts, 0);

    const bool bRaw = (nOptions & kClipOptRaw) != 0;
    // A rectangle or tabular selection is written line by line, each line with its own brackets
    // and ending in a hard return; any other selection is one piece.
    const bool bBlock = (d.wSelection & kSelGroupBlock) != 0;
    struct PIECE {
        std::vector<BYTE> text;
        EDTFORMATSTATE atStart, atEnd;
        bool bCleanOpen, bCleanClose;
    };
    std::vector<PIECE> pieces;
    std::vector<std::pair<DWORD, DWORD>> ranges{{dwStart, dwEnd}};
    if (bBlock)
        ranges = EdtRectangleLines();
    for (const auto& [dwFrom, dwTo] : ranges) {
        PIECE piece{TextBytes(dwFrom, dwTo), {}, {}, false, false};
        if (!bRaw) {
            EdtFormatStateAt(dwFrom, &piece.atStart);
            EdtFormatStateAt(dwTo, &piece.atEnd);
        }
        if (!bBlock && (nOptions & kClipOptCleanup) != 0 && (d.wSelection & kSelDocument) == 0 && EdtClipCleansSpaces())
            CleanupMarkers(dwFrom, dwTo, &piece.bCleanOpen, &piece.bCleanClose);
        pieces.push_back(std::move(piece));
    }
    // A markup document's clip carries the element packet of what it holds.
    if (SgcIsSgmlDocument())
        (void)SgmBuildClipElementPacket(w.pArea, (d.wSelection & kSelDocument) != 0 ? TRUE : FALSE, dwStart, dwEnd);
    // The prefix goes first, so every packet the codes list is copied before it is written.
    for (size_t iPiece = 0; iPiece < pieces.size(); ++iPiece) {
        const PIECE& piece = pieces[iPiece];
        (void)EdtScanRangePackets(w.pArea, ranges[iPiece].first, ranges[iPiece].second);
        for (const EDTFORMATSTATE* st : {&piece.atStart, &piece.atEnd}) {
            if (st->bHas & kFmtSetFont)
                (void)copyPrefixPacket(g_eng.pfx.pArea, st->wFont, w.pArea, 0);
            if (st->bHas & kFmtSetFont2)
                (void)copyPrefixPacket(g_eng.pfx.pArea, st->wFont2, w.pArea, 0);
        }
    }
    // A whole document that begins with its own initial-codes group gives the clip that one (the
    // text pass copies it); any other selection gets a group written here.
    const bool bOwnGroup = (d.wSelection & kSelDocument) != 0 && !pieces.empty() &&
                           EdtInitialGroupOpenAt(pieces.front().text.data(), pieces.front().text.size()) != 0;
    bool bWritten = VwClipWritePrefix(pFile, w.pArea, (nOptions & kClipOptHeader) ? 1 : 0) == 0 &&
                    (bOwnGroup || PutInitialGroup(w));
    for (const PIECE& piece : pieces) {
        const bool bLineEnd = bBlock && (piece.text.empty() || piece.text.back() != kCwHardReturn);
        bWritten = bWritten && (bRaw || PutBracket(w, piece.atStart, true, piece.bCleanOpen)) && CopyCodes(w, piece.text) &&
                   (!bLineEnd || Put(w, &kCwHardReturn, 1)) && (bRaw || CloseOpenCodes(w)) &&
                   (bRaw || PutBracket(w, piece.atEnd, false, piece.bCleanClose));
    }
    bWritten = bWritten && Flush(w);
    if (bOwnArea)
        freePrefixArea(w.pArea);
    if (!bWritten) {
        if (commonerr != 0)
            (void)EngQueueNoticeCode(WORD(commonerr));
        return 1;
    }
    // A new current clip records its size in its header and goes to the system clipboard.
    VwClipFinishDefault(pFile);
    return 0;
}

int EdtWriteDocumentFile(WFILE* pFile, PFXAREA* pArea)
{
    return EdtWriteSelectionToFile(pFile, pArea, kClipOptHeader);
}
