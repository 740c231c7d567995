// outline.cpp: the outline engine over the codes of the current text: paragraph levels, items and
// families, level changes in place, hiding into packets and showing again, paragraph numbers.
// Every walk here reads the codes raw (no formatting) and counts hidden material itself.
#include "codes/outline.h"

#include "codes/builtincodes.h"
#include "codes/outlinerecord.h"
#include "codes/levelstyles.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/insertion.h"
#include "engine/markers.h"
#include "engine/namedpackets.h"
#include "engine/outlinepackets.h"
#include "engine/pairdelete.h"
#include "engine/pfxcontext.h"
#include "engine/predicates.h"
#include "engine/redrawflags.h"
#include "engine/reformat.h"
#include "engine/settingcodes.h"
#include "engine/stylecheck.h"
#include "engine/stylecreate.h"
#include "engine/outlinenumbers.h"
#include "engine/styleonoff.h"
#include "engine/textstore.h"
#include "engine/varseams.h"
#include "engine/notices.h"
#include "format/breaks/linerecord.h"
#include "format/markgoto.h"
#include "format/outlinelevels.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

STYOUTLINESTATE g_styOutline{};

namespace {

constexpr DWORD kNoLimit = 0xFFFFFFFF;
constexpr BYTE kKindMask = 0x07;
constexpr BYTE kKindContinue6 = 6;
constexpr BYTE kKindContinue7 = 7;
constexpr BYTE kLevelBelow = 16;             // style level bytes below this are levels
constexpr UINT kStyleLevelAt = 2;
constexpr BYTE kNumberLevelFixed = 0x01;
constexpr BYTE kNumbersOnly = 0x04;
constexpr BYTE kTabGroup = 0xE0;
constexpr BYTE kTabSubgroupBits = 0x30;
constexpr WORD kTabCode = 0x01E0;
constexpr WORD kCodeTableStart = 0x2AD4;
constexpr WORD kCodeTableEnd = 0x2BD4;
constexpr WORD kCodeBlockBegin = 0x08D3;
constexpr WORD kCodeBlockEnd = 0x09D3;
constexpr WORD kOutlineStyleBlock = 0x0ADD;
constexpr WORD kCodeStyleClose = 0x09DD;
constexpr UINT kStyleBlockLevelByte = 12;   // byte 12 of a 0x0ADD code: its level
constexpr BYTE kStyleBlockItemBelow = 10;
constexpr BYTE kRefFirst = 1;
constexpr BYTE kCodeGroupStyle = 0xDD;
constexpr BYTE kCodeBracket = 0xF1;
constexpr WORD kCodeEmptyLine = 0x87;       // ends a paragraph as a hard break does
constexpr WORD kStyNoticeNoMemoryHide = 1;   // the hidden text could not be stored or read

bool IsBreak(WORD w)
{
    return w >= kCodeBreakFirst && w < kEngBreakGroup;
}

bool IsStyleLevelCode(WORD w)
{
    return w == 0x00DD || w == 0x04DD || w == kOutlineStyleBlock;
}

// The kind of the outline definition code after the cursor (the low bits of its flags byte, as
// every reader of the code takes it); 0xFF for any other code.
BYTE DefinitionKind()
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || WORD(v.bGroup | (v.bSubgroup << 8)) != kStyOutlineDefCode)
        return 0xFF;
    return BYTE(v.bFlags & kKindMask);
}

bool IsBoundary()
{
    const BYTE k = DefinitionKind();
    return k != 0xFF && k != kKindContinue6 && k != kKindContinue7;
}

// The size of the code after the cursor; 0 at the end.
DWORD CodeSize()
{
    const DWORD dwAt = EngTextCursorOffset();
    const DWORD n = EngTextSkipCode();
    EngTextMoveRawTo(dwAt);
    return n;
}

void DeleteCode()
{
    EngDeleteBytesChunked(CodeSize());
}

// Writes a code after the cursor and moves over it; false when it cannot be written.
bool PutCode(WORD wCode, BYTE bFlags, const BYTE* pData, UINT cbData)
{
    if (EngPutVarCode(wCode, bFlags, pData, cbData) == nullptr)
        return false;
    (void)EngTextSkipCode();
    return true;
}

bool PutHiddenBegin(BYTE bLevel)
{
    const BYTE ab[] = {StyOutlineEncodeLevel(bLevel), bLevel};
    return PutCode(kStyHiddenBegin, kStyHiddenCodeFlags, ab, sizeof ab);
}

// The data of the variable-length code after the cursor, writable in place; null for another
// code or fewer than cbNeed data bytes.
BYTE* CodeData(UINT cbNeed, UINT* pcbData = nullptr)
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || v.cbData < cbNeed)
        return nullptr;
    if (pcbData != nullptr)
        *pcbData = v.cbData;
    return const_cast<BYTE*>(v.pData);
}

// The level of the hidden group begin code after the cursor (decoded) and its raw byte.
bool HiddenLevel(BYTE* pbLevel, BYTE* pbRaw)
{
    const BYTE* p = CodeData(2);
    if (p == nullptr)
        return false;
    *pbLevel = StyOutlineDecodeLevel(p[0]);
    *pbRaw = p[1];
    return true;
}

// The packet id of the hidden text reference after the cursor; 0 when it names none.
WORD RefPacket()
{
    const BYTE* p = CodeData(3);
    return p == nullptr || p[0] != kRefFirst ? 0 : WdsGetU16(p + 1);
}

}  // namespace

// ---- Levels ----------------------------------------------------------------------------------

BYTE StyOutlineEncodeLevel(BYTE bLevel)
{
    if (bLevel == 0xFF || (bLevel & 0x80) != 0)
        return bLevel;
    if ((bLevel & kStyOutlineBody) != 0)
        return BYTE((bLevel & ~kStyOutlineBody) | 0x08);
    return BYTE((bLevel & 0x07) | ((bLevel & 0x08) << 1));
}

BYTE StyOutlineDecodeLevel(BYTE bStored)
{
    if (bStored == 0xFF || (bStored & 0x80) != 0)
        return bStored;
    if ((bStored & 0x08) != 0)
        return BYTE((bStored & ~0x08) | kStyOutlineBody);
    return BYTE((bStored & 0x07) | ((bStored & 0x10) >> 1));
}

namespace {

// Whether a paragraph number (not one kept for undo) follows the code after the cursor in its
// paragraph. An item whose number was taken off (made body text) keeps its level style: without
// the number the style makes no item. The cursor comes back.
bool NumberInParagraph()
{
    const DWORD dwAt = EngTextCursorOffset();
    bool fNumber = false;
    int nKept = 0;
    (void)EngTextSkipCode();
    while (!fNumber && !EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (EngTrackKeptRunAfter(&nKept) || nKept != 0) {
            if (EngTextSkipCode() == 0)
                break;
            continue;
        }
        if (IsBreak(w) || w == kCodeEmptyLine)
            break;
        fNumber = w == kStyParaNumberBegin;
        if (EngTextSkipCode() == 0)
            break;
    }
    EngTextMoveRawTo(dwAt);
    return fNumber;
}

// The style code after the cursor that carries no level byte of its own but lists a level style
// of the current outline (the on code a level style is switched on with, as the typed numbering,
// the outline's number command and Enter's following style write it), in a paragraph that holds
// its number: its style and that style's level (0 to 8). False for any other code. The level
// rides on the style, not on the code: a level byte in the code would advance the outline's
// numbers a second time beside the number the style brings.
bool LevelStyleCode(WORD* pwStyle, int* piLevel)
{
    VARCODEVIEW v{};
    if (!EngVarCodeAtCursor(&v) || !IsStyleLevelCode(WORD(v.bGroup | (v.bSubgroup << 8))) || v.nIds == 0
        || v.cbData <= kStyleLevelAt || v.pData[kStyleLevelAt] != kEngStyleNoLevel)
        return false;
    const WORD wStyle = WORD(v.pIds[0] | (v.pIds[1] << 8));
    if (StyOutlineLevelOfStyle(wStyle, piLevel) != 0 || !NumberInParagraph())
        return false;
    *pwStyle = wStyle;
    return true;
}

}  // namespace

