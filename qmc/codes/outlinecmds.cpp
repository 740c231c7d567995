// outlinecmds.cpp: the outline commands over the outline engine: moving through items and
// families, showing and hiding, single-item levels, selecting, moving, copying and cutting.
#include "codes/outlinecmds.h"

#include "cmdnumbers.h"
#include "codes/copy.h"
#include "codes/outline.h"
#include "codes/levelstyles.h"
#include "codes/outlinefamily.h"
#include "codes/positionmove.h"
#include "commands/clipboard.h"
#include "commands/clipinsert.h"
#include "commands/clipwrite.h"
#include "commands/autoformat.h"
#include "commands/cmdframe.h"
#include "commands/outlinecmds.h"
#include "commands/selection.h"
#include "docwnd/comments.h"
#include "core/token.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/docselect.h"
#include "engine/reformat.h"
#include "engine/namedpackets.h"
#include "engine/styleonoff.h"
#include "engine/outlinenumbers.h"
#include "engine/outlineselseams.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/interp/outlinecmds.h"
#include "engine/notices.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <initializer_list>

namespace outline_cmds {

constexpr BYTE kRedrawBit = 0x01;            // ENGSTATE::bOutlineState: the outline wants a redraw
constexpr BYTE kIconsShown = 0x02;           // STYOUTLINESTATE::bDisplay: level icons shown
constexpr LONG kIconsOn = 1;
constexpr LONG kContextOn = 4;
constexpr LONG kContextOff = 8;
constexpr UINT kMsgIconsEndPreview = 4071;   // the icons are not drawn in print preview: leave it?
constexpr int kLevelsMax = 9;                // levels of commands are 1 to 9
// Show/hide walk flags of the commands.
constexpr BYTE kShowAllBodyHidden = kStyShowBodyAfterHidden | kStyShowBodyAfterVisible;   // 6
constexpr BYTE kShowBodyUnderHidden = kStyShowBodyAfterHidden;                            // 2
constexpr BYTE kBodyShowVisible = kStyShowOnly | kStyShowBodyAfterHidden;                 // 0x0A
constexpr BYTE kBodyShowAll = kStyShowOnly;                                               // 0x08
constexpr BYTE kBodyHideAll = kStyShowOnly | kShowAllBodyHidden;                          // 0x0E
constexpr BYTE kRightShowChildren = kStyShowFamily | kStyShowOnly | kStyShowKeepBody;     // 0x19

bool IsBreakCode(WORD w)
{
    return w >= kCodeBreakFirst && w < kEngBreakGroup;
}

void QueueNotice(WORD w)
{
    if (w != 0)
        (void)EngQueueNoticeCode(w);
}

// Every handler leaves the outline-redraw bit clear; the executor redraws what was marked.
struct CRedrawBitClear {
    ~CRedrawBitClear() { g_eng.bOutlineState &= BYTE(~kRedrawBit); }
};

LONG IntParam(CQMToken* pToken, UINT i, LONG lDefault)
{
    return pToken != nullptr && pToken->HasParam(i) ? pToken->ParamValue(i) : lDefault;
}

// Builds a token with integer parameters and runs a handler of this family with it.
int Run(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> values = {})
{
    CQMToken tok(wNumber);
    if (values.size() != 0 && tok.SetParamCount(UINT(values.size())) == 0)
        return 0;
    UINT i = 0;
    for (LONG l : values)
        (void)tok.SetParamInteger(i++, l);
    return pfn(&tok);
}

// The 0-based level of the paragraph at the cursor: 0-8, kStyOutlineBody for body text; the
// cursor comes back.
BYTE ParagraphLevel()
{
    const DWORD dwAt = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    BYTE bLevel = kStyOutlineBody, bExtra = 0;
    (void)StyOutlineClassifyParagraph(&bLevel, &bExtra, false);
    EngTextMoveRawTo(dwAt);
    return bLevel;
}

// The 0-based level of the nearest item before the paragraph at the cursor; 0 when none.
BYTE PreviousItemLevel()
{
    const DWORD dwAt = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    BYTE bLevel = 0;
    if (StyOutlineFindPrevItem(kStyOutlineAnyLevel) == 0) {
        StyOutlineGotoItemStart();
        BYTE bExtra = 0;
        (void)StyOutlineClassifyParagraph(&bLevel, &bExtra, false);
        if (bLevel > kStyOutlineDeepest)
            bLevel = 0;
    }
    EngTextMoveRawTo(dwAt);
    return bLevel;
}

// Selects the text [dwStart, dwEnd) with the cursor at its end. The refreshes of turning the
// selection on and of the cursor place the cursor after the codes that start a paragraph, where
// an item's level code stands: the anchor and the insertion marker are put back on the range's
// own ends, so that an item's codes go with it.
void SelectRange(DWORD dwStart, DWORD dwEnd)
{
    EngTextMoveRawTo(dwStart);
    (void)EdtSelectOn(/*nCommand=*/3, kSelChar, /*lExtent=*/0, kSelOptExtent);
    EngTextMoveRawTo(dwStart);
    EngMarkUpdate(g_eng.doc.hSelAnchor);
    EngTextMoveRawTo(dwEnd);
    EdtRefreshCursor();
    EngTextMoveRawTo(dwEnd);
    EngMarkUpdate(g_eng.doc.hSavedInsertMark);
}

// The item at the cursor: from its start to the start of the next paragraph (a hidden group with
// what it holds). False at a boundary (no item here).
bool ItemRange(DWORD* pdwStart, DWORD* pdwEnd)
{
    StyOutlineGotoItemStart();
    BYTE bLevel = 0, bExtra = 0;
    const int nClass = StyOutlineClassifyParagraph(&bLevel, &bExtra, false);
    if (nClass == kStyParaBoundary)
        return false;
    *pdwStart = EngTextCursorOffset();
    if (nClass == kStyParaHidden)
        StyOutlineSkipHiddenGroup();
    else
        (void)StyOutlineNextParagraph(true, false);
    *pdwEnd = EngTextCursorOffset();
    return *pdwEnd > *pdwStart;
}

// Selects the family at the cursor; false (notice queued) when it cannot be.
bool SelectFamily()
{
    BYTE bLevel = 0, bEndLevel = 0;
    DWORD dwStart = 0, dwEnd = 0;
    const WORD w = StyOutlineFamilyRange(&bLevel, &dwStart, &dwEnd, &bEndLevel);
    if (w != 0) {
        QueueNotice(w);
        return false;
    }
    SelectRange(dwStart, dwEnd);
    return true;
}

bool SelectItem()
{
    if (g_eng.doc.wSelection != 0) {
        QueueNotice(kStyNoticeBusy);
        return false;
    }
    DWORD dwStart = 0, dwEnd = 0;
    if (!ItemRange(&dwStart, &dwEnd))
        return false;
    SelectRange(dwStart, dwEnd);
    return true;
}

void CopySelection()
{
    CQMToken tok(kCmdCopy);
    (void)Copy(&tok);
}

// The undo kind of the text the outline commands take out (as a cut).
constexpr WORD kOutlineCutKind = 48;

// Deletes the selection (through the editing layer, so that the step can be undone) and ends it.
void DeleteSelectedRange()
{
    EdtCutSelection(kOutlineCutKind);
    CQMToken end(0);
    CmdEndCommand(&end);
}

// The selected item or family goes to the clipboard (Copy) and out of the text; a clip that could
// not be written keeps it.
void CutSelection()
{
    const BYTE bOldKind = g_edtClip.bKind;
    g_edtClip.bKind = 0;
    CQMToken copy(kCmdCopy);
    (void)Copy(&copy);
    if (g_edtClip.bKind == 0) {
        g_edtClip.bKind = bOldKind;
        CQMToken end(0);
        CmdEndCommand(&end);
        return;
    }
    DeleteSelectedRange();
}

// Searches back from the start of the paragraph for an item of level iMax or higher (any with
// 9); the cursor stays where it was when there is none.
void FamilyBack(int iMax)
{
    const DWORD dwAt = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    if (StyOutlineFindPrevItem(iMax) != 0)
        EngTextMoveRawTo(dwAt);
}

void FamilyForward(bool fAnyLevel)
{
    if (const WORD w = StyOutlineCheckIn(); w != 0) {
        QueueNotice(w);
        return;
    }
    const DWORD dwAt = EngTextCursorOffset();
    const BYTE bLevel = ParagraphLevel();
    const int iMax = fAnyLevel || bLevel > kStyOutlineDeepest ? kStyOutlineAnyLevel : bLevel;
    StyOutlineGotoItemStart();
    (void)StyOutlineNextParagraph(true, false);
    if (StyOutlineFindNextItem(iMax) != 0)
        EngTextMoveRawTo(dwAt);
}

// Runs the show/hide walk from the start of the outline; the cursor comes back.
void WalkFromOutlineStart(int iThreshold, BYTE bFlags)
{
    const BYTE hBack = EngMarkSave();
    (void)StyOutlineGotoOutlineStart();
    StyOutlineShowHide(iThreshold, bFlags);
    EngMarkSeekFree(hBack);
}

// Changes the level of the item whose paragraph starts at the cursor by iDelta.
void ShiftItemHere(int iDelta)
{
    if (StyOutlineFindNextItem(kStyOutlineThisParagraph) == 0)
        (void)StyOutlineChangeLevelCode(iDelta);
}

void ParagraphShift(int iDelta)
{
    if (g_eng.doc.wSelection != 0) {
        // Every item of the selection, widened to whole items.
        DWORD dwStart = 0, dwEnd = 0;
        if (!StyOutlineSelectionItems(&dwStart, &dwEnd))
            return;
        const BYTE hBack = EngMarkSave();
        EngTextMoveRawTo(dwStart);
        (void)StyOutlineShiftLevels(iDelta, dwEnd);
        EngMarkSeekFree(hBack);
        return;
    }
    const BYTE bLevel = ParagraphLevel();
    if (bLevel <= kStyOutlineDeepest) {
        StyOutlineRelaidItemChange([&] { ShiftItemHere(iDelta); });
        return;
    }
    // Body text gets a number: at the level of the item before it, or one deeper.
    const int nLevel = std::min(PreviousItemLevel() + (iDelta < 0 ? 1 : 2), kLevelsMax);
    (void)Run(OutlineParagraphNumber, kCmdOutlineParagraphNumber, {nLevel});
}


void EndSelection()
{
    CQMToken end(0);
    CmdEndCommand(&end);
}

// Writes the selection into a clip file of its own and deletes it; the selection ends. Null, with
// the text as it was, when the clip cannot be had or written.
WFILE* CutSelectionToClip(BYTE* pbKind)
{
    WFILE* pClip = nullptr;
    if (EdtOpenClipFile(&pClip) != 0) {
        EndSelection();
        return nullptr;
    }
    if (EdtWriteSelectionToFile(pClip, nullptr, kClipOptHeader) != 0) {
        (void)wclose(pClip);
        EndSelection();
        return nullptr;
    }
    *pbKind = EdtClipKindFor(g_eng.doc.wSelection);
    DeleteSelectedRange();
    return pClip;
}

// Inserts the clip at the cursor and closes it: with fSelect the inserted text ends selected,
// else the cursor goes back to where the insert began.
void InsertClip(WFILE* pClip, BYTE bKind, bool fSelect)
{
    const DWORD dwAt = EngTextCursorOffset();
    (void)EdtInsertFile(pClip, bKind | (fSelect ? kClipInsertSelect : 0), /*nFilter=*/0, /*dwLoadFlags=*/0);
    (void)wclose(pClip);
    if (!fSelect)
        EngTextMoveRawTo(dwAt);
}

// Ends the line at the cursor with a hard return when something stands on it before the cursor.
void EndLineWithContent()
{
    const WORD w = EngCodePeekBack();
    if (w != 0 && !IsBreakCode(w)) {
        EngInsertByte(kCodeHardReturn);
        (void)EngTextSkipCode();
    }
}

// Moves the selected range [dwStart, dwEnd) to dwTarget (outside it) through a clip file; the
// cursor ends where the range went in, or it stays selected there with fSelect.
void MoveRangeTo(DWORD dwStart, DWORD dwEnd, DWORD dwTarget, bool fSelect)
{
    // A marker keeps the target's place while the range goes (the deletion may keep the text
    // hidden in the undo step).
    EngTextMoveRawTo(dwTarget);
    const BYTE hTarget = EngMarkSave();
    SelectRange(dwStart, dwEnd);
    BYTE bKind = 0;
    WFILE* pClip = CutSelectionToClip(&bKind);
    if (pClip == nullptr) {
        EngMarkFree(hTarget);
        return;
    }
    EngMarkSeekFree(hTarget);
    InsertClip(pClip, bKind, fSelect);
}

// The place a range moved down goes to when it stands after the paragraph at the cursor's item:
// the next item of level iMax or higher after it, or the end of the outline (a last line with
// content ended by a hard return first).
DWORD PlaceAfterNextItem(int iMax)
{
    StyOutlineGotoItemStart();
    (void)StyOutlineNextParagraph(true, false);
    if (StyOutlineFindNextItem(iMax) == 0) {
        StyOutlineGotoItemStart();
        return EngTextCursorOffset();
    }
    EndLineWithContent();
    return EngTextCursorOffset();
}

void FamilyDrag(bool fDown)
{
    const BYTE hBack = EngMarkSave();
    BYTE bLevel = 0, bEndLevel = 0;
    DWORD dwStart = 0, dwEnd = 0;
    if (const WORD w = StyOutlineFamilyRange(&bLevel, &dwStart, &dwEnd, &bEndLevel); w != 0) {
        QueueNotice(w);
        EngMarkSeekFree(hBack);
        return;
    }
    // Where the family goes, found before it is taken out; with no such place it stays.
    DWORD dwTarget = 0;
    bool fFound = false;
    if (!fDown) {
        fFound = StyOutlineFindPrevItem(bLevel) == 0;
        if (fFound) {
            StyOutlineGotoItemStart();
            dwTarget = EngTextCursorOffset();
        }
    } else {
        EngTextMoveRawTo(dwEnd);
        fFound = StyOutlineFindNextItem(bLevel) == 0;
        if (fFound)
            dwTarget = PlaceAfterNextItem(bLevel);
    }
    if (!fFound) {
        EngMarkSeekFree(hBack);
        return;
    }
    EngMarkFree(hBack);
    MoveRangeTo(dwStart, dwEnd, dwTarget, false);
}

void ParagraphDrag(bool fDown)
{
    const bool fSelected = g_eng.doc.wSelection != 0;
    if (fSelected)
        EndSelection();
    DWORD dwStart = 0, dwEnd = 0;
    if (!ItemRange(&dwStart, &dwEnd))
        return;
    // Up: the paragraph before the item (OutlineUp's place); down: past the paragraph after it.
    DWORD dwTarget = 0;
    if (fDown) {
        EngTextMoveRawTo(dwEnd);
        if (EngTextCursorAtEnd())
            return;
        (void)StyOutlineDownStep();
        EndLineWithContent();
    } else {
        EngTextMoveRawTo(dwStart);
        CQMToken up(kCmdOutlineUp);
        (void)OutlineUp(&up);
        if (EngTextCursorOffset() >= dwStart)
            return;
    }
    dwTarget = EngTextCursorOffset();
    MoveRangeTo(dwStart, dwEnd, dwTarget, fSelected);
}

// Deletes the paragraph number of the paragraph at the cursor: its begin code, its text and its
// end code.
void DeleteParagraphNumber()
{
    // Back to the item's start with the formatter, which takes back what passing the number
    // counted (the item in the outline's numbers): once it is gone, a marker typed in the
    // paragraph reads the numbers of the items before this one.
    const DWORD dwHere = EngTextCursorOffset();
    StyOutlineGotoItemStart();
    const DWORD dwItem = EngTextCursorOffset();
    EngTextMoveRawTo(dwHere);
    while (EngTextCursorOffset() > dwItem && FmtCodeRetreat() != 0) {
    }
    EngTextMoveRawTo(dwItem);
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (IsBreakCode(w))
            return;
        if (w == kStyParaNumberBegin)
            break;
        (void)EngTextSkipCode();
    }
    if (EngCodePeek() != kStyParaNumberBegin)
        return;
    // The number's extent: to just after its end code (or the paragraph's end when it has none).
    const DWORD dwBegin = EngTextCursorOffset();
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (IsBreakCode(w))
            break;
        (void)EngTextSkipCode();
        if (w == kStyParaNumberEnd)
            break;
    }
    const DWORD dwEnd = EngTextCursorOffset();
    EngTextMoveRawTo(dwBegin);
    EngDeleteBytesChunked(dwEnd - dwBegin);
    (void)EngMarkDirty(1);
}

