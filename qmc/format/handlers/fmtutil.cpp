// fmtutil.cpp: numbering style letters and codes, attribute-carrying codes, the decimal
// alignment position of a table cell, the code stack's saved windows, a box's alignment, the
// document's default codes, and the packet services of styles, numbering definitions, stored
// codes and attribute runs.
#include "format/handlers/fmtutil.h"

#include "boxes/boxrecord.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/counters.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "engine/markers.h"
#include "engine/pfxcache.h"
#include "engine/pfxcontext.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/stylepos.h"
#include "engine/textstore.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcmds.h"
#include "format/handlers/structstate.h"
#include "format/handlers/tabset.h"
#include "format/state/linewalk.h"
#include "format/state/widewidth.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Style number i has letter kFuNumberLetters[i]; 0 marks a style without a letter.
constexpr BYTE kFuNumberLetters[] = {'1', 'a', 'A', 'i', 'I', 0, '0', 'O', 'F'};
constexpr BYTE kFuBreakEndsCellOrColumn = 0x13;   // break flags: 0x10 cell, 0x01/0x02 column
constexpr BYTE kFuAlignOffsetGiven = 0x08;
constexpr UINT kFuMaxIndentLevel = 8;
// The paragraph-number pair: its begin code carries the data, the end code closes the number.
constexpr WORD kFuParaNumberBegin = 0x32D4;
constexpr WORD kFuParaNumberEnd = 0x33D4;
constexpr BYTE kFuParaNumberFlags = 0x82;   // an empty packet list, paired kind 2 (3 the end)
constexpr WORD kFuNumberStyleCode = 0x06D9;
constexpr BYTE kFuFontGroup = 0xD4;
constexpr BYTE kFuHighlightOff = 0xFC;
// The code writer's size argument of a variable-length code is its total less 2: the head before
// the flags byte and the trailer around the cb bytes of flags, list and data (and the data-size
// word).
constexpr UINT kFuSizeArgFrame = kVarOffFlags + kVarTrailerSize;
constexpr UINT kFuStackGrowth = 20;               // entries the saved array grows by

// The saved windows: entries, one window after another, and each window's count.
struct FUSAVEDSTACKS {
    FMTCODEENTRY* pEntries = nullptr;
    UINT cEntries = 0;
    UINT cCapacity = 0;
    UINT aCounts[64] = {};
    UINT cWindows = 0;
};
FUSAVEDSTACKS g_fuSaved;

}  // namespace

int FmtNumberStyleFromLetter(BYTE bLetter, BYTE* pStyle)
{
    for (BYTE i = 0; i < sizeof(kFuNumberLetters); ++i) {
        if (kFuNumberLetters[i] != 0 && kFuNumberLetters[i] == bLetter) {
            *pStyle = i;
            return 0;
        }
    }
    return 1;
}

int FmtNumberLetterFromStyle(BYTE bStyle, BYTE* pLetter)
{
    if (bStyle >= sizeof(kFuNumberLetters) || kFuNumberLetters[bStyle] == 0)
        return 1;
    *pLetter = kFuNumberLetters[bStyle];
    return 0;
}

int FmtCodeTakesAttr(WORD wCode)
{
    if (EngIsSkipCode(wCode) != 0)
        return 0;
    const UINT iBreak = EngBreakIndex(wCode);
    if (iBreak != kEngNoBreak && (EngBreakFlags(iBreak) & kFuBreakEndsCellOrColumn) != 0)
        return 0;
    return 1;
}

WORD FmtDecimalAlignPos()
{
    const FMTSTATE& f = g_fmt;
    const UINT iCell = std::min<UINT>(UINT(std::max<int>(f.iCellColumn, 0)), kFmtTableMaxColumns - 1);
    const FMTTBLCOLDEF& def = g_fmtTbl.columnDefs[iCell];
    const WORD wZero = FmtWideWidth(WCHAR16('0'));
    const WORD wOffset = (def.alignFlags & kFuAlignOffsetGiven) != 0
                             ? def.alignOffset
                             : WORD(((def.alignFlags >> 4) + 1) * wZero);
    const WORD wRoom = WORD(f.wParaRight - f.wLimitLeft);
    if (wOffset < wRoom)
        return WORD(f.wParaRight - wOffset);
    const SHORT nBack = SHORT(wRoom - wZero);
    return WORD(f.wParaRight - (nBack < 0 ? 0 : nBack));
}

