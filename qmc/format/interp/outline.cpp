// outline.cpp: the outline level numbers and the number-set codes of group 0xD8.
#include "format/interp/outline.h"

#include "engine/codes.h"
#include "engine/counters.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/numberdisplay.h"
#include "engine/numbering.h"
#include "engine/outlinenumbers.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "format/handlers/fmtutil.h"
#include "format/handlers/handlercode.h"
#include "format/handlers/pagecodes.h"
#include "format/handlers/structstate.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <vector>

namespace {

// Keeps the outline level numbers and the numbering records in step with the codes the formatter
// passes, forward and backward. A forward handler reads the code at the cursor with
// FmtHandlerCode, finds its record through OutlineRecordOf, keeps the old values in the code's
// saved area and then changes the record; the matching Back function restores from that area. A
// record is a run of words: a count, that many values, then that many method words. Changes to
// kinds 2 to 5 are also copied into the current page record, and FmtCountersFromPage carries them
// the other way.
constexpr BYTE kOutlineRetiredType = 0x2E;
constexpr BYTE kOutlineOwnPacket = 0x08;
constexpr WORD kOutlinePageEventNumbers = 0x0200;
constexpr UINT kParaNumberData = 4;        // number word, level, flags
constexpr BYTE kParaCodeLevelFixed = 0x01;
constexpr BYTE kParaCodeStarts = 0x02;
constexpr BYTE kParaNumberStarts = 0x04;   // paragraph-number byte: numbers start levels

// Subgroups of the number-set codes.
enum : BYTE {
    kSetPageFirst = 2,         // page, secondary page, chapter, volume: the page settings change
    kSetPageLast = 5,
    kSetParagraph = 6,
    kSetLessOneA = 7,          // the numbers given are one above the values set
    kSetLessOneB = 8,          // and never redundant
};

// The number record a numbering code names: the numbering packet for kinds 0 and 1, else the
// engine's record of the kind; the page settings are told first for kinds 2 to 5.
int OutlineRecordOf(const FMTHCODE& c, BYTE bKind, WORD** ppwRecord)
{
    *ppwRecord = nullptr;
    // A code without ids passes packet 0, which FmtNumberDefLoad answers with ActIgnore and a null
    // record.
    if (bKind <= 1)
        return FmtNumberDefLoad(c.nIds != 0 ? FmtGetWord(c.pIds) : WORD(0), ppwRecord);
    // The backward steps come through here too, so they also report a page setting change for
    // these kinds.
    if (bKind >= kSetPageFirst && bKind <= kSetPageLast)
        FmtPageSettingChanged();
    return EngNumberRecord(bKind, ppwRecord);
}

} // namespace

void FmtAdvanceOutlineLevel(BYTE* pSaved, BYTE bLevel)
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    // A level above 8 is treated as 8, so the index stays inside the nine numbers.
    const UINT iLevel = std::min<UINT>(bLevel, kFmtOutlineMaxLevel);
    const bool bNoBlock = g_fmt.settings.bBlockNesting == 0;
    if (bNoBlock)
        s.wOutlineState = WORD((s.wOutlineState & ~kFmtOutlineLevelMask) | iLevel);
    WORD* pwNumbers = FmtOutlineNumbers();
    if (pSaved != nullptr) {
        // The numbers must be copied out before the step below, since zeroed deeper levels could
        // not be worked out again.
        for (UINT k = 0; k < kFmtOutlineLevels; ++k)
            FmtPutWord(pSaved + 2 * k, pwNumbers[k]);
    }
    // For example, 2, 0, 3, 1 advanced at level 2 becomes 2, 1, 4, 0: the third number rises, the
    // fourth restarts, and the skipped second one becomes 1.
    ++pwNumbers[iLevel];
    for (UINT k = iLevel + 1; k < kFmtOutlineLevels; ++k)
        pwNumbers[k] = 0;
    for (UINT k = 0; k < iLevel; ++k) {
        if (pwNumbers[k] == 0)
            pwNumbers[k] = 1;
    }
    if (bNoBlock)
        s.wOutlineState |= kFmtOutlineAdvanced;
}

void FmtRetreatOutlineLevel(const BYTE* pSaved)
{
    WORD* pwNumbers = FmtOutlineNumbers();
    for (UINT k = 0; k < kFmtOutlineLevels; ++k)
        pwNumbers[k] = FmtGetWord(pSaved + 2 * k);
}

WORD FmtNumberAt(UINT i, const WORD* pwList)
{
    // The 0xFFFF answer doubles as "not known": OutlineNumberStep leaves such a level unchanged.
    if (pwList == nullptr || i >= pwList[0])
        return 0xFFFF;
    return pwList[1 + i];
}