// The drag between its start and its drop: whether one runs, and the document dragged from.
bool g_fDragging = false;
DOCSTATE* g_hDragSource = nullptr;

constexpr LONG kDropCancelled = 2;
constexpr UINT kDropPointCells = 2;          // the drop point's cells start at the third
constexpr WORD kCodeStyleOn = 0x04DD;
constexpr WORD kCodeStyleEnd = 0x09DD;

// Moves the drop point at the cursor out of the codes that start a paragraph's style: scanning
// back, a style end leaves it; a style start moves it before that code; a continued outline's
// definition moves it after the style end further back (unchanged without one).
void AdjustDropPoint()
{
    const DWORD dwDrop = EngTextCursorOffset();
    while (EngTextStepBackRaw() != 0) {
        const WORD w = EngCodePeek();
        if (w == kCodeStyleEnd)
            break;
        if (w == kCodeStyleOn)
            return;
        if (w != kStyOutlineDefCode)
            continue;
        if (!StyOutlineKindIs(/*fAfter=*/1, /*nMode=*/2))
            break;
        while (EngTextStepBackRaw() != 0) {
            if (EngCodePeek() == kCodeStyleEnd) {
                (void)EngTextSkipCode();
                return;
            }
        }
        break;
    }
    EngTextMoveRawTo(dwDrop);
}

