// services.cpp: the status notifications and the small routines the code handlers share.
#include "format/interp/services.h"

#include "codes/outlinerecord.h"
#include "engine/breaks.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/outlinepackets.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/handlers/structstate.h"
#include "format/state/cursor.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/interp/styles.h"
#include "engine/textdelete.h"
#include "platform/maker/qstr/codesize.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

#include <vector>

namespace {
constexpr WORD kFmtModePageEventDone = 0x0400;   // a page event applied its margins
// Shared by the setter and both notifiers. Only the pointer is kept, so later changes to the
// installed table take effect at once.
const ENGSTATUSOPS* s_pEngStatusOps = nullptr;
}

void EngSetStatusObject(const ENGSTATUSOPS* pOps)
{
    s_pEngStatusOps = pOps;
}

int EngStatusNotifyA(WORD wFlags)
{
    // Each operation may be missing on its own: a table that holds only pfnNotifyB still gets the
    // default 1 from here.
    if (s_pEngStatusOps == nullptr || s_pEngStatusOps->pfnNotifyA == nullptr)
        return 1;
    return s_pEngStatusOps->pfnNotifyA(wFlags);
}

int EngStatusNotifyB(WORD wFlags)
{
    if (s_pEngStatusOps == nullptr || s_pEngStatusOps->pfnNotifyB == nullptr)
        return 1;
    return s_pEngStatusOps->pfnNotifyB(wFlags);
}

char FmtLevelLetter(BYTE bKind)
{
    switch (bKind) {
    case 52: case 59: return 'o';
    case 60: case 67: return 'p';
    case 82: case 89: return 'r';
    case 90: case 97: return 's';
    case 118: case 125: return '~';
    default: return 'q';
    }
}

int FmtOutlineLevelOf(WORD wPacket, BYTE* pbLevel)
{
    // Packet 0 has to be turned away first: an empty style entry is 0 too, so the id comparison
    // below would match the first level without a style.
    if ((g_fmtStruct.bOutlineByte & kFmtOutlineLevelsOff) != 0 || wPacket == 0)
        return 1;
    // A packet whose kind cannot be read gives 0xFF, which is none of the level letters, so it can
    // match by its id alone.
    const BYTE bKind = FmtStylePacketKind(wPacket);
    for (int i = 0; i <= kStyOutlineLevels; ++i) {
        const WORD wStyle = EngOutlineLevelStyleId(i);
        // The array holds the code bytes of the levels below kStyOutlineLevels; the last pass of
        // the loop takes its byte from a field of its own.
        const BYTE bCode = i < kStyOutlineLevels ? g_eng.abCurOutlineCodes[i] : g_eng.bCurOutlineCode9;
        // The letter counts only for a level with no style entry: with entry 0 and code byte 60, a
        // packet of kind 'p' matches. The lowest matching level wins.
        if (wStyle == wPacket || (wStyle == 0 && bKind == BYTE(FmtLevelLetter(bCode)))) {
            if (pbLevel != nullptr)
                *pbLevel = BYTE(i);
            return 0;
        }
    }
    return 1;
}

DWORD FmtKeyLookup(const FMTKEYENTRY* pTable, UINT cEntries, WORD wKey)
{
    // A null table is treated as an empty one, whatever cEntries says.
    for (UINT i = 0; pTable != nullptr && i < cEntries; ++i) {
        if (pTable[i].wKey == wKey)
            return pTable[i].dwValue;
    }
    return 0xFFFFFFFF;
}

void FmtCollapseSoftBreaks(BYTE bKind, BYTE bFlags)
{
    if ((bFlags & 0x0F) == 0 || g_fmt.lineTextChars <= 1)
        return;
    FMTCODEVIEW v{};
    if (!FmtDecodeAfter(&v))
        return;
    // A size of 0 is taken as 1 here and in the deletion below, so that the cursor or the text
    // always gets a byte further.
    EngTextMoveForward(v.cbSize == 0 ? 1 : v.cbSize);
    // The cursor stays put while the bytes after it go, so each pass decodes the code that has
    // moved up. The run ends at the first code that is no break or is not a soft one.
    while (FmtDecodeAfter(&v) && EngBreakIndex(v.wWord) != kEngNoBreak && EngIsNotSoftBreak(v.wWord) == 0)
        EngDeleteBytes(v.cbSize == 0 ? 1 : v.cbSize);
    EngInsertByteKeepMark((bKind & 0x01) != 0 ? 0xB9 : 0xBC);
}