int StyOutlineLevelHere(BYTE* pbLevel)
{
    const WORD w = EngCodePeek();
    const bool bNumber = w == kStyParaNumberBegin && (g_styOutline.bMode & kStyOutlineModeStylesOnly) == 0;
    if (!bNumber && !IsStyleLevelCode(w))
        return 1;
    const BYTE* p = CodeData(kStyleLevelAt + 1);
    if (p == nullptr)
        return 1;
    const BYTE b = p[kStyleLevelAt];
    if (WORD wStyle = 0; !bNumber && b >= kLevelBelow) {
        int iLevel = 0;
        if (!LevelStyleCode(&wStyle, &iLevel))
            return 1;
        *pbLevel = BYTE(std::min<int>(iLevel, kStyOutlineDeepest));
        return 0;
    }
    *pbLevel = std::min<BYTE>(b, kStyOutlineDeepest);
    return 0;
}

bool StyOutlineKindIs(int fAfter, int nMode)
{
    const DWORD dwAt = EngTextCursorOffset();
    if (fAfter == 0 && EngTextStepBackRaw() == 0)
        return false;
    const BYTE k = DefinitionKind();
    EngTextMoveRawTo(dwAt);
    switch (nMode) {
    case 0:
        return k == kKindContinue6;
    case 1:
        return k == kKindContinue7;
    default:
        return k == kKindContinue6 || k == kKindContinue7;
    }
}

int StyOutlineClassifyParagraph(BYTE* pbLevel, BYTE* pbExtra, bool fIgnoreBoundaries)
{
    const DWORD dwStart = EngTextCursorOffset();
    int nAnswer = kStyParaBoundary;
    bool bFirst = true;
    int nDepth = 0;
    int nKept = 0;   // codes deleted and kept for undo (a number taken off) count for nothing
    *pbLevel = kStyOutlineBody;
    *pbExtra = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (EngTrackKeptRunAfter(&nKept) || nKept != 0) {
            (void)EngTextSkipCode();
            continue;
        }
        if (IsBreak(w) && nDepth == 0) {
            nAnswer = kStyParaVisible;
            break;
        }
        if (w == kStyOutlineDefCode) {
            if (!fIgnoreBoundaries && IsBoundary())
                break;
        } else if (w == kStyHiddenBegin && bFirst) {
            BYTE bLevel = 0, bRaw = 0;
            if (HiddenLevel(&bLevel, &bRaw)) {
                *pbLevel = bLevel;
                *pbExtra = bRaw;
                nAnswer = kStyParaHidden;
                break;
            }
        } else if (BYTE bLevel = 0; nDepth == 0 && StyOutlineLevelHere(&bLevel) == 0) {
            *pbLevel = bLevel;
            nAnswer = kStyParaVisible;
            break;
        }
        if (w == kStyHiddenBegin || w == kStyParaNumberBegin)
            ++nDepth;
        else if ((w == kStyHiddenEnd || w == kStyParaNumberEnd) && nDepth > 0)
            --nDepth;
        if (EngIsSkipCode(w) == 0) {
            bFirst = false;
            nAnswer = kStyParaVisible;   // the end of the text now ends body text
        }
        (void)EngTextSkipCode();
    }
    if (nAnswer == kStyParaVisible && *pbLevel == kStyOutlineBody)
        *pbExtra = 0;
    EngTextMoveRawTo(dwStart);
    return nAnswer;
}

// ---- Moving through items --------------------------------------------------------------------

void StyOutlineGotoItemStart()
{
    while (EngTextCursorOffset() > 0) {
        const DWORD dwAt = EngTextCursorOffset();
        (void)EngTextStepBackRaw();
        const WORD w = EngCodePeek();
        if (IsBreak(w) || (w == kStyOutlineDefCode && IsBoundary())) {
            EngTextMoveRawTo(dwAt);
            return;
        }
    }
}

int StyOutlineNextParagraph(bool fSkipOwn, bool fIgnoreBoundaries)
{
    bool bOwn = fSkipOwn;
    int nDepth = 0;
    // Codes deleted and kept for undo (a number or a break taken off) count for nothing: the walk
    // never stops inside them, where the old number would read as an item of its old level.
    int nKept = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (EngTrackKeptRunAfter(&nKept) || nKept != 0) {
            if (EngTextSkipCode() == 0)
                break;
            continue;
        }
        if (w == kStyOutlineDefCode && !fIgnoreBoundaries && IsBoundary())
            return 1;
        if (w == kStyParaNumberBegin && nDepth == 0) {
            if (!bOwn)
                return 0;
            bOwn = false;
        }
        if (w == kStyHiddenBegin)
            ++nDepth;
        else if (w == kStyHiddenEnd && nDepth > 0)
            --nDepth;
        (void)EngTextSkipCode();
        if (IsBreak(w) && nDepth == 0)
            return 0;
    }
    return 1;
}

int StyOutlineFindNextItem(int iMax, DWORD dwLimit)
{
    const bool bLimited = dwLimit != kNoLimit;
    while (!EngTextCursorAtEnd()) {
        if (bLimited && EngTextCursorOffset() >= dwLimit)
            return 1;
        const WORD w = EngCodePeek();
        if (w == kStyOutlineDefCode && IsBoundary())
            return 1;
        if (IsBreak(w) && iMax == kStyOutlineThisParagraph) {
            (void)EngTextSkipCode();
            return 1;
        }
        if (w == kStyHiddenBegin) {
            BYTE bLevel = 0, bRaw = 0;
            if (bLimited && HiddenLevel(&bLevel, &bRaw) && bLevel <= kStyOutlineDeepest
                && (iMax >= kStyOutlineAnyLevel || bLevel <= iMax))
                return 0;
            StyOutlineSkipHiddenGroup();
            continue;
        }
        if (BYTE bLevel = 0; StyOutlineLevelHere(&bLevel) == 0
            && (iMax >= kStyOutlineAnyLevel || iMax == kStyOutlineThisParagraph || bLevel <= iMax))
            return 0;
        (void)EngTextSkipCode();
    }
    return 1;
}

int StyOutlineFindPrevItem(int iMax)
{
    while (EngTextStepBackRaw() != 0) {
        const WORD w = EngCodePeek();
        if (w == kStyOutlineDefCode && IsBoundary()) {
            (void)EngTextSkipCode();
            return 1;
        }
        BYTE bLevel = 0, bRaw = 0;
        bool bHas = StyOutlineLevelHere(&bLevel) == 0;
        if (!bHas && w == kStyHiddenBegin && HiddenLevel(&bLevel, &bRaw) && bLevel <= kStyOutlineDeepest)
            bHas = true;
        if (bHas && (iMax >= kStyOutlineAnyLevel || bLevel <= iMax)) {
            (void)EngTextSkipCode();
            return 0;
        }
    }
    return 1;
}