// Places the cursor at the drop point the token names from its third cell on.
bool GoToDropPoint(const CQMToken& drop)
{
    if (drop.m_cParams < kDropPointCells + 2)
        return false;
    CQMToken move(kCmdPositionMove);
    const UINT cCells = drop.m_cParams - kDropPointCells;
    if (move.SetParamCount(cCells) == 0)
        return false;
    for (UINT i = 0; i < cCells; ++i)
        (void)move.SetParamInteger(i, drop.ParamValue(kDropPointCells + i));
    return PositionMove(&move) == 0;
}

// Steps over skip codes and hidden group begin codes at the cursor.
void SkipToInsertPoint()
{
    for (WORD w = EngCodePeek(); w != 0 && (EngIsSkipCode(w) != 0 || w == kStyHiddenBegin); w = EngCodePeek())
        (void)EngTextSkipCode();
}

void DropFamily(CQMToken* pToken)
{
    DOCSTATE* const hSource = g_hDragSource;
    DOCSTATE* const hDrop = g_eng.hDocCurrent;
    const bool fOther = hSource != hDrop;
    if (fOther && EngSelectDocument(hSource) == nullptr)
        return;
    if (g_eng.doc.wSelection == 0)
        return;
    // The family stays marked while the cursor finds the drop point.
    const BYTE hStart = EngMarkCopy(EdtGetSelectionStartMark());
    const BYTE hEnd = EngMarkCopy(EdtGetSelectionEndMark());
    BYTE hDropMark = 0;
    if (!fOther) {
        EndSelection();
        if (!GoToDropPoint(*pToken)) {
            EngMarkFree(hStart);
            EngMarkFree(hEnd);
            return;
        }
        AdjustDropPoint();
        hDropMark = EngMarkSave();
        EngMarkSeek(hStart);
        (void)EdtSelectOn(/*nCommand=*/3, kSelChar, /*lExtent=*/0, kSelOptExtent);
        EngMarkSeek(hEnd);
        EdtRefreshCursor();
    }
    EngMarkFree(hStart);
    EngMarkFree(hEnd);
    BYTE bKind = 0;
    WFILE* pClip = CutSelectionToClip(&bKind);
    if (fOther) {
        if (EngSelectDocument(hDrop) == nullptr) {
            if (pClip != nullptr)
                (void)wclose(pClip);
            return;
        }
        if (pClip != nullptr && !GoToDropPoint(*pToken)) {
            (void)wclose(pClip);
            return;
        }
    } else {
        EngMarkSeekFree(hDropMark);
    }
    if (pClip == nullptr)
        return;
    SkipToInsertPoint();
    const DWORD dwInsert = EngTextCursorOffset();
    (void)EdtInsertFile(pClip, bKind, /*nFilter=*/0, /*dwLoadFlags=*/0);
    (void)wclose(pClip);
    // After the inserted family's last break the cursor goes up to stand at the family.
    const DWORD dwAfter = EngTextCursorOffset();
    bool fBreak = false;
    for (EngTextMoveRawTo(dwInsert); EngTextCursorOffset() < dwAfter && !EngTextCursorAtEnd(); (void)EngTextSkipCode())
        fBreak = fBreak || IsBreakCode(EngCodePeek());
    EngTextMoveRawTo(dwAfter);
    if (fBreak) {
        CQMToken up(kCmdOutlineUp);
        (void)OutlineUp(&up);
    }
}