int FmtCodeStackSave()
{
    FUSAVEDSTACKS& s = g_fuSaved;
    if (s.cWindows >= std::size(s.aCounts))
        return 1;
    if (s.cEntries + kFmtCodeStackMax > s.cCapacity) {
        const UINT cNew = s.cCapacity + kFuStackGrowth;
        const SIZE_T cb = SIZE_T(cNew) * sizeof(FMTCODEENTRY);
        void* p = s.pEntries == nullptr ? HeapAlloc(GetProcessHeap(), 0, cb)
                                        : HeapReAlloc(GetProcessHeap(), 0, s.pEntries, cb);
        if (p == nullptr)
            return 1;
        s.pEntries = static_cast<FMTCODEENTRY*>(p);
        s.cCapacity = cNew;
    }
    const FMTCODESTACK& st = g_fmt.codeStack;
    std::memcpy(s.pEntries + s.cEntries, st.aEntries, sizeof(st.aEntries));
    s.cEntries += kFmtCodeStackMax;
    s.aCounts[s.cWindows++] = st.cEntries;
    return 0;
}

int FmtCodeStackRestore()
{
    FUSAVEDSTACKS& s = g_fuSaved;
    if (s.cWindows == 0)
        return 1;
    s.cEntries -= kFmtCodeStackMax;
    FMTCODESTACK& st = g_fmt.codeStack;
    std::memcpy(st.aEntries, s.pEntries + s.cEntries, sizeof(st.aEntries));
    st.cEntries = s.aCounts[--s.cWindows];
    if (s.cWindows == 0) {
        HeapFree(GetProcessHeap(), 0, s.pEntries);
        s = FUSAVEDSTACKS{};
    }
    return 0;
}

BYTE FmtIndentLevel()
{
    const FMTSTATE& f = g_fmt;
    // The running width is the position on the page; the line starts at lineStartX.
    const LONG xLeft = f.lineStartX;
    const LONG xNow = f.lineWidth;
    if (xNow <= xLeft)
        return 0;
    UINT iCursor = 0;
    SHORT sStop = 0;
    BYTE bKind = 0;
    if (FmtTabSetNextStop(&iCursor, &sStop, &bKind) != 0)
        return 0;
    UINT cStops = 0;
    do {
        if (sStop > xLeft && sStop <= xNow)
            ++cStops;
    } while (FmtTabSetNextStop(&iCursor, &sStop, &bKind) == 0);
    return BYTE(std::min<UINT>(cStops + 1, kFuMaxIndentLevel));
}

int FmtParaNumberCodeRewrite(const BYTE* pData, UINT cbData)
{
    const BYTE hMark = EngMarkSave();
    (void)FmtRetreatToLineStart();
    const DWORD dwLineStart = EngTextCursorOffset();
    // The skip codes at the line start, then the pair's begin code.
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == kFuParaNumberBegin)
            break;
        if (w == 0 || EngIsSkipCode(w) == 0 || EngTextSkipCode() == 0) {
            EngMarkSeekFree(hMark);
            return 1;
        }
    }
    // Up to the pair's end code, which must be on the line.
    DWORD dwEnd = 0;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == kFuParaNumberEnd) {
            dwEnd = EngTextCursorOffset() + EngTextSkipCode();
            break;
        }
        if (w == 0 || EngBreakIndex(w) != kEngNoBreak || EngTextSkipCode() == 0) {
            EngMarkSeekFree(hMark);
            return 1;
        }
    }
    EngTextMoveBackLong(LONG(EngTextCursorOffset() - dwLineStart));
    EngDeleteBytesChunked(dwEnd - dwLineStart);
    VARCODEDEF open{BYTE(kFuParaNumberBegin), BYTE(kFuParaNumberBegin >> 8), kFuParaNumberFlags};
    open.pData = pData;
    open.cbData = cbData;
    VARCODEDEF close{BYTE(kFuParaNumberEnd), BYTE(kFuParaNumberEnd >> 8), BYTE(kFuParaNumberFlags + 1)};
    std::vector<BYTE> pair = EngVarCodeMake(open);
    const std::vector<BYTE> end = EngVarCodeMake(close);
    pair.insert(pair.end(), end.begin(), end.end());
    EngInsertBytes(pair.data(), DWORD(pair.size()), 0);
    (void)EngMarkDirty(LONG(pair.size()));
    EngMarkFree(hMark);
    return 0;
}