WORD StyOutlineCheckIn()
{
    const DWORD dwStart = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    const int nHere = StyOutlineFindNextItem(kStyOutlineThisParagraph);
    EngTextMoveRawTo(dwStart);
    if (nHere == 0)
        return 0;
    const int nBack = StyOutlineFindPrevItem(kStyOutlineAnyLevel);
    EngTextMoveRawTo(dwStart);
    return nBack == 0 ? 0 : kStyNoticeNotInOutline;
}

int StyOutlineGotoOutlineStart()
{
    while (EngTextStepBackRaw() != 0) {
        if (EngCodePeek() == kStyOutlineDefCode && IsBoundary()) {
            (void)EngTextSkipCode();
            return 0;
        }
    }
    return 1;
}

int StyOutlineLevelAtCursor()
{
    // Without a document's text (no document open) there is no paragraph to be in an outline:
    // the keys that ask go on as they would outside one.
    if (g_eng.pText == nullptr)
        return 0;
    const DWORD dwStart = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    BYTE bLevel = 0, bExtra = 0;
    const int n = StyOutlineClassifyParagraph(&bLevel, &bExtra, false);
    EngTextMoveRawTo(dwStart);
    if (n == kStyParaBoundary || bLevel > kStyOutlineDeepest)
        return 0;
    return bLevel + 1;
}

// ---- Changing levels -------------------------------------------------------------------------

namespace {

// A paragraph number whose level follows its tabs: one tab code less at the line start for a
// step up, one more for a step down. The cursor ends in front of the number where it now stands.
int ShiftNumberTabs(int iDelta)
{
    const DWORD dwCode = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    const DWORD dwLine = EngTextCursorOffset();
    if (iDelta > 0) {
        if (!PutCode(kTabCode, 0, nullptr, 0)) {
            EngTextMoveRawTo(dwCode);
            return 1;
        }
        EngTextMoveRawTo(dwCode + (EngTextCursorOffset() - dwLine));
        (void)EngMarkDirty(1);
        return 0;
    }
    DWORD cbGone = 0;
    for (int i = 0; i < -iDelta && EngTextCursorOffset() + cbGone < dwCode; ++i) {
        const WORD w = EngCodePeek();
        if ((w & 0xFF) != kTabGroup || ((w >> 8) & kTabSubgroupBits) == 0)
            break;
        const DWORD n = CodeSize();
        DeleteCode();
        cbGone += n;
    }
    EngTextMoveRawTo(dwCode - cbGone);
    if (cbGone == 0)
        return 1;
    (void)EngMarkDirty(1);
    return 0;
}

// From the on code of style wStyle after the cursor, forward through its paragraph: the cursor
// in front of the style's off code there, true; false at the paragraph's end or the end of the
// text (an item still being typed has none yet), the cursor then anywhere.
bool StepToLevelStyleOff(WORD wStyle)
{
    (void)EngTextSkipCode();
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (IsBreak(w))
            return false;
        if (w == kEngStyleOffCode && EngListedIdAfterCursor() == wStyle)
            return true;
        if (EngTextSkipCode() == 0)
            return false;
    }
    return false;
}

// Over the runs of kept (deleted) codes after the cursor: a mark left at a run's closing bracket
// (the insertion point where the old off code stood before the paragraph's break) comes behind
// the run, so that it stands in the present text again, not inside what was deleted.
void PassKeptRunsMovingMarks()
{
    int nKept = 0;
    for (;;) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (!EngBracketAfter(&bKind, &wSerial)) {
            if (nKept == 0 || EngTextSkipCode() == 0)
                return;
            continue;
        }
        const int nBefore = nKept;
        (void)EngTrackKeptRunAfter(&nKept);
        if (nKept < nBefore)
            EngPassBracket();
        else if (EngTextSkipCode() == 0)
            return;
    }
}

// The level style wStyle switched on by the code after the cursor gives way to level iNew's:
// the old on code goes with the codes it brought and its off code with the codes before it (as
// the Delete key takes a style, each code giving back the uses it held and kept for Undo), then
// the new style goes in where the old one stood, its on code with the codes it brings (the
// number of the new level among them) and, where the old one was ended, its off code with its
// off codes. The cursor ends in front of the new on code. 0; 1, nothing changed, when level iNew
// has no style or the style is the same.
int SwapLevelStyle(WORD wStyle, UINT iNew)
{
    const WORD wNew = StyOutlineLevelStyle(iNew);
    if (wNew == 0 || wNew == wStyle)
        return 1;
    const DWORD dwOn = EngTextCursorOffset();
    // The mark stands in front of the old off code: the deletion keeps that code in a run of its
    // own after the mark, and the new off code goes in ahead of the run, not inside it.
    const BYTE hOff = StepToLevelStyleOff(wStyle) ? EngMarkSave() : kEngMarkNone;
    EngTextMoveRawTo(dwOn);
    ++g_eng.cDeleteKeyNesting;
    const bool fGone = EngDeleteStyleWithCodes();
    --g_eng.cDeleteKeyNesting;
    if (!fGone) {
        EngMarkFree(hOff);
        EngTextMoveRawTo(dwOn);
        return 1;
    }
    EngTextMoveRawTo(dwOn);
    StyOutlineApplyStyle(wNew, iNew);
    if (hOff != kEngMarkNone) {
        EngMarkSeekFree(hOff);
        (void)EngStyleOnOff(wNew, kEngStyleOff, kEngStyleNoLevel, 1);
        PassKeptRunsMovingMarks();
    }
    // The paragraph is laid out again from its start to the last code put in: the dirty range
    // starts at that code and reaches back to the paragraph's start.
    (void)EngMarkDirtyHere();
    EngTextMoveRawTo(dwOn);
    (void)EngMarkDirty(1);
    return 0;
}

}  // namespace

int StyOutlineChangeLevelCode(int iDelta)
{
    const WORD w = EngCodePeek();
    if (w == kStyHiddenBegin) {
        BYTE bLevel = 0, bRaw = 0;
        if (!HiddenLevel(&bLevel, &bRaw) || bLevel > kStyOutlineDeepest)
            return 1;
        const int iNew = bLevel + iDelta;
        if (iNew < 0 || iNew > kStyOutlineDeepest)
            return 1;
        CodeData(2)[0] = StyOutlineEncodeLevel(BYTE(iNew));
        (void)EngMarkDirty(1);
        return 0;
    }
    if (w == kStyParaNumberBegin) {
        if ((g_eng.bCurOutlineFlags & kNumbersOnly) == 0)
            return 1;
        BYTE* p = CodeData(kStyParaNumberData);
        if (p == nullptr)
            return 1;
        const int iNew = p[kStyParaNumberLevelAt] + iDelta;
        if (iNew < 0 || iNew > kStyOutlineDeepest)
            return 1;
        if ((p[kStyParaNumberFlagsAt] & kNumberLevelFixed) == 0)
            return ShiftNumberTabs(iDelta);
        p[kStyParaNumberLevelAt] = BYTE(iNew);
        p[0] = 0;
        (void)EngMarkDirty(1);
        return 0;
    }
    if (!IsStyleLevelCode(w))
        return 1;
    WORD wStyle = 0;
    if (int iLevel = 0; LevelStyleCode(&wStyle, &iLevel)) {
        const int iNew = iLevel + iDelta;
        if (iNew < 0 || iNew > kStyOutlineDeepest)
            return 1;
        return SwapLevelStyle(wStyle, UINT(iNew));
    }
    BYTE* p = CodeData(kStyleLevelAt + 1);
    if (p == nullptr || p[kStyleLevelAt] >= kLevelBelow)
        return 1;
    const int iNew = std::min<int>(p[kStyleLevelAt], kStyOutlineDeepest) + iDelta;
    if (iNew < 0 || iNew > kStyOutlineDeepest)
        return 1;
    p[kStyleLevelAt] = BYTE(iNew);
    p[0] = 0;
    (void)EngMarkDirty(1);
    return 0;
}