constexpr UINT kOutlineDefault = 45;         // the system definition OutlineEnd falls back on
constexpr UINT kOutlineDefaultWeb = 51;      // ... in a web document
constexpr BYTE kDefinitionStarts = 1;        // EngInsertOutlineDefinition: a definition of kind 0
constexpr BYTE kDefinitionContinues = 0;     // ... of kind 7, over a selection

// The outline definition a Style parameter names (a number names a system definition by its
// packed name; a missing system definition is made); 0 after queuing 0x5002.
WORD DefinitionNamed(CQMToken* pToken)
{
    WCHAR16 wz[kPfxNameBuffer] = {};
    if (pToken != nullptr && pToken->HasParam(0) && !pToken->ParamIsString(0)) {
        PfxPackedName(UINT(pToken->ParamValue(0)), wz);
    } else if (pToken != nullptr && pToken->HasParam(0)) {
        EngParamName(*pToken, 0, wz, UINT(kPfxNameBuffer));
    }
    WORD wId = 0;
    BYTE bKind = 0;
    if (wz[0] == 0 || PfxFontGetOrAdd(wz, &wId, &bKind) != 0 || wId == 0) {
        QueueNotice(WORD(kPfxErrNoStyle));
        return 0;
    }
    return wId;
}

void SetNumberOne()
{
    CQMToken tok(kCmdOutlineSetParagraphNumber);
    if (tok.SetParamCount(1) != 0 && tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"1")) != 0)
        (void)OutlineSetParagraphNumber(&tok);
}