void FmtWriteSgmlMarker()
{
    // E2 09 0A 00 | flags 00 | data size 00 00 | size 0A 00 | E2
    const std::vector<BYTE> marker = EngVarCodeMake(VARCODEDEF{kGroupSkip, 0x09, 0});
    EngInsertBytes(marker.data(), DWORD(marker.size()), 0);
    g_fmt.fmtMode &= WORD(~kFmtModeSgmlPending);
}

int FmtApplyPageEvent(int replay, const BYTE* pData, UINT cbData)
{
    if (replay == 0)
        return 1;
    FMTSTATE& f = g_fmt;
    // Empty data reads as flag byte 0: none of the three bits acts, yet the call still sets
    // fmtMode 0x0400 and answers 0.
    const BYTE b = cbData >= 1 ? pData[0] : 0;
    if ((b & 0x01) != 0) {
        f.bPageEvent |= 0x01;
        f.bLineFlags |= 0x02;
        f.fmtMode |= kFmtModeSeekEnd;
        const bool bDropCap = (f.fmtMode & kFmtModeDropCap) != 0 && (f.bTextState & 0x04) == 0;
        if ((f.bTextState & 0x02) != 0 || bDropCap)
            f.bStepByte2 |= 0x08;
    }
    if ((b & 0x02) != 0) {
        f.bTextState |= 0x08;
        f.bPageEvent |= 0x80;
    }
    if ((b & 0x04) != 0) {
        f.bTextState |= 0x80;
        if (cbData >= 5)
            f.wPageWord = WORD(pData[3] | (pData[4] << 8));
    }
    // The margin words follow the flag byte: page left and right, line left and right.
    if (cbData >= 9) {
        // Nine bytes are the flag byte and four low-byte-first words; word i starts at 1 + 2i, so
        // the last one takes offsets 7 and 8. Their presence depends on the length alone, not on
        // the flag bits.
        WORD aw[4];
        for (int i = 0; i < 4; ++i)
            aw[i] = WORD(pData[1 + 2 * i] | (pData[2 + 2 * i] << 8));
        FmtSetMargins(aw);
    }
    f.fmtMode |= kFmtModePageEventDone;
    return 0;
}

void FmtAttributeBlocks(BYTE bCode, BYTE bFlags, BYTE bKind, BYTE* pbOut)
{
    if (bCode == kCodeAttrOn)
        return;
    bool bBlocks = bCode == 0xFB;
    if (EngCodeClass(bCode) == kCodeClassVar)
        bBlocks = bKind == 6 || (bKind == 1 && (bFlags & 0x01) == 0) || (bKind == 2 && (bFlags & 0x02) == 0);
    // The bit is only ever added, so a caller that wants the answer for one code clears it
    // beforehand.
    if (bBlocks)
        *pbOut |= 0x02;
}

int FmtAttributeKind(BYTE* pbOut, BYTE* pbKind)
{
    FMTCODEVIEW v{};
    BYTE bKind = 0;
    BYTE bFlags = 0;
    if (FmtDecodeAfter(&v)) {
        if (v.bCode == 0xFB)
            bKind = 7;
        else if (v.bCode == 0xFC)
            bKind = 6;
        else if (v.fVar && v.pFlags != nullptr) {
            bFlags = *v.pFlags;
            bKind = bFlags & kVarFlagKindMask;
        }
    }
    *pbKind = bKind;
    // *pbKind is already written at this point, so it is valid with either answer, and is 0 when
    // nothing could be decoded.
    if (bKind == 0 || bKind == 3)
        return 0;
    FmtAttributeBlocks(v.bCode, bFlags, bKind, pbOut);
    return 1;
}

void FmtSetItemSpan(WORD wBaseWidth, FMTSPANITEM* pItem, WORD wValue)
{
    pItem->wSpan = wValue;
    // The base width is added once, however large the value: with words 100 and 20 and a base of
    // 50, a span of 3 gives 170 and a span of 0 gives 120. The sum is cut to 16 bits.
    pItem->wExtent = WORD(pItem->wFirst + pItem->wSecond + (wValue != 0 ? wBaseWidth : 0));
}