void StyOutlineRelaidItemChange(const std::function<void()>& fnChange)
{
    // The formatter walks back to the paragraph's start over text not yet changed: the walk
    // back gives back the outline numbers the codes passed had counted, so they count once when
    // it comes forward again. Going back only by moving the cursor left the formatter behind:
    // the first line of a list, where it stood after the change, kept its old layout.
    const BYTE hBack = EngMarkSave();
    const DWORD dwBack = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    const BYTE hItem = EngMarkSave();
    EngTextMoveRawTo(dwBack);
    EngMarkGoto(hItem);
    fnChange();
    EngMarkGoto(hItem);
    EngMarkFree(hItem);
    // Dirty from there, the lines laid out from the line before forgotten (the line the
    // formatter stands in took its start from its record), the lines after the insertion point
    // laid out anew: the later items' numbers follow the new level at once.
    (void)EngMarkDirtyHere();
    (void)EngCallHook(g_engHooks.pfnLineStepBack, 1);
    EngCallHook(g_engHooks.pfnForgetLaidOutLinesFromHere);
    EngMarkGoto(hBack);
    EngMarkFree(hBack);
    EngRelayFollowingLines();
}

bool StyOutlineSetStyledItemLevel(UINT iLevel)
{
    const DWORD dwHere = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    BYTE bLevel = 0;
    const bool fStyled = StyOutlineFindNextItem(kStyOutlineThisParagraph) == 0 && IsStyleLevelCode(EngCodePeek())
                         && StyOutlineLevelHere(&bLevel) == 0;
    EngTextMoveRawTo(dwHere);
    if (!fStyled)
        return false;
    const int iDelta = int(std::min<UINT>(iLevel, kStyOutlineDeepest)) - int(bLevel);
    if (iDelta != 0)
        StyOutlineRelaidItemChange([&] {
            if (StyOutlineFindNextItem(kStyOutlineThisParagraph) == 0)
                (void)StyOutlineChangeLevelCode(iDelta);
        });
    return true;
}

int StyOutlineShiftLevels(int iDelta, DWORD dwEnd)
{
    // The end moves with the tab codes a shift inserts or deletes: a marker keeps it.
    const DWORD dwStart = EngTextCursorOffset();
    EngTextMoveRawTo(dwEnd);
    const BYTE hEnd = EngMarkSaveBefore();
    EngTextMoveRawTo(dwStart);
    int iMin = kStyOutlineAnyLevel;
    auto end = [hEnd] {
        const ENGMARK* p = EngMarkSlot(hEnd);
        return p == nullptr ? EngTextCursorOffset() : EngTextLength() - p->dwDist;
    };
    while (StyOutlineFindNextItem(kStyOutlineAnyLevel, end()) == 0) {
        BYTE bLevel = 0, bRaw = 0;
        if (EngCodePeek() == kStyHiddenBegin)
            (void)HiddenLevel(&bLevel, &bRaw);
        else
            (void)StyOutlineLevelHere(&bLevel);
        iMin = std::min<int>(iMin, bLevel);
        (void)StyOutlineChangeLevelCode(iDelta);
        if (EngCodePeek() == kStyHiddenBegin)
            StyOutlineSkipHiddenGroup();
        else
            (void)StyOutlineNextParagraph(true, false);
    }
    EngMarkSeekFree(hEnd);
    EngTextMoveRawTo(dwStart);
    return iMin == kStyOutlineAnyLevel ? 0 : iMin;
}

bool StyOutlineSelectionItems(DWORD* pdwStart, DWORD* pdwEnd)
{
    if (g_eng.doc.wSelection == 0)
        return false;
    const ENGMARK* pInsert = EngMarkSlot(g_eng.doc.hSavedInsertMark);
    const ENGMARK* pAnchor = EngMarkSlot(g_eng.doc.hSelAnchor);
    if (pInsert == nullptr || pAnchor == nullptr)
        return false;
    const DWORD cbText = EngTextLength();
    const DWORD dwA = pInsert->dwDist <= cbText ? cbText - pInsert->dwDist : 0;
    const DWORD dwB = pAnchor->dwDist <= cbText ? cbText - pAnchor->dwDist : 0;
    const DWORD dwHere = EngTextCursorOffset();
    // The end: the start of the paragraph after the one the selection ends in, unless the
    // selection ends on the empty start of a line after a break.
    EngTextMoveRawTo(std::max(dwA, dwB));
    if (const WORD w = EngCodePeekBack(); !(IsBreak(w) && EngTextCursorOffset() > std::min(dwA, dwB))) {
        StyOutlineGotoItemStart();
        (void)StyOutlineNextParagraph(true, false);
    }
    *pdwEnd = EngTextCursorOffset();
    EngTextMoveRawTo(std::min(dwA, dwB));
    StyOutlineGotoItemStart();
    *pdwStart = EngTextCursorOffset();
    EngTextMoveRawTo(dwHere);
    return *pdwEnd > *pdwStart;
}

WORD StyOutlineFamilyRange(BYTE* pbLevel, DWORD* pdwStart, DWORD* pdwEnd, BYTE* pbEndLevel)
{
    if (g_eng.doc.wSelection != 0)
        return kStyNoticeBusy;
    if (StyOutlineCheckIn() != 0)
        return kStyNoticeNotInOutline;
    StyOutlineGotoItemStart();
    BYTE bLevel = 0, bExtra = 0;
    const int nClass = StyOutlineClassifyParagraph(&bLevel, &bExtra, false);
    if (nClass == kStyParaBoundary || bLevel > kStyOutlineDeepest)
        return kStyNoticeNotInOutline;
    *pbLevel = bLevel;
    *pdwStart = EngTextCursorOffset();
    if (nClass == kStyParaHidden)
        StyOutlineSkipHiddenGroup();
    else
        (void)StyOutlineNextParagraph(true, false);
    *pbEndLevel = 0;
    // Hidden groups count with their stored level: a collapsed peer ends the family too.
    if (StyOutlineFindNextItem(bLevel, kNoLimit - 1) == 0) {
        BYTE bEnd = 0, bRaw = 0;
        if (StyOutlineLevelHere(&bEnd) != 0)
            (void)HiddenLevel(&bEnd, &bRaw);
        *pbEndLevel = bEnd;
        StyOutlineGotoItemStart();
    }
    *pdwEnd = EngTextCursorOffset();
    EngTextMoveRawTo(*pdwStart);
    return 0;
}