constexpr LONG kBulletDeleteTabs = 1;        // mode of the bullet conversion: tabs before the text go
constexpr BYTE kTabGroup = 0xE0;
constexpr BYTE kTabSubgroupBits = 0x30;

bool IsTabCode(WORD w)
{
    const BYTE bSub = BYTE(w >> 8);
    return BYTE(w) == kTabGroup && (bSub == 0 || (bSub & kTabSubgroupBits) != 0);
}

// Turns the body-text paragraph at the cursor (its start) into an item: its level is the count
// of tabs before its first word character (at most level 9), whose level style goes on at the
// paragraph's start; with fDeleteTabs those tabs go. A paragraph with no word character before
// its end stays as it is.
void ConvertBulletParagraph(bool fDeleteTabs)
{
    const DWORD dwStart = EngTextCursorOffset();
    int cTabs = 0;
    bool fWord = false;
    while (!EngTextCursorAtEnd()) {
        const WORD w = EngCodePeek();
        if (IsBreakCode(w))
            break;
        if (EngCodeIsWordChar(w, kEngWordCodeOnly) != 0 && EngCodeAllowedHere(BYTE(w), BYTE(w >> 8)) == 0) {
            fWord = true;
            break;
        }
        if (IsTabCode(w)) {
            ++cTabs;
            if (fDeleteTabs) {
                (void)EngDeleteCode();
                continue;
            }
        }
        (void)EngTextSkipCode();
    }
    EngTextMoveRawTo(dwStart);
    if (!fWord)
        return;
    const UINT iLevel = UINT(std::min(cTabs, int(kStyOutlineDeepest)));
    StyOutlineApplyStyle(StyOutlineLevelStyle(iLevel), iLevel);
    EngTextMoveRawTo(dwStart);
}

}  // namespace outline_cmds