UINT FmtNumberRecordBytes(const WORD* pwRecord)
{
    // A record of three levels gives 8 bytes, the count and three values; the method words behind
    // them are not included.
    return pwRecord != nullptr ? 2 * (1u + pwRecord[0]) : 0;
}

bool FmtSaveNumberSet(const WORD* pwRecord)
{
    FMTHCODE c{};
    const UINT cb = FmtNumberRecordBytes(pwRecord);
    // The code is sized before anything is copied, so a false answer leaves the record as it was
    // and the caller can still give up.
    if (!FmtHandlerCode(&c) || !FmtHandlerSizeSaved(&c, cb))
        return false;
    for (UINT k = 0; k < cb / 2; ++k)
        FmtPutWord(c.pSaved + 2 * k, pwRecord[k]);
    return true;
}

int FmtNumberDefLoad(WORD wPacket, WORD** ppwRecord)
{
    *ppwRecord = nullptr;
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || wPacket == 0)
        return ActIgnore;
    const int iType = getPrefixType(pArea, wPacket);
    // All three conditions are needed: a known type, not the excluded one, and the own-packet
    // flag.
    if (iType == 0 || iType == kOutlineRetiredType || (getPrefixFlags(pArea, wPacket) & kOutlineOwnPacket) == 0)
        return ActIgnore;
    // The record is the engine's entry of the counter (its level count and values, then its
    // methods and widths), so that the formatter and the counter commands step the same values;
    // the entry is built from the definition when the engine holds none.
    CTRRECORD* pRec = EngFindCounterValues(&g_eng.counters, wPacket);
    // The second lookup is made only after a refresh that answered 0. The pointer handed out leads
    // into the engine's own entry, so writes through it change the live counter.
    if (pRec == nullptr && EngNumberDefRefresh(wPacket, 0) == 0)
        pRec = EngFindCounterValues(&g_eng.counters, wPacket);
    if (pRec == nullptr)
        return ActIgnore;
    *ppwRecord = pRec->awLevels;
    return ActMove;
}

// Works in a fixed order: find the record, keep its old words, set the new values, tell the page,
// and last compare old with new to decide whether the code is worth keeping.
int FmtApplyNumberSetCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < 2)
        return ActMove;
    // The group is the low byte of the code word and the subgroup the high byte, so 0x06D8 is
    // group 0xD8, subgroup 6.
    const BYTE bSub = BYTE(c.wCode >> 8);
    WORD* pwRecord = nullptr;
    const int iAnswer = OutlineRecordOf(c, bSub, &pwRecord);
    if (iAnswer != 0 || pwRecord == nullptr)
        return iAnswer != 0 ? iAnswer : ActMove;
    FMTSTRUCTSTATE& s = g_fmtStruct;
    if (bSub == kSetParagraph) {
        // This copy has to come before the loop below, while the outline numbers are still the old
        // ones.
        std::copy_n(FmtOutlineNumbers(), kFmtOutlineLevels, s.awSavedNumbers);
        s.wPageEventWord |= kOutlinePageEventNumbers;
    }
    // On replay, kinds from 2 on keep the area saved in the first pass, while kinds 0 and 1 save
    // again. The code is read again afterwards because the test for redundancy needs the new saved
    // area in c.
    if (replay == 0 || bSub <= 1) {
        if (!FmtSaveNumberSet(pwRecord) || !FmtHandlerCode(&c))
            return ActMove;
    }
    const UINT n = c.pData[0];
    const UINT iFirst = c.pData[1];
    // The count byte is not enough by itself: with 6 data bytes and a count of 5, only two numbers
    // fit and only two are set.
    for (UINT i = 0; i < n && 2 + 2 * i + 2 <= c.cbData; ++i) {
        WORD w = FmtGetWord(c.pData + 2 + 2 * i);
        if (bSub == kSetLessOneA || bSub == kSetLessOneB)
            --w;
        EngSetNumberLevel(pwRecord, iFirst + i, w);
    }
    // Must follow the loop, because the page record takes its number from the level 0 value just
    // set.
    FmtPageNumberFromCounter(bSub);
    // A code that sets the numbers in force again is redundant.
    if (FmtKeepRedundantCodes() != 0 || bSub == kSetLessOneB || c.cbData != 2 * n + 2)
        return ActMove;
    const UINT cb = FmtNumberRecordBytes(pwRecord);
    if (c.pSaved == nullptr || c.cbSaved < cb)
        return ActMove;
    // The saved words are the state before the code and the record is the state after it. If a
    // record held 3, 1 and the code set level 0 to 3, every word matches and the code is deleted.
    for (UINT k = 0; k < cb / 2; ++k) {
        if (FmtGetWord(c.pSaved + 2 * k) != pwRecord[k])
            return ActMove;
    }
    return ActDelete;
}