// ---- Hiding and showing ----------------------------------------------------------------------

namespace {

// Whether a begin code of this word and flags is kept in the open-code buffer while spanning.
bool IsBufferedCode(WORD w, BYTE bFlags)
{
    if (w < 0x80 || (w & 0xFF) < kEngBreakGroup)
        return false;
    if ((w & 0xFF) == kCodeGroupStyle || (w & 0xFF) == kCodeBracket)
        return false;
    if (w == kCodeBlockBegin || w == kCodeBlockEnd || w == kStyHiddenBegin || w == kStyHiddenEnd)
        return false;
    if (w == kStyOutlineDefCode) {
        const BYTE k = BYTE(bFlags & kKindMask);
        return k == kKindContinue6 || k == kKindContinue7;
    }
    return (bFlags & kKindMask) == kVarKindPairOpen;
}

// Notes the code after the cursor in the open-code buffer: a begin code is copied, an end code
// drops its begin's copy. A buffer that would pass its limit is given up whole.
void NoteOpenCode(WORD w)
{
    STYOUTLINESTATE& s = g_styOutline;
    VARCODEVIEW v{};
    if (s.fOpenCodesLost != 0 || !EngVarCodeAtCursor(&v))
        return;
    const BYTE bKind = BYTE(v.bFlags & kKindMask);
    if (w == kStyOutlineDefCode && (bKind == kKindContinue6 || bKind == kKindContinue7)) {
        // an outline continuation is state the text after the group needs: buffered below
    } else if (bKind == kVarKindPairClose) {
        // Drop the latest buffered begin code whose partner this is.
        size_t at = 0, found = SIZE_MAX;
        while (at < s.openCodes.size()) {
            const UINT cb = EngRawCodeSize(s.openCodes.data() + at, s.openCodes.size() - at);
            if (cb == 0)
                break;
            if (s.openCodes[at] == v.bGroup && s.openCodes[at + 1] + 1 == v.bSubgroup)
                found = at;
            at += cb;
        }
        if (found != SIZE_MAX) {
            // The table's end closes what was opened inside the table too: the buffer drops back
            // to the table's start.
            const size_t cb = w == kCodeTableEnd ? s.openCodes.size() - found
                                                 : EngRawCodeSize(s.openCodes.data() + found, s.openCodes.size() - found);
            s.openCodes.erase(s.openCodes.begin() + ptrdiff_t(found), s.openCodes.begin() + ptrdiff_t(found + cb));
        }
        if (w == kCodeTableEnd)
            s.fTableStart = 0;
        return;
    }
    if (!IsBufferedCode(w, v.bFlags))
        return;
    if (s.openCodes.size() + v.cbTotal > kStyOpenCodesMax) {
        s.openCodes.clear();
        s.fOpenCodesLost = 1;
        return;
    }
    const BYTE* pCode = v.pData - EngVarDataOffset(v.bFlags, v.nIds);
    s.openCodes.insert(s.openCodes.end(), pCode, pCode + v.cbTotal);
    if (w == kCodeTableStart)
        s.fTableStart = 1;
}

// Walks from the cursor over the text a hidden paragraph takes (body text: and the body text
// after it), noting open codes; the cursor ends at the span's end.
void SpanParagraph(bool bBody)
{
    const DWORD dwStart = EngTextCursorOffset();
    int nBlock = 0;
    bool bNumber = false;
    // The serials of the deletion brackets open in the span: the codes kept for undo between a
    // bracket and its partner go whole with it (a break among them ends nothing), so no bracket
    // is parted from its partner by the hidden group.
    std::vector<WORD> brackets;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (BYTE bKind = 0; BYTE(w) == kCodeBracket) {
            WORD wSerial = 0;
            if (EngBracketAfter(&bKind, &wSerial) && bKind == kEngBrOpen) {
                brackets.push_back(wSerial);
            } else if (bKind == kEngBrClose) {
                if (const auto it = std::find(brackets.rbegin(), brackets.rend(), wSerial); it != brackets.rend())
                    brackets.erase(std::next(it).base());
                else if (brackets.empty() && nBlock == 0)
                    return;   // the close of a run open before the paragraph: the span ends at it
            }
            (void)EngTextSkipCode();
            continue;
        }
        if (!brackets.empty()) {
            (void)EngTextSkipCode();
            continue;
        }
        if (w == kStyOutlineDefCode && DefinitionKind() != kKindContinue7)
            return;
        if (nBlock == 0 && (w == kCodeStyleClose || w == kStyHiddenEnd))
            return;
        if (w == kOutlineStyleBlock && bNumber && EngTextCursorOffset() > dwStart) {
            VARCODEVIEW v{};
            if (EngVarCodeAtCursor(&v) && v.cbTotal > kStyleBlockLevelByte) {
                const BYTE* pCode = v.pData - EngVarDataOffset(v.bFlags, v.nIds);
                if (pCode[kStyleBlockLevelByte] < kStyleBlockItemBelow)
                    return;
            }
        }
        if (w == kStyParaNumberBegin)
            bNumber = true;
        if (w == kCodeBlockBegin)
            ++nBlock;
        else if (w == kCodeBlockEnd && nBlock > 0)
            --nBlock;
        if ((w & 0xFF) >= kEngBreakGroup && (w & 0xFF) < 0xF0)
            NoteOpenCode(w);
        (void)EngTextSkipCode();
        if (nBlock == 0 && ((IsBreak(w) && EngIsNotHardBreak(w) == 0) || w == kCodeEmptyLine)) {
            if (!bBody)
                return;
            BYTE bLevel = 0, bExtra = 0;
            if (StyOutlineClassifyParagraph(&bLevel, &bExtra, false) != kStyParaVisible || bLevel != kStyOutlineBody)
                return;
        }
    }
}

int HideParagraph(BYTE bLevel, bool bBody)
{
    PFXAREA* pArea = PfxBoundArea();
    STYOUTLINESTATE& s = g_styOutline;
    s.openCodes.clear();
    s.fTableStart = 0;
    s.fOpenCodesLost = 0;
    const DWORD dwGroup = EngTextCursorOffset();
    if (!PutHiddenBegin(bLevel))
        return 1;
    const DWORD dwSpan = EngTextCursorOffset();
    SpanParagraph(bBody);
    const DWORD cbSpan = EngTextCursorOffset() - dwSpan;
    std::vector<BYTE> text(cbSpan);
    DWORD cbCopied = cbSpan;
    if (cbSpan != 0)
        EngTextCopyBefore(text.data(), dwSpan, &cbCopied);
    DWORD dwPacket = 0;
    if (pArea != nullptr && cbCopied == cbSpan)
        dwPacket = newPrefix(pArea, kStyHiddenPacketType, kStyHiddenPacketFlags, LONG(cbSpan));
    if (dwPacket != 0 && writePrefixData(pArea, dwPacket, 0, text.data(), LONG(cbSpan)) != LONG(cbSpan)) {
        (void)deletePrefix(pArea, dwPacket);
        dwPacket = 0;
    }
    if (dwPacket == 0 || dwPacket > 0xFFFF) {
        // The paragraph stays as it was: the begin code goes again.
        EngTextMoveRawTo(dwGroup);
        DeleteCode();
        s.openCodes.clear();
        (void)EngQueueNoticeCode(kStyNoticeNoMemoryHide);
        return 1;
    }
    EngTextMoveRawTo(dwSpan);
    EngDeleteBytesLong(cbSpan);
    const BYTE abRef[] = {kRefFirst, BYTE(dwPacket), BYTE(dwPacket >> 8)};
    (void)PutCode(kStyHiddenRef, 0, abRef, sizeof abRef);
    if (!s.openCodes.empty()) {
        EngInsertBytes(s.openCodes.data(), DWORD(s.openCodes.size()), 0);
        EngTextMoveForwardLong(LONG(s.openCodes.size()));
    }
    (void)PutCode(kStyHiddenEnd, kStyHiddenCodeFlags, nullptr, 0);
    s.openCodes.clear();
    s.openCodes.shrink_to_fit();
    (void)EngMarkDirty(1);
    return 0;
}