using namespace outline_cmds;

BYTE g_bBodyShown = 1;

bool StyOutlineDownStep()
{
    const DWORD dwAt = EngTextCursorOffset();
    if (StyOutlineNextParagraph(true, false) == 0)
        return false;
    // No next paragraph: whether a definition code stands between the paragraph's start and here.
    const DWORD dwHere = EngTextCursorOffset();
    EngTextMoveRawTo(dwAt);
    // Back to the line's start: just after the break before it, or the top.
    while (EngTextCursorOffset() > 0 && !IsBreakCode(EngCodePeekBack()))
        if (EngTextStepBackRaw() == 0)
            break;
    bool fDefinition = false;
    while (EngTextCursorOffset() < dwHere && !EngTextCursorAtEnd()) {
        if (EngCodePeek() == kStyOutlineDefCode)
            fDefinition = true;
        (void)EngTextSkipCode();
    }
    EngTextMoveRawTo(dwHere);
    return fDefinition;
}

int OutlineUp(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    while (EngTextStepBackRaw() != 0) {
        const WORD w = EngCodePeek();
        if (IsBreakCode(w)) {
            StyOutlineGotoItemStart();
            return 0;
        }
        if (w == kStyOutlineDefCode) {
            // The first item of an outline is as far up as it goes: a boundary is stepped over
            // again; a definition that continues an outline belongs to its paragraph.
            if (StyOutlineKindIs(/*fAfter=*/1, /*nMode=*/2))
                StyOutlineGotoItemStart();
            else
                (void)EngTextSkipCode();
            return 0;
        }
    }
    return 0;
}

int OutlineDown(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    (void)StyOutlineDownStep();
    return 0;
}

int OutlineRight(CQMToken* pToken)
{
    CRedrawBitClear clear;
    if (StyOutlineCheckIn() != 0)
        return OutlineDown(pToken);
    const BYTE bLevel = ParagraphLevel();
    if (bLevel <= kStyOutlineDeepest) {
        const BYTE hBack = EngMarkSave();
        StyOutlineGotoItemStart();
        StyOutlineShowHide(bLevel + 2, kRightShowChildren);
        EngMarkSeekFree(hBack);
    }
    FamilyForward(true);
    return 0;
}

int OutlineFamilyUp(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    const BYTE bLevel = ParagraphLevel();
    FamilyBack(bLevel > kStyOutlineDeepest ? kStyOutlineAnyLevel : bLevel);
    return 0;
}

int OutlineFamilyLeft(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    FamilyBack(kStyOutlineAnyLevel);
    return 0;
}

int OutlineFamilyDown(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    FamilyForward(false);
    return 0;
}

int OutlineFamilyRight(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    FamilyForward(true);
    return 0;
}

int OutlineShow(CQMToken* pToken)
{
    CRedrawBitClear clear;
    const LONG lLevel = IntParam(pToken, 0, kLevelsMax);
    if (lLevel > kLevelsMax) {
        QueueNotice(kStyNoticeLevel);
        return 0;
    }
    const bool bState = IntParam(pToken, 1, 0) != 0;
    WalkFromOutlineStart(int(std::max<LONG>(lLevel, 0)), bState ? kShowBodyUnderHidden : kShowAllBodyHidden);
    return 0;
}

int OutlineBodyText(CQMToken* pToken)
{
    CRedrawBitClear clear;
    const bool bState = IntParam(pToken, 0, 0) != 0;
    g_styOutline.fItemSeen = 0;
    if (!bState) {
        WalkFromOutlineStart(0, kBodyHideAll);
    } else {
        WalkFromOutlineStart(0, kBodyShowVisible);
        if (g_styOutline.fItemSeen == 0)
            WalkFromOutlineStart(0, kBodyShowAll);
    }
    // The outline bar's body-text button follows.
    EngAfterCommandCodes();
    return 0;
}

int OutlineHideShowingBodyText(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    WalkFromOutlineStart(0, 0);
    return 0;
}

int OutlineParagraphPromote(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    ParagraphShift(-1);
    return 0;
}

int OutlineParagraphDemote(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    ParagraphShift(+1);
    return 0;
}