int FmtPutPacketCode(WORD wCode, UINT cbData, const BYTE* pData)
{
    if (pData == nullptr || cbData < 1)
        return 1;
    const UINT nIds = pData[0];
    const UINT cbList = 1 + 2 * nIds;
    // This check comes before the ids are read and keeps the data size below from wrapping. Three
    // ids take 1 + 6 = 7 bytes, so 10 bytes given leave 3 for the code's data.
    if (nIds > kVarMaxIds || cbList > cbData)
        return 1;
    std::vector<WORD> ids(nIds);
    for (UINT i = 0; i < nIds; ++i)
        ids[i] = WORD(pData[1 + 2 * i] | (pData[2 + 2 * i] << 8));
    // The low byte of wCode is the group and the high byte the subgroup: 0x02DD makes 0xDD/0x02.
    VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), kVarFlagHasIds};
    // The definition only points at the ids and the data, so both must stay alive until
    // EngVarCodeMake has built the code.
    def.pIds = ids.data();
    def.nIds = nIds;
    def.pData = pData + cbList;
    def.cbData = cbData - cbList;
    const std::vector<BYTE> code = EngVarCodeMake(def);
    if (code.empty())
        return 1;
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
    return 0;
}

WORD FmtGotoKey(WORD wKey)
{
    const DWORD dwTarget = FmtKeyLookup(g_eng.doc.pPosKeys, g_eng.doc.cPosKeys, wKey);
    if (dwTarget == 0xFFFFFFFF)
        return 0xFFFF;
    const DWORD dwLength = EngTextLength();
    // A target beyond the text is cut to its length, so the distance to the end computed below
    // cannot wrap.
    const DWORD dwOffset = std::min(dwTarget, dwLength);
    // Backward moves take the offset itself, forward moves the distance left to the end.
    if (dwOffset <= EngTextCursorOffset())
        (void)FmtMoveToOffset(LONG(dwOffset));
    else
        (void)FmtMoveToOffset(-LONG(dwLength - dwOffset));
    return 0;
}

int FmtRegisterCounterPacket(WORD wId)
{
    constexpr LONG kCounterPacketMax = 198;
    constexpr UINT kCounterMethods = 33;   // offset of the five method bytes
    BYTE packet[kCounterPacketMax] = {};
    const LONG cbRead = readPrefixData(g_eng.pfx.pArea, wId, 0, packet, kCounterPacketMax);
    // The last method byte lies at offset 37, so at least 33 + 5 = 38 bytes must have been read; a
    // shorter packet is not registered.
    if (cbRead < LONG(kCounterMethods + kFmtCounterLevels))
        return 1;
    FMTCOUNTERENTRY entry{};
    entry.wPacket = wId;
    entry.cLevels = WORD(kFmtCounterLevels);
    for (UINT i = 0; i < kFmtCounterLevels; ++i)
        entry.aLevels[i] = {1, packet[kCounterMethods + i], 0};
    return EngCallHook(g_engHooks.pfnAddCounterEntry, 1, entry) != 0 ? 1 : 0;
}

DWORD FmtPairedCodeReach(WORD wCode, bool* pfAtTop)
{
    const TEXTBUF& t = EngCurText();
    const BYTE* const pStart = t.pBufStart;
    const BYTE* p = t.pGapStart;
    // With records still held in front of the loaded text, reaching its start does not prove that
    // the document's top was reached.
    bool bWhole = t.front.cRecords == 0;
    DWORD dwFound = 0;
    while (p > pStart) {
        const DWORD cbLeft = DWORD(p - pStart);
        // The size is taken from the end of the code, as p points just behind it; the walk never
        // needs to know where the code starts.
        const WORD cb = ubsize(p);
        // A size that runs past the loaded text, or a damaged code, ends the walk: what lies
        // behind it is not known.
        if (cb == 0 || cb > cbLeft) {
            bWhole = false;
            break;
        }
        p -= cb;
        // The minimum size also ensures that p[1] belongs to this code and not to the one after
        // it.
        if (EngCodeClass(p[0]) == kCodeClassVar && cb >= kVarCodeMinSize && EngMakeCodeWord(p[0], p[1]) == wCode) {
            // The distance runs from the cursor to the copy's first byte: a 12-byte copy followed
            // by 5 bytes of text gives 17.
            dwFound = DWORD(t.pGapStart - p);
            break;
        }
    }
    // A copy found makes this false even when it stands at the very top; the flag only qualifies
    // an answer of 0.
    if (pfAtTop != nullptr)
        *pfAtTop = dwFound == 0 && bWhole;
    return dwFound;
}

void FmtRefreshLanguage()
{
    constexpr int kIntlItems[] = {0xE3, 0x106, 0xE6};   // decimal, thousands, the third symbol
    // Starting from zeros, a symbol that is not filled in is handed on as 0. The slots follow the
    // order of kIntlItems, and the setter below takes them in that order.
    WCHAR16 aw[3] = {};
    EngCallHook(g_engHooks.pfnDocIntlChars, kIntlItems, aw, 3);
    EngCallHook(g_engHooks.pfnSetNumberSymbols, aw[0], aw[1], aw[2]);
}