// Brings back the text of the reference after the cursor in its place; the cursor stays in
// front of the text. 0, or the notice when the packet cannot be read (the reference stays).
WORD RestoreReference()
{
    PFXAREA* pArea = PfxBoundArea();
    const WORD wPacket = RefPacket();
    if (pArea == nullptr || wPacket == 0 || getPrefixType(pArea, wPacket) != kStyHiddenPacketType)
        return kStyNoticeNoMemoryHide;
    const LONG cb = getPrefixSize(pArea, wPacket);
    if (cb < 0)
        return kStyNoticeNoMemoryHide;
    std::vector<BYTE> text(size_t(cb) + 1);
    if (cb > 0 && readPrefixData(pArea, wPacket, 0, text.data(), cb) != cb)
        return kStyNoticeNoMemoryHide;
    DeleteCode();
    if (cb > 0)
        EngInsertBytesLong(text.data(), DWORD(cb));
    // A walk kept for undo leaves the packet: Undo brings back the reference that names it.
    if (g_styOutline.cKeepHiddenText == 0)
        (void)deletePrefix(pArea, wPacket);
    return 0;
}

// Walks the hidden group at the cursor and checks that each of its own references names a hidden
// text packet; the cursor ends past the group. 0, or the notice for the first that does not.
WORD CheckGroupReferences()
{
    PFXAREA* pArea = PfxBoundArea();
    int nDepth = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (w == kStyHiddenRef && nDepth == 1) {
            const WORD wPacket = RefPacket();
            if (pArea == nullptr || wPacket == 0 || getPrefixType(pArea, wPacket) != kStyHiddenPacketType
                || getPrefixSize(pArea, wPacket) < 0)
                return kStyNoticeNoMemoryHide;
        }
        (void)EngTextSkipCode();
        if (w == kStyHiddenBegin)
            ++nDepth;
        else if (w == kStyHiddenEnd && --nDepth <= 0)
            return 0;
    }
    return 0;
}

}  // namespace

int StyOutlineHideItem(BYTE bLevel)
{
    return HideParagraph(bLevel, false);
}

int StyOutlineHideBody(BYTE bLevel)
{
    return HideParagraph(bLevel, true);
}

void StyOutlineSkipHiddenGroup()
{
    int nDepth = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        (void)EngTextSkipCode();
        if (w == kStyHiddenBegin)
            ++nDepth;
        else if (w == kStyHiddenEnd && --nDepth <= 0)
            return;
    }
}

namespace {

// Moves the cursor over what the paragraph's classification passes in front of a hidden group's
// begin code (skip codes: an undo step's brackets, a run kept for undo taken whole): true at the
// begin code, false (the cursor anywhere) at anything else.
bool ReachHiddenBegin()
{
    int nKept = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (nKept == 0 && w == kStyHiddenBegin)
            return true;
        if (!EngTrackKeptRunAfter(&nKept) && nKept == 0 && EngIsSkipCode(w) == 0)
            return false;
        if (EngTextSkipCode() == 0)
            return false;
    }
    return false;
}

}  // namespace

WORD StyOutlineUnhideGroup(BYTE bLevel, BYTE bRaw)
{
    // Everything below reads the group from its begin code on: from anywhere else the walks
    // would take the text after the group for the group's own and delete it.
    const DWORD dwAsked = EngTextCursorOffset();
    if (!ReachHiddenBegin()) {
        EngTextMoveRawTo(dwAsked);
        return kStyNoticeNoMemoryHide;
    }
    const DWORD dwGroup = EngTextCursorOffset();
    // Every reference of the group must name readable hidden text, or the group stays as it is.
    if (const WORD w = CheckGroupReferences(); w != 0) {
        EngTextMoveRawTo(dwGroup);
        (void)EngQueueNoticeCode(w);
        return w;
    }
    EngTextMoveRawTo(dwGroup);
    // The buffered state codes inside the group go first.
    (void)EngTextSkipCode();
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (w == kStyHiddenEnd)
            break;
        if (w == kStyHiddenBegin)
            StyOutlineSkipHiddenGroup();
        else if (w == kStyHiddenRef)
            (void)EngTextSkipCode();
        else
            DeleteCode();
    }
    EngTextMoveRawTo(dwGroup);
    const int iDelta = bLevel <= kStyOutlineDeepest && bRaw <= kStyOutlineDeepest ? int(bLevel) - int(bRaw) : 0;
    WORD wNotice = 0;
    int nDepth = 0;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (w == kStyHiddenBegin) {
            DeleteCode();
            ++nDepth;
        } else if (w == kStyHiddenEnd) {
            DeleteCode();
            if (--nDepth <= 0)
                break;
        } else if (w == kStyHiddenRef) {
            if (const WORD n = RestoreReference(); n != 0) {
                wNotice = n;
                (void)EngTextSkipCode();
            }
        } else {
            if (BYTE b = 0; iDelta != 0 && StyOutlineLevelHere(&b) == 0)
                (void)StyOutlineChangeLevelCode(iDelta);
            (void)EngTextSkipCode();
        }
    }
    (void)EngMarkDirty(1);
    EngTextMoveRawTo(std::min(dwGroup, EngTextLength()));
    if (wNotice != 0)
        (void)EngQueueNoticeCode(wNotice);
    return wNotice;
}