namespace {

// The number codes carry their numbering kind in the subgroup and the level in their first data
// byte, as the commands and the counters write them and the note numbering reads them.
int OutlineNumberStep(int replay, bool bIncrement)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < 1)
        return ActMove;
    const BYTE bKind = BYTE(c.wCode >> 8);
    const UINT iLevel = c.pData[0];
    WORD* pwRecord = nullptr;
    const int iAnswer = OutlineRecordOf(c, bKind, &pwRecord);
    if (iAnswer != 0 || pwRecord == nullptr)
        return iAnswer != 0 ? iAnswer : ActMove;
    // A failed save does not stop the step; the number still changes.
    if (replay == 0 || bKind <= 1)
        (void)FmtSaveNumberSet(pwRecord);
    const WORD wValue = FmtNumberAt(iLevel, pwRecord);
    if (bIncrement) {
        // A level past the record's count reads as 0xFFFF and is not stepped, but the increment
        // code stays in the text.
        if (wValue != 0xFFFF)
            EngSetNumberLevel(pwRecord, iLevel, WORD(wValue + 1));
        FmtPageNumberFromCounter(bKind);
        return ActMove;
    }
    // A decrement never goes below 0: a value of 3 becomes 2, while at 0 the code removes itself
    // and the record stays unchanged.
    if (wValue == 0 || wValue == 0xFFFF)
        return ActDelete;
    EngSetNumberLevel(pwRecord, iLevel, WORD(wValue - 1));
    FmtPageNumberFromCounter(bKind);
    return ActMove;
}

constexpr BYTE kPageKindFirst = 2;         // page, secondary page, chapter, volume
constexpr BYTE kPageKindLast = 5;
constexpr WORD kMethodBits = 0x3F;         // a level's method word: the method in the low bits
constexpr BYTE kMethodLineKind = 9;        // the line numbering's method
constexpr BYTE kPageNumberByteLineMethod = 0x80;
constexpr UINT kMethodSaved = 2;           // the method word the code replaced

// The method word of level iLevel in a level array; null past its count.
WORD* MethodWord(WORD* pwRecord, UINT iLevel)
{
    // With a count of 3, the values are words 1 to 3 and the methods words 4 to 6, so level 1 has
    // its method at 1 + 3 + 1 = 5.
    if (pwRecord == nullptr || iLevel >= pwRecord[0])
        return nullptr;
    return pwRecord + 1 + pwRecord[0] + iLevel;
}

} // namespace

int FmtNumberIncCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return OutlineNumberStep(replay, /*bIncrement=*/true);
}

int FmtNumberDecCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    return OutlineNumberStep(replay, /*bIncrement=*/false);
}

int FmtLookupNumberFont(WORD* pwFont)
{
    *pwFont = g_fmtStruct.wNumberFont;
    return *pwFont != 0 ? 0 : 1;
}

void FmtParagraphNumberBack()
{
    // Only a code that started a level was given the numbers' area.
    FMTHCODE c{};
    // The size of the saved area is the only sign that the code advanced a level, so shorter areas
    // must never be read as numbers.
    if (FmtHandlerCode(&c) && c.cbData >= kParaNumberData && c.cbSaved >= kFmtOutlineSavedBytes)
        FmtRetreatOutlineLevel(c.pSaved);
}