int FmtParaNumberCodeReplace(const BYTE* pCode, UINT cbCode)
{
    VARCODEVIEW v{};
    if (pCode == nullptr || !EngVarCodeParse(pCode, cbCode, &v))
        return 1;
    // The data may lie in the text the rewrite moves.
    const std::vector<BYTE> data(v.pData, v.pData + v.cbData);
    return FmtParaNumberCodeRewrite(data.data(), UINT(data.size()));
}

void FmtInsertNumberStyleCode(BYTE bFirst, BYTE bSecond)
{
    const BYTE data[2] = {bFirst, bSecond};
    VARCODEDEF def{BYTE(kFuNumberStyleCode), BYTE(kFuNumberStyleCode >> 8), 0};
    def.pData = data;
    def.cbData = sizeof(data);
    const std::vector<BYTE> code = EngVarCodeMake(def);
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
    (void)EngMarkDirty(LONG(code.size()));
}

void FmtCodeShiftDown(BYTE* pTo, UINT cb, const BYTE* pFrom)
{
    if (cb != 0)
        std::memmove(pTo, pFrom, cb);
}

LONG FmtBoxAlignKindOffset(BYTE bKind, LONG lLeft, LONG lRight, LONG lWidth, LONG lPos)
{
    switch (bKind) {
    case kFmtBoxAlignRight: return lRight - lWidth + 1;
    case kFmtBoxAlignCentre: return lLeft + (lRight - lLeft + 1 - lWidth) / 2;
    case kFmtBoxAlignFull: return lLeft;
    default: return lPos;
    }
}

void FmtBoxAlignPos(BOXRECORD* pBox, BYTE bKind, LONG lLeft, LONG lRight)
{
    const LONG lWidth = bKind == kFmtBoxAlignFull ? lRight - lLeft : pBox->lRight - pBox->lLeft;
    pBox->lLeft = FmtBoxAlignKindOffset(bKind, lLeft, lRight, lWidth + 1, pBox->lLeft);
    pBox->lRight = pBox->lLeft + lWidth;
}

namespace {

// The face and size changes of the initial font that packet bType (37 or 53) names, into the
// subgroups bFace and bSize. The code writer leaves the cursor before its code, so the size goes
// in first and the face before it. 0, 1 when the packet cannot be read or a code not built.
int FuInsertInitialFont(BYTE bType, BYTE bFace, BYTE bSize)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    const DWORD dwRef = pArea != nullptr ? getPrefix(pArea, bType, 0) : 0;
    ENGFONTREF ref{};
    if (dwRef == 0 || EngFontRefRead(pArea, dwRef, &ref) != 0 || ref.wPacketId == 0)
        return 1;
    BYTE abSize[kFntSizeCodeBytes];
    FntSizeCodeData(ref.wSize, abSize);
    if (const int n = EngWriteCodeImageAll(kFuFontGroup, bSize, kFntSizeCodeBytes + kFuSizeArgFrame, abSize); n != 0)
        return n;
    BYTE abFace[kFntFaceCodeBytes];
    FntFaceCodeData(ref.wPacketId, abFace);
    return EngWriteCodeImageAll(kFuFontGroup, bFace, kFntFaceCodeBytes + kFuSizeArgFrame, abFace);
}

}  // namespace

int FmtInsertDefaultCodes()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    ENGFONTREF ref{};
    const DWORD dwMain = pArea != nullptr ? getPrefix(pArea, kEngInitialFontPacket, 0) : 0;
    if (dwMain == 0 || EngFontRefRead(pArea, dwMain, &ref) != 0 || ref.wPacketId == 0)
        return 1;
    // Each code is written after the cursor, which stays before it: the sequence is written from
    // its end. They are written as they stand (no superseded code removed, no value pair
    // folded into the highlight in force): a document's default sequence.
    if (EngCallHook(g_engHooks.pfnHighlightValueOption, FALSE)) {
        BYTE abColor[4];
        WdsPutU32(abColor, EngCallHook(g_engHooks.pfnHighlightCurrentValue, DWORD(0)));
        if (const int n = EngWriteCodeImageAll(kFuHighlightOff, 0, 0, abColor); n != 0)
            return n;
    }
    if (getPrefix(pArea, kFntSecondFontPacket, 0) != 0) {
        if (const int n = FuInsertInitialFont(kFntSecondFontPacket, kFntSubFace2, kFntSubSize2); n != 0)
            return n;
    }
    return FuInsertInitialFont(kEngInitialFontPacket, kFntSubFace, kFntSubSize);
}

int FmtNumberDefRefresh0(WORD wPacket)
{
    return EngNumberDefRefresh(wPacket, 0);
}