void StyOutlineShowHide(int iThreshold, BYTE bFlags, DWORD dwLimit)
{
    const DWORD dwStart = EngTextCursorOffset();
    const BYTE hStart = EngMarkSave();
    BYTE hLimit = kEngMarkNone;
    if ((bFlags & kStyShowLimited) != 0 && dwLimit != kNoLimit) {
        EngTextMoveRawTo(std::min(dwLimit, EngTextLength()));
        hLimit = EngMarkSave();
        EngTextMoveRawTo(dwStart);
    }
    auto pastLimit = [hLimit] { return hLimit != kEngMarkNone && EngMarkCompare(hLimit) != 4; };
    bool bVisible = false;         // a paragraph was left or shown visible
    bool bLastHidden = false;      // the last item passed is hidden
    int iFamily = -1;              // the family level, once its first item is met
    ++g_eng.cNestCounter;
    for (;;) {
        if (pastLimit())
            break;
        BYTE bLevel = 0, bExtra = 0;
        const int nClass = StyOutlineClassifyParagraph(&bLevel, &bExtra, false);
        if (nClass == kStyParaBoundary) {
            // A limited walk goes on into the next outline while the limit lies beyond its
            // definition code.
            if (hLimit != kEngMarkNone && !EngTextCursorAtEnd() && EngCodePeek() == kStyOutlineDefCode) {
                (void)EngTextSkipCode();
                if (!pastLimit())
                    continue;
            }
            break;
        }
        const bool bBody = bLevel == kStyOutlineBody;
        const bool bHideBody = (bLastHidden && (bFlags & kStyShowBodyAfterHidden) != 0)
                               || (!bLastHidden && (bFlags & kStyShowBodyAfterVisible) != 0);
        // The family's next peer ends the walk; a limited walk ends at its limit instead.
        if (!bBody && bLevel <= kStyOutlineDeepest && (bFlags & kStyShowFamily) != 0 && iFamily >= 0
            && bLevel <= iFamily && hLimit == kEngMarkNone)
            break;
        if (nClass == kStyParaHidden) {
            if (bBody && (bFlags & kStyShowKeepBody) == 0 && !bHideBody) {
                if (StyOutlineUnhideGroup(bLevel, bExtra) == 0)
                    continue;
            } else if (!bBody && bLevel < iThreshold && bLevel <= kStyOutlineDeepest) {
                if (StyOutlineUnhideGroup(bLevel, bExtra) == 0)
                    continue;
            }
            if (!bBody)
                bLastHidden = true;
            StyOutlineSkipHiddenGroup();
            continue;
        }
        if (bBody) {
            if ((bFlags & kStyShowKeepBody) == 0 && bHideBody && StyOutlineHideBody(kStyOutlineBody) == 0)
                continue;
            bVisible = true;
            if (StyOutlineNextParagraph(true, false) != 0)
                break;
            continue;
        }
        if (bLevel >= iThreshold && (bFlags & kStyShowOnly) == 0 && StyOutlineHideItem(bLevel) == 0) {
            bLastHidden = true;
            continue;
        }
        if ((bFlags & kStyShowFamily) != 0 && iFamily < 0)
            iFamily = bLevel;
        bVisible = true;
        bLastHidden = false;
        g_styOutline.fItemSeen = 1;
        if (StyOutlineNextParagraph(true, false) != 0)
            break;
    }
    --g_eng.cNestCounter;
    if (hLimit != kEngMarkNone)
        EngMarkFree(hLimit);
    EngMarkSeekFree(hStart);
    // A visible line must remain where the walk began.
    if (!bVisible && !EngTextCursorAtEnd()) {
        EngInsertByte(kCodeHardReturn);
        (void)EngMarkDirty(1);
    }
    // The document is marked for reformatting from where the walk began: the lines laid out there
    // before stand for paragraphs hidden or shown since, and every line after them moved, so the
    // whole view is drawn again (the walk's own marks name only the paragraphs it changed).
    FmtForgetLaidOutLinesFromHere();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    g_eng.bOutlineState &= BYTE(~0x01);
}

namespace {

// The whole text as it stands; the cursor stays.
std::vector<BYTE> WholeText()
{
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(EngTextLength());
    DWORD cb = EngTextLength();
    std::vector<BYTE> text(cb);
    EngTextCopyBefore(text.data(), 0, &cb);
    text.resize(cb);
    EngTextMoveRawTo(dwHere);
    return text;
}

// The offsets at which the codes of text start, from dwFrom to its end (the end included);
// empty when a damaged code is met.
std::vector<DWORD> CodeStarts(const std::vector<BYTE>& text, DWORD dwFrom)
{
    std::vector<DWORD> starts;
    DWORD at = dwFrom;
    while (at < text.size()) {
        starts.push_back(at);
        const UINT cb = EngRawCodeSize(text.data() + at, text.size() - at);
        if (cb == 0)
            return {};
        at += cb;
    }
    starts.push_back(DWORD(text.size()));
    return starts;
}

// What changed between before and after, on code borders: the first code that differs (dwFrom,
// the same in both) and the size of the unchanged end (cbTail, after the last code that
// differs in either). false when nothing changed or a code cannot be read.
bool ChangedCodes(const std::vector<BYTE>& before, const std::vector<BYTE>& after, DWORD* pdwFrom, DWORD* pcbTail)
{
    const size_t cbMin = std::min(before.size(), after.size());
    size_t cbHead = 0;
    while (cbHead < cbMin && before[cbHead] == after[cbHead])
        ++cbHead;
    if (cbHead == before.size() && cbHead == after.size())
        return false;
    // The last code that starts within the common head starts the change: the two texts are
    // read alike up to it.
    const std::vector<DWORD> head = CodeStarts(after, 0);
    if (head.empty())
        return false;
    DWORD dwFrom = 0;
    for (const DWORD at : head) {
        if (at > cbHead || at == after.size())
            break;
        dwFrom = at;
    }
    size_t cbTail = 0;
    while (cbTail < cbMin - dwFrom && before[before.size() - 1 - cbTail] == after[after.size() - 1 - cbTail])
        ++cbTail;
    // The longest unchanged end that starts on a code border in both texts.
    const std::vector<DWORD> startsBefore = CodeStarts(before, dwFrom);
    const std::vector<DWORD> startsAfter = CodeStarts(after, dwFrom);
    if (startsBefore.empty() || startsAfter.empty())
        return false;
    for (const DWORD at : startsAfter) {
        const size_t cbEnd = after.size() - at;
        if (cbEnd > cbTail)
            continue;
        if (!std::binary_search(startsBefore.begin(), startsBefore.end(), DWORD(before.size() - cbEnd)))
            continue;
        *pdwFrom = dwFrom;
        *pcbTail = DWORD(cbEnd);
        return true;
    }
    return false;
}

}  // namespace

void StyOutlineShowHideAsStep(int iThreshold, BYTE bFlags, DWORD dwLimit)
{
    const std::vector<BYTE> before = WholeText();
    ++g_styOutline.cKeepHiddenText;
    StyOutlineShowHide(iThreshold, bFlags, dwLimit);
    --g_styOutline.cKeepHiddenText;
    const std::vector<BYTE> after = WholeText();
    DWORD dwFrom = 0, cbTail = 0;
    if (!ChangedCodes(before, after, &dwFrom, &cbTail))
        return;
    // The running command's step opens at its first edit; without one (undo off, or nothing
    // newer than the step open) nothing is recorded.
    if (g_engHooks.pfnFlushDocumentChanged != nullptr)
        (void)g_engHooks.pfnFlushDocumentChanged();
    DOCSTATE& d = g_eng.doc;
    if (d.wSerial <= d.wOpenSerial || EngUndoStepOf(d.wSerial) == nullptr)
        return;
    const DWORD dwHere = EngTextCursorOffset();
    const DWORD cbOld = DWORD(before.size()) - cbTail - dwFrom;
    const DWORD cbNew = DWORD(after.size()) - cbTail - dwFrom;
    EngTextMoveRawTo(dwFrom);
    // The text as it was, kept for undo: its codes' packets count it as a hidden use, as a
    // deletion kept for undo leaves them.
    EngWriteBracket(kEngBrOpen);
    if (cbOld != 0) {
        const DWORD dwOld = EngTextCursorOffset();
        EngInsertBytesLong(before.data() + dwFrom, cbOld);
        while (EngTextCursorOffset() < dwOld + cbOld) {
            (void)PfxApplyToCodePackets(kPfxOpAddHidden);
            if (EngTextSkipCode() == 0)
                break;
        }
    }
    EngWriteBracket(kEngBrClose);
    // What the walk made of it, the step's own.
    EngWriteBracket(kEngBrMarkOpen);
    EngTextMoveRawTo(EngTextCursorOffset() + cbNew);
    EngWriteBracket(kEngBrMarkClose);
    // The cursor keeps its place in the text: behind the change it moved with it.
    const DWORD cbAdded = cbOld + 4 * kEngBracketSize;
    EngTextMoveRawTo(dwHere <= dwFrom ? dwHere : dwHere >= dwFrom + cbNew ? dwHere + cbAdded : dwFrom);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
}