// The first pass settles the code's saved area, level and number text; a replay skips all that and
// only advances the level. Each step that may alter the code is followed by a fresh FmtHandlerCode
// before c is used again.
int FmtApplyParagraphNumberCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < kParaNumberData)
        return ActMove;
    // Either the paragraph-number state or the code's own flag can make it start a level. This is
    // decided once, before any rewriting, and used again at the end.
    const bool bStarts = (s.bParaNumber & kParaNumberStarts) != 0 || (c.pData[3] & kParaCodeStarts) != 0;
    if (replay == 0) {
        const DOCSTATE& d = g_eng.doc;
        if (bStarts) {
            if (!FmtHandlerSizeSaved(&c, kFmtOutlineSavedBytes))
                return ActMove;
        } else if (d.wProtect == 0 && (d.bProtectMode & 0x02) == 0 && s.fOutlineLevel == 0) {
            // The rewrite works from a copy because c.pData points at the code itself, whose saved
            // area is being resized. If the rewrite answers 0, the handler leaves here without
            // advancing any level.
            const std::vector<BYTE> data(c.pData, c.pData + c.cbData);
            (void)FmtHandlerSizeSaved(&c, 0);
            if (FmtParaNumberCodeRewrite(data.data(), UINT(data.size())) == 0)
                return ActInterpretNext;
        } else if (!FmtHandlerSizeSaved(&c, 0)) {
            return ActMove;
        }
        if (!FmtHandlerCode(&c))
            return ActMove;
        // When the indent gives another level, data word 0 is cleared as well, since a number
        // built for the old level no longer fits.
        if ((c.pData[3] & kParaCodeLevelFixed) == 0) {
            const BYTE bLevel = FmtIndentLevel();
            if (bLevel != c.pData[2]) {
                c.pData[2] = bLevel;
                FmtPutWord(c.pData, 0);
            }
        }
        WORD wFont = 0;
        BYTE bKind = 0;
        const bool bEditing = (g_eng.bOutlineNumbering & kEngOutlineRecordHeld) != 0;
        if (bEditing)
            FmtPutWord(c.pData, 0);
        // The order matters: the font lookup fills wFont before the hook is given it, and neither
        // runs when the outline record is held.
        if (bEditing ||
            (FmtLookupNumberFont(&wFont) == 0 && EngCallHook(g_engHooks.pfnStylePacketCheck, 0, wFont, &bKind) != 0)) {
            const std::vector<BYTE> data(c.pData, c.pData + c.cbData);
            (void)EngRebuildParagraphNumber(data.data(), UINT(data.size()));
            // The rebuild can replace the code, so its pointers and minimum length are checked
            // again before the level byte is read below.
            if (!FmtHandlerCode(&c) || c.cbData < kParaNumberData)
                return ActMove;
        }
    }
    // The mark is cleared once a code gets this far, so it does not affect the test above for the
    // next paragraph number.
    s.fOutlineLevel = 0;
    if (bStarts)
        FmtAdvanceOutlineLevel(c.cbSaved >= kFmtOutlineSavedBytes ? c.pSaved : nullptr, c.pData[2]);
    return ActMove;
}

int FmtNumberDisplayCode(int replay, BYTE* pFlags, BYTE* pData)
{
    FMTSTATE& f = g_fmt;
    // Without a current page the display slots keep their previous contents. They must be filled
    // before EngApplyNumberDisplay runs at the end.
    if (const DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr) {
        std::copy(std::begin(pPage->numbers), std::end(pPage->numbers), std::begin(f.awDisplayValues));
        std::copy(std::begin(pPage->numberStyles), std::end(pPage->numberStyles), std::begin(f.abDisplayMethods));
    }
    FMTHCODE c{};
    if (FmtHandlerCode(&c)) {
        const BYTE bKind = BYTE(c.wCode >> 8);
        // The range and parity test together select subgroups 4, 6, 8 and 10.
        if ((bKind >= 4 && bKind <= 10 && (bKind & 1) == 0) || bKind == kEngDisplayFixed)
            f.lineExtraBits |= kDxPageNumbers;
    }
    return EngApplyNumberDisplay(replay, pFlags, pData);
}

void FmtNumberDisplayBack()
{
    FMTSTATE& f = g_fmt;
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < 1)
        return;
    WORD* pwRecord = nullptr;
    // The text is best effort: the display count below goes down even when no record is found.
    if (OutlineRecordOf(c, BYTE(c.wCode >> 8), &pwRecord) == 0 && pwRecord != nullptr)
        (void)EngFormatCounterLevel(c.pData[0], pwRecord, f.genText.data(), UINT(f.genText.size()));
    if (f.cNumberDisplays > 0)
        --f.cNumberDisplays;
}