int OutlineParagraphSelect(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    (void)SelectItem();
    return 0;
}

int OutlineFamilySelect(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    (void)SelectFamily();
    return 0;
}

int OutlineFamilyMove(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    if (SelectFamily())
        CutSelection();
    return 0;
}

int OutlineFamilyCopy(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    if (SelectFamily())
        CopySelection();
    return 0;
}

int OutlineFamilyCut(CQMToken* pToken)
{
    return OutlineFamilyMove(pToken);
}

int OutlineParagraphMove(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    if (SelectItem())
        CutSelection();
    return 0;
}

int OutlineParagraphCopy(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    if (SelectItem())
        CopySelection();
    return 0;
}

int OutlineParagraphDelete(CQMToken* pToken)
{
    return OutlineParagraphMove(pToken);
}

int OutlineFamilyDragUp(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    FamilyDrag(false);
    return 0;
}

int OutlineFamilyDragDown(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    FamilyDrag(true);
    return 0;
}

int OutlineParagraphDragUp(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    ParagraphDrag(false);
    return 0;
}

int OutlineParagraphDragDown(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    ParagraphDrag(true);
    return 0;
}

void StyOutlineDrag(CQMToken* pToken)
{
    if (pToken == nullptr)
        return;
    if (pToken->m_cParams == 0) {
        g_fDragging = g_eng.doc.wSelection != 0;
        g_hDragSource = g_eng.hDocCurrent;
        return;
    }
    if (!g_fDragging)
        return;
    g_fDragging = false;
    if (pToken->ParamValue(0) != kDropCancelled) {
        CRedrawBitClear clear;
        DropFamily(pToken);
    }
    g_hDragSource = nullptr;
}

int OutlineBeginNew(CQMToken* pToken)
{
    CRedrawBitClear clear;
    const WORD wId = DefinitionNamed(pToken);
    if (wId == 0)
        return 0;
    if (g_eng.doc.wSelection == 0) {
        EndLineWithContent();
        EngInsertOutlineDefinition(wId, kDefinitionStarts);
    } else {
        // Over whole items: the definition goes in at the start, the range is selected again.
        const BYTE hStart = EngMarkCopy(EdtGetSelectionStartMark());
        const BYTE hEnd = EngMarkCopy(EdtGetSelectionEndMark());
        EndSelection();
        EngMarkSeek(hEnd);
        if (EngCodePeekBack() != 0 && !IsBreakCode(EngCodePeekBack()))
            (void)StyOutlineNextParagraph(true, false);
        const BYTE hTo = EngMarkSave();
        EngMarkSeek(hStart);
        StyOutlineGotoItemStart();
        EngInsertOutlineDefinition(wId, kDefinitionContinues);
        const BYTE hFrom = EngMarkSave();
        EngMarkSeek(hTo);
        (void)EdtSelectOn(/*nCommand=*/3, kSelChar, /*lExtent=*/0, kSelOptExtent);
        EngMarkSeek(hFrom);
        EdtRefreshCursor();
        EngMarkFree(hFrom);
        EngMarkFree(hTo);
        EngMarkFree(hStart);
        EngMarkFree(hEnd);
    }
    SetNumberOne();
    CQMToken number(kCmdOutlineParagraphNumber);
    (void)OutlineParagraphNumber(&number);
    return 0;
}

int OutlineEnd(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    WORD wId = g_eng.wCurOutline;
    if (wId == 0) {
        const UINT uSystem = (g_eng.doc.bDocMode & kEngDocModeWeb) != 0 ? kOutlineDefaultWeb : kOutlineDefault;
        WCHAR16 wz[2] = {};
        PfxPackedName(uSystem, wz);
        BYTE bKind = 0;
        if (const int n = PfxFontGetOrAdd(wz, &wId, &bKind); n != 0 || wId == 0) {
            QueueNotice(WORD(n != 0 ? n : kPfxErrNoStyle));
            return 0;
        }
    }
    EndLineWithContent();
    EngInsertOutlineDefinition(wId, kDefinitionStarts);
    SetNumberOne();
    // A level style of the outline ends with it.
    if ((StyParagraphStyleFlags() & kStyNoNumbering) != 0) {
        CQMToken off(kCmdStyleSystemOn);
        if (off.SetParamCount(1) != 0 && off.SetParamString(0, reinterpret_cast<LPCWSTR16>(u"")) != 0)
            (void)StyleSystemOn(&off);
    }
    return 0;
}