// ---- Paragraph numbers -----------------------------------------------------------------------

int StyOutlineInsertNumber(UINT iLevel, BYTE bFlags)
{
    const BYTE abData[kStyParaNumberData] = {0, 0, BYTE(std::min<UINT>(iLevel, kStyOutlineDeepest)), bFlags};
    if (!PutCode(kStyParaNumberBegin, kVarKindPairOpen, abData, sizeof abData))
        return 1;
    if (!PutCode(kStyParaNumberEnd, kVarKindPairClose, nullptr, 0))
        return 1;
    (void)EngMarkDirty(1);
    return 0;
}

BOOL StyOutlineNumberingActive()
{
    if (g_eng.wCurOutline != 0 && (g_eng.bCurOutlineFlags & kNumbersOnly) != 0)
        return TRUE;
    return EngFindPrevFlaggedEntry() == 0 ? TRUE : FALSE;
}

WORD StyOutlineLevelStyle(UINT iLevel)
{
    const int i = int(std::min<UINT>(iLevel, kStyOutlineDeepest));
    if (g_eng.wCurOutline == 0 || (g_eng.bCurOutlineFlags & kNumbersOnly) != 0)
        return 0;
    if (const WORD w = EngOutlineLevelStyleId(i); w != 0)
        return w;
    // A level without a style of its own takes its kind's system style, made in the document
    // when it is not there yet; a style that cannot be made leaves the level without one.
    WORD wId = 0;
    if (PfxStyleCreateSystem(StyOutlineLevelSystemStyle(g_eng.bCurOutlineFlags, i), &wId, 0) != 0)
        return 0;
    return wId;
}

namespace {

// Whether the whole codes of codes hold a paragraph number.
bool StyCodesHoldNumber(const std::vector<BYTE>& codes)
{
    size_t at = 0;
    while (at < codes.size()) {
        const UINT cbCode = EngRawCodeSize(codes.data() + at, codes.size() - at);
        if (cbCode == 0)
            return false;
        VARCODEVIEW v{};
        if (cbCode > 1 && EngVarCodeParse(codes.data() + at, cbCode, &v)
            && WORD(v.bGroup | (v.bSubgroup << 8)) == kStyParaNumberBegin)
            return true;
        at += cbCode;
    }
    return false;
}

// The count of codes in codes; 0 when one cannot be read.
size_t StyCodesCount(const std::vector<BYTE>& codes)
{
    size_t cCodes = 0;
    for (size_t at = 0; at < codes.size(); ++cCodes) {
        const UINT cbCode = EngRawCodeSize(codes.data() + at, codes.size() - at);
        if (cbCode == 0)
            return 0;
        at += cbCode;
    }
    return cCodes;
}

// Whether a paragraph number follows the cursor, past the marks of present text (brackets of
// kinds 2 and 3) only: a number kept for undo in a run of deleted text numbers nothing.
bool StyParagraphNumberFollows()
{
    const DWORD dwHere = EngTextCursorOffset();
    BYTE bKind = 0;
    WORD wSerial = 0;
    while (EngBracketAfter(&bKind, &wSerial) && (bKind & kEngBrMarkBit) != 0) {
        if (EngTextSkipCode() == 0)
            break;
    }
    const bool fNumber = EngCodePeek() == kStyParaNumberBegin;
    EngTextMoveRawTo(dwHere);
    return fNumber;
}

// Puts level iLevel's number and its tab at the cursor, which stands right after wStyle's
// codes, when wStyle is the level's system style of the current outline's kind and brings no
// number of its own (a heading, numbered only under an outline). A style the outline names for
// a level brings what it holds. A paragraph numbered already (a number put in before the
// heading came, which the heading's codes now stand in front of) keeps its one number: a
// second would be drawn beside it. Whether the number went in.
bool StyNumberLevelStyle(WORD wStyle, UINT iLevel)
{
    const int i = int(std::min<UINT>(iLevel, kStyOutlineDeepest));
    if (wStyle != EngSystemStyleId(StyOutlineLevelSystemStyle(g_eng.bCurOutlineFlags, i))
        || StyCodesHoldNumber(EngStyleOnCodes(wStyle)) || StyParagraphNumberFollows())
        return false;
    EngInsertStyleCodes(StyLevelNumberCodes(i));
    (void)EngMarkDirty(1);
    return true;
}

}  // namespace

bool StyOutlineNumberLevelStyle(WORD wStyle)
{
    int iLevel = 0;
    if (wStyle == 0 || StyOutlineLevelOfStyle(wStyle, &iLevel) != 0)
        return false;
    return StyNumberLevelStyle(wStyle, UINT(iLevel));
}

bool StyOutlineNumberStyledParagraph()
{
    const DWORD dwStart = EngTextCursorOffset();
    (void)StyStepBackToParagraphStart();
    EngTextMoveRawTo(EngParagraphSettingsEnd(EngTextLength()));
    WORD wStyle = 0;
    if (VARCODEVIEW v{}; EngCodePeek() == kStyStyleOnCode && EngVarCodeAtCursor(&v) && v.nIds > 0)
        wStyle = WORD(v.pIds[0] | (v.pIds[1] << 8));
    int iLevel = 0;
    if (wStyle != 0 && StyOutlineLevelOfStyle(wStyle, &iLevel) == 0) {
        // Past the style's code and the codes it brought: the number follows them.
        (void)EngTextSkipCode();
        const size_t cCodes = StyCodesCount(EngStyleOnCodes(wStyle));
        for (size_t i = 0; i < cCodes; ++i)
            (void)EngTextSkipCode();
        if (StyNumberLevelStyle(wStyle, UINT(iLevel)))
            return true;
    }
    EngTextMoveRawTo(dwStart);
    return false;
}

void StyOutlineApplyStyle(WORD wStyle, UINT iLevel)
{
    if (wStyle == 0)
        return;
    // The paragraph's setting codes stay ahead of the number the style brings: a setting code
    // behind the number would end the number's line in front of itself.
    EngTextMoveRawTo(EngParagraphSettingsEnd(EngTextLength()));
    if (EngStyleOnOff(wStyle, kEngStyleOn, kEngStyleNoLevel, 0) != 0)
        return;
    // The outline numbers a heading in the paragraph; the style alone, without an outline,
    // leaves its paragraph at the margin.
    (void)StyNumberLevelStyle(wStyle, iLevel);
}

DWORD StyParagraphStyleFlags()
{
    int iLevel = 0;
    const WORD wStyle = g_eng.wOpenStyle;
    if (wStyle != 0 && StyOutlineLevelOfStyle(wStyle, &iLevel) == 0)
        return kStyAllowsNumbering | kStyNoNumbering;
    return kStyAllowsNumbering;
}