int FmtNumberMethodCode(int replay, BYTE* /*pFlags*/, BYTE* /*pData*/)
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.cbData < 2)
        return ActMove;
    const BYTE bKind = BYTE(c.wCode >> 8);
    WORD* pwRecord = nullptr;
    const int iAnswer = OutlineRecordOf(c, bKind, &pwRecord);
    if (iAnswer != 0 || pwRecord == nullptr)
        return iAnswer != 0 ? iAnswer : ActMove;
    const UINT iLevel = c.pData[0];
    const WORD wMethod = WORD(c.pData[1] & kMethodBits);
    WORD* pwMethod = MethodWord(pwRecord, iLevel);
    // Checked before anything is saved, so a level the record does not have leaves both code and
    // record alone.
    if (pwMethod == nullptr)
        return ActMove;
    // Set ahead of the redundancy test, so a line-numbering code that deletes itself still sets
    // the bit.
    if (bKind == kMethodLineKind)
        g_fmtPg.pageNumberByte |= kPageNumberByteLineMethod;
    if (replay == 0 || bKind <= 1) {
        // Only the low six bits are compared; the rest of the method word is not the code's to
        // change.
        if (replay == 0 && (*pwMethod & kMethodBits) == wMethod && FmtKeepRedundantCodes() == 0)
            return ActDelete;
        if (!FmtHandlerSizeSaved(&c, kMethodSaved))
            return ActMove;
        // The whole word is kept, upper bits included, so the backward step can put it back
        // unmasked.
        FmtPutWord(c.pSaved, *pwMethod);
    }
    *pwMethod = WORD((*pwMethod & ~kMethodBits) | wMethod);
    FmtPageNumberFromCounter(bKind);
    return ActMove;
}

void FmtNumberCodeBack()
{
    FMTHCODE c{};
    if (!FmtHandlerCode(&c) || c.pSaved == nullptr)
        return;
    const BYTE bGroup = BYTE(c.wCode);
    const BYTE bKind = BYTE(c.wCode >> 8);
    WORD* pwRecord = nullptr;
    if (OutlineRecordOf(c, bKind, &pwRecord) != 0 || pwRecord == nullptr)
        return;
    // The group decides how the saved area is read: a method code kept one method word, the others
    // a count followed by values.
    if (bGroup == 0xD9) {
        WORD* pwMethod = c.cbData >= 1 ? MethodWord(pwRecord, c.pData[0]) : nullptr;
        if (pwMethod != nullptr && c.cbSaved >= kMethodSaved)
            *pwMethod = FmtGetWord(c.pSaved);
    } else if (c.cbSaved >= 2) {
        // The saved record: its count and values before the code acted.
        const UINT nSaved = std::min<UINT>(FmtGetWord(c.pSaved), (c.cbSaved - 2) / 2);
        // Limited by the saved count, the size of the area and the record's present count. An area
        // of 8 bytes holds at most (8 - 2) / 2 = 3 values. The record's own count is not
        // rewritten.
        for (UINT k = 0; k < nSaved && k < pwRecord[0]; ++k)
            pwRecord[1 + k] = FmtGetWord(c.pSaved + 2 + 2 * k);
    }
    if ((bKind >= kPageKindFirst && bKind <= kPageKindLast) || bKind == kMethodLineKind)
        g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    FmtPageNumberFromCounter(bKind);
}

void FmtPageNumberFromCounter(BYTE bKind)
{
    if (bKind < kPageKindFirst || bKind > kPageKindLast || g_eng.doc.wContextKind != 0)
        return;
    DSPPAGE* pPage = FmtCurrentPage();
    WORD* pwRecord = nullptr;
    // The count test guarantees a level 0, which is why the MethodWord result is used below
    // without a null check.
    if (pPage == nullptr || EngNumberRecord(bKind, &pwRecord) != 0 || pwRecord == nullptr || pwRecord[0] == 0)
        return;
    const UINT iSlot = bKind - kPageKindFirst;
    pPage->numbers[iSlot] = pwRecord[1];
    pPage->numberStyles[iSlot] = BYTE(*MethodWord(pwRecord, 0) & kMethodBits);
    if (iSlot == 0) {
        // The odd bit is derived again each time: page number 7 sets it and 8 clears it.
        pPage->pageFlags2 = BYTE((pPage->pageFlags2 & ~kDp2OddPage) | ((pPage->numbers[0] & 0x01) != 0 ? kDp2OddPage : 0));
    }
}

void FmtCountersFromPage(const DSPPAGE& page)
{
    if (g_eng.doc.wContextKind != 0)
        return;
    for (BYTE bKind = kPageKindFirst; bKind <= kPageKindLast; ++bKind) {
        WORD* pwRecord = nullptr;
        // A kind without a usable record is skipped and the remaining kinds are still loaded.
        if (EngNumberRecord(bKind, &pwRecord) != 0 || pwRecord == nullptr || pwRecord[0] == 0)
            continue;
        const UINT iSlot = bKind - kPageKindFirst;
        pwRecord[1] = page.numbers[iSlot];
        // Only the method bits come from the page; the upper bits of the record's word survive.
        WORD* pwMethod = MethodWord(pwRecord, 0);
        *pwMethod = WORD((*pwMethod & ~kMethodBits) | (page.numberStyles[iSlot] & kMethodBits));
    }
}