int FmtNumberDefRefresh1(WORD wPacket)
{
    return EngNumberDefRefresh(wPacket, 1);
}

void FmtForgetStylePacket(WORD wId)
{
    if (wId == 0)
        return;
    const auto forget = [wId](WORD& w) {
        if (w == wId)
            w = 0;
    };
    forget(g_eng.wOpenStyle);
    forget(g_eng.wCurrentStyle);
    forget(g_fmt.wOpenStyle);
    forget(g_eng.wSysStyle18);
    forget(g_eng.wSysStyle34);
    forget(g_eng.wSysStyle35);
    for (WORD& w : g_eng.awCurOutlineIds)
        forget(w);
    forget(g_eng.wCurOutlineId9);
}

int FmtStyleMarkerValid(WORD wId)
{
    if (wId == 0 || getPrefixType(PfxBoundArea(), wId) != kPfxTypeStyle)
        return 0;
    const PFXCACHEENTRY* pEntry = PfxCacheGet(wId);
    return pEntry != nullptr && pEntry->lPosition != -1 ? 1 : 0;
}

int FmtApplyFontPackets(const BYTE* pList, size_t cb)
{
    return PfxNamedRestore(pList, cb);
}

void FmtApplyDocFontPackets()
{
    EngRestoreStylePositions();
}

int FmtInsertFontCodeFromPacket(DWORD dwPacket)
{
    LONG cb = 0;
    BYTE* pPacket = PfxReadWholePacket(g_eng.pfx.pArea, dwPacket, &cb);
    if (pPacket == nullptr)
        return 1;
    // The packet must hold one whole code and nothing else: a stored code is outside input.
    VARCODEVIEW v{};
    if (!EngVarCodeParse(pPacket, size_t(cb), &v) || v.cbTotal != UINT(cb)) {
        EngHeapFree(pPacket);
        return 1;
    }
    // The code image writer takes the flags byte, the list and the data in one run.
    std::vector<BYTE> image{v.bFlags};
    if ((v.bFlags & kVarFlagHasIds) != 0) {
        image.push_back(BYTE(v.nIds));
        image.insert(image.end(), v.pIds, v.pIds + 2 * v.nIds);
    }
    image.insert(image.end(), v.pData, v.pData + v.cbData);
    const BYTE bGroup = v.bGroup;
    const BYTE bSubgroup = v.bSubgroup;
    EngHeapFree(pPacket);
    const UINT uSizeArg = UINT(image.size()) - 1 + kVarCodeMinSize - 2;
    return EngWriteCodeImageAll(bGroup, bSubgroup, uSizeArg, image.data()) != 0 ? 1 : 0;
}

namespace {

constexpr BYTE kFuAttrOn = 0xF2;
constexpr BYTE kFuAttrOff = 0xF3;
constexpr BYTE kFuAttrMax = 0x3F;     // the attribute number takes the low six bits
constexpr DWORD kFuAttrCodeBytes = 3;

// Lays the attribute code bLead of bAttr into the text at the cursor and steps over it.
void FuPutAttrCode(BYTE bLead, BYTE bAttr)
{
    const BYTE code[kFuAttrCodeBytes] = {bLead, bAttr, bLead};
    EngInsertBytes(code, kFuAttrCodeBytes, 0);
    EngTextMoveForward(kFuAttrCodeBytes);
}

}  // namespace

int FmtApplyAttrRange(DWORD dwStart, DWORD dwEnd, BYTE bAttr)
{
    if (dwStart >= dwEnd || dwEnd > EngTextLength() || bAttr > kFuAttrMax)
        return 1;
    const BYTE hMark = EngMarkSave();
    EngTextMoveRawTo(dwStart);
    bool fOpen = false;
    DWORD dwLast = dwEnd;
    while (EngTextCursorOffset() < dwLast) {
        const bool fTakes = FmtCodeTakesAttr(EngCodePeek()) != 0;
        if (fTakes != fOpen) {
            FuPutAttrCode(fTakes ? kFuAttrOn : kFuAttrOff, bAttr);
            dwLast += kFuAttrCodeBytes;
            fOpen = fTakes;
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    if (fOpen) {
        FuPutAttrCode(kFuAttrOff, bAttr);
        dwLast += kFuAttrCodeBytes;
    }
    EngTextMoveRawTo(dwStart);
    (void)EngMarkDirty(LONG(dwLast - dwStart));
    EngMarkSeekFree(hMark);
    return 0;
}