int OutlineChangeToBodyText(CQMToken* /*pToken*/)
{
    CRedrawBitClear clear;
    // The list is left here, as when Backspace takes an item's number off: a marker typed next
    // is read afresh, whatever kind the last one was.
    g_edtAuto.nLastBulletKind = -1;
    if (g_eng.doc.wSelection == 0) {
        const BYTE hBack = EngMarkSave();
        DeleteParagraphNumber();
        // Forward with the formatter, so that what stands before the cursor is counted as it is.
        while (EngMarkCompare(hBack) == 4 && FmtCodeAdvance() != 0) {
        }
        EngMarkSeekFree(hBack);
        return 0;
    }
    // Every paragraph of the selection, which is then made again over the same range.
    const BYTE hStart = EngMarkCopy(EdtGetSelectionStartMark());
    const BYTE hEnd = EngMarkCopy(EdtGetSelectionEndMark());
    EndSelection();
    EngMarkSeek(hStart);
    StyOutlineGotoItemStart();
    while (EngMarkCompare(hEnd) == 4) {
        const DWORD dwAt = EngTextCursorOffset();
        BYTE bLevel = 0, bExtra = 0;
        const int nClass = StyOutlineClassifyParagraph(&bLevel, &bExtra, true);
        if (nClass == kStyParaHidden) {
            StyOutlineSkipHiddenGroup();
        } else {
            DeleteParagraphNumber();
            StyOutlineGotoItemStart();
            if (StyOutlineNextParagraph(true, true) != 0)
                break;
        }
        if (EngTextCursorOffset() <= dwAt)
            break;
    }
    EngMarkSeek(hStart);
    (void)EdtSelectOn(/*nCommand=*/3, kSelChar, /*lExtent=*/0, kSelOptExtent);
    EngMarkSeek(hEnd);
    EdtRefreshCursor();
    EngMarkFree(hStart);
    EngMarkFree(hEnd);
    return 0;
}

int OutlineBulletConvert(CQMToken* pToken)
{
    CRedrawBitClear clear;
    if (pToken == nullptr || pToken->m_cParams < 2)
        return 0;
    const BYTE hFirst = BYTE(pToken->ParamValue(0));
    const BYTE hSecond = BYTE(pToken->ParamValue(1));
    const bool fDeleteTabs = pToken->HasParam(2) && pToken->ParamValue(2) == kBulletDeleteTabs;
    EngMarkSeek(hFirst);
    if (g_eng.doc.wSelection != 0)
        EndSelection();
    StyOutlineGotoItemStart();
    // Paragraph by paragraph while the cursor lies before the second marker.
    while (EngMarkCompare(hSecond) == 4 && !EngTextCursorAtEnd()) {
        const DWORD dwAt = EngTextCursorOffset();
        BYTE bLevel = 0, bExtra = 0;
        const int nClass = StyOutlineClassifyParagraph(&bLevel, &bExtra, true);
        if (nClass == kStyParaVisible && bLevel == kStyOutlineBody)
            ConvertBulletParagraph(fDeleteTabs);
        if (nClass == kStyParaHidden)
            StyOutlineSkipHiddenGroup();
        else if (StyOutlineNextParagraph(true, true) != 0)
            break;
        if (EngTextCursorOffset() <= dwAt)
            break;
    }
    return 0;
}

int OutlineIconsDisplay(CQMToken* pToken)
{
    const LONG lState = IntParam(pToken, 0, 0);
    if (lState == kIconsOn) {
        g_styOutline.bDisplay |= kIconsShown;
        // Print preview draws no level icons: the user may leave it to see them.
        VwOfferToLeavePreview(kMsgIconsEndPreview);
    } else if (lState == kContextOn) {
        g_styOutline.bContext |= kStyOutlineContext;
    } else if (lState == kContextOff) {
        g_styOutline.bContext &= BYTE(~kStyOutlineContext);
    } else {
        g_styOutline.bDisplay &= BYTE(~kIconsShown);
    }
    // The switch changes no text, so the executor's pass would not refresh the bars: the icons
    // button and the outline bar follow the new state now.
    EngAfterCommandCodes();
    return 0;
}

// The bar's buttons send the outline's product commands through the dispatcher, as a key sends
// them: the pass after a product command lays the text out anew where the command changed it and
// draws it (called directly, a walk that hid or showed paragraphs left the window showing them as
// they were).
int PropOutlShowFam(CQMToken* /*pToken*/)
{
    return TokSendIntegers(kCmdOutlineFamilyShow, {0});
}

int PropOutlHideFam(CQMToken* /*pToken*/)
{
    return TokSendIntegers(kCmdOutlineFamilyHide, {1});
}

int PropOutlShowHideBody(CQMToken* /*pToken*/)
{
    g_bBodyShown = g_bBodyShown != 0 ? 0 : 1;
    return TokSendIntegers(kCmdOutlineBodyText, {g_bBodyShown});
}

int PropOutlShowIcons(CQMToken* /*pToken*/)
{
    const LONG lState = (g_styOutline.bDisplay & kIconsShown) == 0 ? kIconsOn : 0;
    return Run(OutlineIconsDisplay, kCmdOutlineIconsDisplay, {lState});
}

TOKENPARAM* StyCurrentParagraphLevelQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    return EngParamCellInt(StyOutlineLevelAtCursor(), pnCount);
}
