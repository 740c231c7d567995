// insertion.cpp: the insertion driver: where a code takes effect, the repeats over table cells
// and block-selection lines, the backward walk that removes superseded codes, the handlers, and
// the cursor and markers put back.
#include "engine/insertion.h"

#include "engine/brackets.h"
#include "engine/enghooks.h"

#include "engine/embedseams.h"
#include "engine/afteredit.h"
#include "engine/breaks.h"
#include "engine/codeprops.h"
#include "engine/codeinsert.h"
#include "engine/codes.h"
#include "engine/codestepping.h"
#include "engine/codewriter.h"
#include "engine/delseams.h"
#include "engine/proofcodes.h"
#include "engine/engstate.h"
#include "engine/stylecheck.h"
#include "engine/inshandlers.h"
#include "engine/internal.h"
#include "engine/insrecord.h"
#include "engine/lineseek.h"
#include "engine/linestate.h"
#include "engine/markers.h"
#include "engine/pagetext.h"
#include "engine/predicates.h"
#include "engine/reformat.h"
#include "engine/settingcodes.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "platform/maker/wds/wds.h"
#include "engine/refreshstyles.h"
#include "tables/tblselblock.h"
#include "engine/pairregion.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr BYTE kInsMarginGroup = 0xD2;      // margins and columns
constexpr BYTE kInsParagraphGroup = 0xD3;   // line and paragraph settings

constexpr WORD kCode20D4 = 0x20D4;
constexpr WORD kCode1AD4 = 0x1AD4;
constexpr WORD kCode1FD4 = 0x1FD4;
constexpr WORD kCode4ED4 = 0x4ED4;
constexpr WORD kCode64D4 = 0x64D4;
constexpr WORD kCode65D4 = 0x65D4;
constexpr WORD kCode0FD3 = 0x0FD3;
constexpr WORD kCode03D2 = 0x03D2;
constexpr WORD kCode10D1 = 0x10D1;
constexpr BYTE kCodeHardPage = 0xC7;
constexpr BYTE kCodeBreakCB = 0xCB;
constexpr BYTE kCode87 = 0x87;
constexpr BYTE kBoundaryFlags = kInsBoundary | kInsFirstBoundary;
constexpr BYTE kEditStateNoWalk = 0x08;
constexpr BYTE kEditStateLink = 0x01;
constexpr BYTE kEditStatePaired = 0x10;

// Margins and columns, line and paragraph settings: the codes whose effect runs on through the
// lines after them.
bool IsSettingGroup(BYTE bGroup)
{
    return bGroup == kInsMarginGroup || bGroup == kInsParagraphGroup;
}

// The settings, and the page settings that decide how every page after them is laid out: the
// lines after such a code are laid out anew in its effect, not replayed.
bool RunsThroughFollowingLines(BYTE bGroup, WORD wCode)
{
    return IsSettingGroup(bGroup) || EngRunsThroughFollowingLines(wCode);
}

// A conditional end of page: it keeps the lines after it on one page only where its line is laid
// out, not replayed from the records of the layout before it went in.
bool KeepsLinesTogether(WORD wCode)
{
    return wCode == kCode1FD4;
}

bool IsMark(BYTE h)
{
    return h < kEngMarkNone;
}

// Whether the insertion covers a range (a selection): its insertion point and range end are two
// markers.
bool SpansRange(const CODEINSERT* pRec)
{
    return IsMark(pRec->bInsertMark) && IsMark(pRec->bRangeEndMark) && pRec->bRangeEndMark != pRec->bInsertMark;
}

// The movers begin here: 1 when the cursor may stay (no selection, or back at the line start
// with the marker at or after the cursor: moved to it), else 0 with the code before the cursor.
int EngPositionStart(BYTE hMark, WORD* pwBefore)
{
    *pwBefore = 0;
    if (g_eng.doc.wSelection == 0 || EngLineSettle() != 0)
        return 1;
    (void)EngBackToLineStart();
    if (IsMark(hMark) && EngMarkCompare(hMark) != 1) {
        EngMarkSeek(hMark);
        return 1;
    }
    *pwBefore = EngCodePeekBack();
    return *pwBefore == 0 ? 1 : 0;
}

void EngPositionParagraph(CODEINSERT* pRec, bool bSelection)
{
    const WORD wCode = pRec->wCode;
    if (bSelection && EngIsNotHardBreak(EngCodePeekBack()) == 0)
        return;
    for (;;) {
        const WORD wBefore = EngCodePeekBack();
        if (wBefore != 0 && EngIsNotHardBreak(wBefore) == 0)
            return;
        if (EngCallHook(g_engHooks.pfnLineStepBack, 1) == 0)
            continue;
        // The top of the text.
        if (bSelection && (wCode == kCode0FD3 || wCode == kCode03D2)) {
            EngAfterEditUpdate();
            EngInsertByte(wCode == kCode0FD3 ? kCodeHardReturn : kCodeBreakCB);
            (void)EngCodeAdvance();
            return;
        }
        pRec->bFlags |= kBoundaryFlags;
        return;
    }
}

// Whether a code of this level takes effect at its paragraph's start (EngAfterInsertCode):
// paragraph-level codes, and column-level ones outside a table with no columns in force.
bool EngPlacedAtParagraphStart(BYTE bLevel)
{
    return bLevel == kLevelParagraph ||
           (bLevel == kLevelColumn && (g_eng.doc.bTableCursor & kEngTableIn) == 0 && g_fmt.iColumn == 0);
}

// The offset of marker h in the current text; 0 when it lies in another one or is not in use.
DWORD MarkOffset(BYTE h)
{
    const ENGMARK* p = IsMark(h) ? EngMarkSlot(h) : nullptr;
    if (p == nullptr || p->wTextId != g_eng.doc.wTextId || p->dwDist > EngTextLength())
        return 0;
    return EngTextLength() - p->dwDist;
}

// Where a code placed at its paragraph's start takes effect once the walk has brought the cursor
// back to that start (a hard break or 0x87 before it, or the top): after the settings that open
// the paragraph, never past the insertion point or the range end.
void EngPositionAfterSettings(const CODEINSERT* pRec)
{
    const WORD wBefore = EngCodePeekBack();
    if (wBefore != 0 && EngIsNotHardBreak(wBefore) != 0 && wBefore != kCode87)
        return;
    const DWORD dwLimit = std::max(MarkOffset(pRec->bInsertMark), MarkOffset(pRec->bRangeEndMark));
    const DWORD dwEnd = EngParagraphSettingsEnd(dwLimit);
    // Stepped with formatting: the formatter's running state takes the settings passed, as the
    // insert handler's placing by order expects of the place it starts from.
    while (EngTextCursorOffset() < dwEnd) {
        if (EngCodeAdvance() == 0)
            break;
    }
}

void EngPositionPage(CODEINSERT* pRec, bool bSelection)
{
    WORD wBefore = 0;
    if (EngPositionStart(pRec->bInsertMark, &wBefore) == 0 && EngIsNotPageBreak(wBefore) == 0)
        return;
    if (FmtAdvanceLines() == 4)
        return;
    if (bSelection && pRec->wCode == kCode10D1) {
        EngAfterEditUpdate();
        EngInsertByte(kCodeHardPage);
        (void)EngCodeAdvance();
        return;
    }
    pRec->bFlags |= kBoundaryFlags;
}

bool PageTop()
{
    return (g_eng.doc.wPageTopFlags & 0x50) == 0x50;
}

void EngPositionPageByPage(CODEINSERT* pRec)
{
    bool bStart = true;
    for (;;) {
        bool bAdvance = false;
        if (bStart) {
            WORD wBefore = 0;
            bAdvance = EngPositionStart(pRec->bInsertMark, &wBefore) != 0 || EngIsNotPageBreak(wBefore) != 0;
        }
        if (!bAdvance && PageTop())
            return;
        if (FmtAdvanceLines() == 1) {
            pRec->bFlags |= kBoundaryFlags;
            return;
        }
        bStart = false;
        if (IsMark(pRec->bInsertMark) && EngMarkCompare(pRec->bInsertMark) == 4) {
            EngMarkSeek(pRec->bInsertMark);
            pRec->wPageHigh = EngCallHook(g_engHooks.pfnPageCounter, 0);
            bStart = true;
        }
    }
}

// Step 10: where a code of its level takes effect.
void EngAfterInsertCode(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    const bool bSelection = EngInsertMayMoveCursor(pProps->bFlags);
    switch (EngPropsLevel(pProps)) {
    case kLevelParagraph: EngPositionParagraph(pRec, bSelection); break;
    case kLevelColumn:
        if (EngPlacedAtParagraphStart(kLevelColumn))
            EngPositionParagraph(pRec, bSelection);
        else
            (void)EngCallHook(g_engHooks.pfnLineStepBack, 1);
        break;
    case kLevelPage: EngPositionPage(pRec, bSelection); break;
    case kLevelPageByPage: EngPositionPageByPage(pRec); break;
    default: break;
    }
}

// What one backward walk carries from code to code.
struct INSWALK {
    // 0x64D4/0x65D4 in outline mode nest: walking back, the adjusted word opens a level and the
    // given word closes one, so only a given word met outside every nested pair is superseded.
    bool bNested = false;
    int nDepth = 0;
};

// Whether a code in the superseded list is superseded here, keeping the nesting depth.
bool NestedMatch(const CODEINSERT* pRec, INSWALK* pWalk, WORD wCode)
{
    if (!pWalk->bNested)
        return true;
    if (wCode == pRec->wAdjusted && wCode != pRec->wCode) {
        ++pWalk->nDepth;
        return false;
    }
    if (wCode != pRec->wCode)
        return true;
    if (pWalk->nDepth == 0)
        return true;
    --pWalk->nDepth;
    return false;
}

// Examines the code before the cursor for the walk: 1 stop, else 0.
int ExamineCode(CODEINSERT* pRec, const CODEPROPS* pProps, INSWALK* pWalk)
{
    if (EngCodePeekBack() == 0)
        return 1;
    // Codes kept hidden for undo are deleted already: the walk passes their run whole. A match
    // deleted below while a step is open leaves the cursor behind such a run, so without this
    // the walk would meet the same code again and again.
    if (EngStepBackOverHiddenRun() != 0)
        return 0;
    const WORD wCode = EngCodeRetreat();
    if (wCode == 0xFFFF || EngIsSkipCode(wCode) != 0)
        return 0;
    if (EngIdListHas(pRec, wCode)) {
        if (!NestedMatch(pRec, pWalk, wCode))
            return 0;
        PFNMATCHHANDLER pfn = pProps->pfnMatch != nullptr ? pProps->pfnMatch : EngMatchDeleteOld;
        (void)pfn(pRec, wCode);
        return 0;
    }
    // A page text within the pages the code reaches joins the record's page texts.
    if (wCode == kCode15D1 && EngMergePageTextInBound(pRec) == 0)
        return 0;
    const bool bPageLevel = (pRec->bFlags & kInsPageLevel) != 0;
    const bool bBoundary = (bPageLevel && EngIsNotPageBreak(wCode) == 0) ||
                           ((pProps->bFlags & kPropStopAtHardBreak) != 0 && EngIsNotHardBreak(wCode) == 0);
    if (!bBoundary)
        return 0;
    if ((pRec->bFlags & kInsFirstBoundary) == 0) {
        pRec->bFlags |= kInsFirstBoundary;
        return 0;
    }
    if (g_eng.wPairDepth != 0 && (g_eng.bEditState & kEditStatePaired) == 0)
        return 0;
    const BYTE hHere = EngMarkSave();
    (void)EngCodeAdvance();
    EngFinishEdit();
    if ((pProps->bFlags & kPropStopAtHardBreak) != 0) {
        pRec->bFlags |= kInsRunning;
        PFNINSERTHANDLER pfn = pProps->pfnInsert != nullptr ? pProps->pfnInsert : EngInsertCodeDefault;
        (void)pfn(pRec, nullptr, nullptr);
    }
    EngMarkSeek(hHere);
    EngMarkFree(hHere);
    return 0;
}

// Walks back while the marker lies before the cursor; 1 when an examination answered stop.
int WalkWhileMarkBefore(CODEINSERT* pRec, const CODEPROPS* pProps, INSWALK* pWalk, BYTE hMark)
{
    while (IsMark(hMark) && EngMarkCompare(hMark) == 1) {
        if (EngSkipBackChars() == 0 && EngMarkCompare(hMark) != 1)
            break;
        if (EngMarkCompare(hMark) != 1)
            break;
        if (ExamineCode(pRec, pProps, pWalk) != 0)
            return 1;
    }
    return 0;
}

// Walks the stretch between two markers from its later end back to its earlier one (nothing
// when they coincide); the cursor ends at the earlier end unless an examination answered stop
// (1).
int WalkStretch(CODEINSERT* pRec, const CODEPROPS* pProps, INSWALK* pWalk, BYTE hA, BYTE hB)
{
    EngMarkSeek(hA);
    const int nOrder = EngMarkCompare(hB);
    // The later end is reached code by code: the walk back steps the layout lists and the line's
    // running state back at every line end it passes, which a raw jump there would not have
    // stepped forward, and the lines laid out from hA afterwards would be stored a line early.
    if (nOrder == 4)
        EngCallHook(g_engHooks.pfnMarkGoto, hB);
    return WalkWhileMarkBefore(pRec, pProps, pWalk, nOrder == 4 ? hA : hB);
}

// The selection display after the insert handler: while a selection is set, the formatter takes
// its cursor state at the anchor when the anchor follows insertions (stepping back to text first;
// the selection cache is cleared and the cursor returns), else at the cursor stepped forward to
// text.
void RefreshSelectionDisplay()
{
    if (g_eng.doc.wSelection == 0)
        return;
    const ENGMARK* pAnchor = EngMarkSlot(g_eng.doc.hSelAnchor);
    if (pAnchor != nullptr && (pAnchor->bFlags & kEngMarkFollows) != 0) {
        const BYTE hHere = EngMarkSave();
        EngMarkSeek(g_eng.doc.hSelAnchor);
        (void)FmtSkipToTextBack();
        EngCallHook(g_engHooks.pfnTakeCursorState);
        std::fill(std::begin(g_eng.adwSelCache), std::end(g_eng.adwSelCache), 0);
        EngMarkSeekFree(hHere);
        return;
    }
    (void)FmtSkipToText();
    EngCallHook(g_engHooks.pfnTakeCursorState);
}

// Re-insertion of the codes collected in paired regions, once no paired region is open.
void ReinsertPaired(CODEINSERT* pRec)
{
    if (g_eng.wPairDepth != 0 || pRec->collectedPaired.cbUsed == 0)
        return;
    INSCODEBUF& buf = pRec->collectedPaired;
    UINT off = 0;
    while (off < buf.cbUsed) {
        const UINT cb = EngRawCodeSize(buf.pb + off, buf.cbUsed - off);
        ENGCODEIMAGE img;
        if (cb == 0 || !EngCodeImageOf(buf.pb + off, cb, &img))
            break;
        (void)EngWriteImage(img, FALSE, kEngMarkNone);
        off += cb;
    }
    EngRecSaveMarkHere(pRec);
    buf.cbUsed = 0;
}

// Whether a line end follows the cursor before the text's end (read raw: the cursor and the
// formatter's state stay). The text's last line, which the text's end closes, is not laid out
// ahead: it is still open to what is typed at its end.
bool LineEndAhead()
{
    const DWORD dwAt = EngTextCursorOffset();
    bool bFound = false;
    for (;;) {
        BYTE bCode = 0;
        BYTE bSubgroup = 0;
        DWORD cbSize = 0;
        BYTE* pData = nullptr;
        BYTE* pContent = nullptr;
        if (EngCodeDecode(&bCode, &bSubgroup, &cbSize, &pData, &pContent) != 0 || cbSize == 0)
            break;
        if (EngBreakIndex(EngCodePeek()) != kEngNoBreak) {
            bFound = true;
            break;
        }
        if (EngTextMoveForward(cbSize) != 0)
            break;
    }
    EngTextMoveRawTo(dwAt);
    return bFound;
}

}  // namespace

bool EngRunsThroughFollowingLines(WORD wCode)
{
    // Group 0xD1 from the current page's centring to the notes' position: the centring of the
    // current and of every page, the widow and orphan protection, the notes' room, minimum,
    // restart on each page, continued message and position.
    constexpr BYTE kPageSettingsGroup = 0xD1;
    constexpr BYTE kFirstLaidOutPageSetting = 0x04;
    constexpr BYTE kLastLaidOutPageSetting = 0x0D;
    const BYTE bGroup = BYTE(wCode & 0xFF);
    const BYTE bSub = BYTE(wCode >> 8);
    if (bGroup == kPageSettingsGroup)
        return bSub >= kFirstLaidOutPageSetting && bSub <= kLastLaidOutPageSetting;
    return IsSettingGroup(bGroup);
}

// A setting holds until a code of its word gives it anew: the lines from the cursor's on (the
// insertion point's, or where an undo brought a setting back or took it away) stand in the
// code's effect, its own paragraph's and those of every paragraph after it. They are laid out
// now, each line end decided (and its line marked for redraw), to the text's end, and the cursor
// comes back with formatting. The display lays out only the lines of its redraw range, which
// ends at the cursor's line, and later passes replay the records of the lines they do not
// reach, so these would keep the alignment, limits and spacing of their earlier layout on the
// screen until some other command laid them out. The relay does not stop at a later code of the
// word: the lines before it may now take more or fewer justification records (list 12), and the
// lines after it, replayed, would read theirs from the wrong place.
// In a table cell the lines are laid out to the paragraph's end only (and not past the table's
// last line end): the cells after it take their own settings.
// With the cursor on the text's last line, which the text's end closes, that line is left to the
// display, which lays it out before it draws (kEngFmtLineChanged, as after typing).
void EngRelayFollowingLines()
{
    if (!LineEndAhead()) {
        g_eng.doc.bFmtFlags |= kEngFmtLineChanged;
        return;
    }
    const BYTE hHere = EngMarkSave();
    if (!IsMark(hHere))
        return;
    const bool bInCell = EngCallHook(g_engHooks.pfnTableInTable, false);
    while (EngForwardToLineEnd() != kEngLineEndAtTextEnd) {
        const WORD wBefore = EngCodePeekBack();
        if (bInCell && ((wBefore != 0 && EngIsNotHardBreak(wBefore) == 0) || !LineEndAhead()))
            break;
    }
    EngCallHook(g_engHooks.pfnMarkGoto, hHere);
    EngMarkFree(hHere);
}

int EngInsertWalkStop(WORD wCode, BYTE bPropFlags, BYTE bLevel)
{
    if ((g_eng.bInsMode & kEngInsModeWalkStop) != 0)
        return 1;
    if (g_eng.fReplaceMode != 0 && (bPropFlags & kPropStopAtHardBreak) == 0)
        return 1;
    if (bLevel <= kLevelCursor || (g_eng.bEditState & kEditStateNoWalk) != 0)
        return 1;
    const WORD wBefore = EngCodePeekBack();
    if (wBefore == 0)
        return 1;
    if (bLevel == kLevelParagraph || bLevel == kLevelColumn) {
        if (EngIsNotHardBreak(wBefore) != 0 && wBefore != kCode87)
            return 0;
        if (bLevel == kLevelColumn && (g_eng.doc.bTableCursor & kEngTableIn) == 0 && g_fmt.iColumn != 0)
            return EngCallHook(g_engHooks.pfnColumnStartTest, 0) != 0 ? 0 : 1;
    } else if (bLevel >= kLevelPage) {
        if (EngPagePositionCheck(wBefore, wCode) != 0)
            return 0;
    }
    if ((g_eng.bEditState & kEditStateLink) == 0 || (g_eng.bEditState & kEditStatePaired) != 0)
        return 1;
    // The link test.
    if (g_eng.wCurrentStyle != 0 || g_eng.wPairDepth > 1)
        return 0;
    const BYTE hHere = EngMarkSave();
    int nStop = 1;
    for (;;) {
        const WORD w = EngCodePeek();
        if (w == 0 && EngTextCursorAtEnd())
            break;
        const bool bNeutral = (w & 0xFF) != 0xDD && EngCodeAllowedRule(BYTE(w), BYTE(w >> 8), 1) != 0;
        if (!bNeutral) {
            nStop = w == 0x01DD || w == 0x03DD || w == 0x0BDD ? 1 : 0;
            break;
        }
        if (EngCodeAdvance() == 0)
            break;
    }
    EngMarkSeek(hHere);
    EngMarkFree(hHere);
    return nStop;
}

void EngInsertWalk(CODEINSERT* pRec, const CODEPROPS* pProps)
{
    const BYTE bLevel = EngPropsLevel(pProps);
    INSWALK walk;
    walk.bNested = EngCallHook(g_engHooks.pfnOutlineMode, FALSE) && (pRec->wCode == kCode64D4 || pRec->wCode == kCode65D4);
    // The stretch between the insertion point and the place where the code takes effect comes
    // first, whichever of the two lies earlier: the place is past the insertion point for a code
    // over a selection that stays at the range end, or that moves on to a page start; it lies
    // before it for a code that moves back to a paragraph or column start.
    const BYTE hPlace = EngMarkSave();
    const bool bStopped = WalkStretch(pRec, pProps, &walk, hPlace, pRec->bInsertMark) != 0;
    ReinsertPaired(pRec);
    // The insertion marker keeps its place in front of what the handlers write at it, so that
    // the cursor returns in front of the new code.
    if (g_eng.fReplaceMode != 0 || bLevel < kLevelParagraph)
        EngMarkSeek(pRec->bInsertMark);
    if (bStopped) {
        EngMarkFree(hPlace);
        return;
    }
    // Over a selection, the part of it that the first stretch did not pass: from the range end
    // back to the later of the insertion point and the place, when the place lies before the
    // range end (a code that moved back from it). The walk then goes on from where it was.
    // The range end is reached, and the way back from the stretch's earlier end taken, code by
    // code, as in WalkStretch: the walk back steps the layout lists back at every line end it
    // passes, so a raw jump to the range end would leave them a line early for every line end
    // of the stretch, and the paragraph's lines would be laid out into the records before theirs.
    if (EngInsertMayMoveCursor(pProps->bFlags) && pRec->bRangeEndMark != pRec->bInsertMark &&
        IsMark(pRec->bRangeEndMark)) {
        const BYTE hHere = EngMarkSave();
        // Raw there and back, nothing formatted between: only the markers' order is read.
        EngMarkSeek(hPlace);
        const bool bRangeBeyond = EngMarkCompare(pRec->bRangeEndMark) == 4;
        const BYTE hLow = EngMarkCompare(pRec->bInsertMark) == 4 ? pRec->bInsertMark : hPlace;
        EngMarkSeek(hHere);
        if (bRangeBeyond) {
            EngCallHook(g_engHooks.pfnMarkGoto, pRec->bRangeEndMark);
            (void)WalkWhileMarkBefore(pRec, pProps, &walk, hLow);
            ReinsertPaired(pRec);
            EngCallHook(g_engHooks.pfnMarkGoto, hHere);
        }
        EngMarkFree(hHere);
    }
    EngMarkFree(hPlace);
    while (EngInsertWalkStop(pRec->wCode, pProps->bFlags, bLevel) == 0) {
        (void)EngSkipBackChars();
        if (EngInsertWalkStop(pRec->wCode, pProps->bFlags, bLevel) != 0)
            break;
        const int nStop = ExamineCode(pRec, pProps, &walk);
        ReinsertPaired(pRec);
        if (nStop != 0)
            break;
    }
}

namespace {

// After a repeat: the selection state back, the anchor and insertion markers at their kept
// copies, the copies freed.
void PutSelectionBack(WORD wSelection, BYTE hAnchor, BYTE hInsert)
{
    g_eng.doc.wSelection = wSelection;
    EngMarkSeek(hAnchor);
    EngMarkUpdate(g_eng.doc.hSelAnchor);
    EngMarkSeek(hInsert);
    EngMarkUpdate(g_eng.doc.hSavedInsertMark);
    EngMarkFree(hAnchor);
    EngMarkFree(hInsert);
}

}  // namespace

int EngInsertCodeInCells(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData, PFNINSHOOK pfnHook, void* pArg)
{
    TBLSELBLOCK sel{};
    if (EngCallHook(g_engHooks.pfnTableSelectedBlock, FALSE, &sel) == 0)
        return 0;
    const WORD wSelection = g_eng.doc.wSelection;
    const BYTE hInsert = EngMarkCopy(g_eng.doc.hSavedInsertMark);
    const BYTE hAnchor = EngMarkCopy(g_eng.doc.hSelAnchor);
    g_eng.doc.wSelection = 1;
    const bool bWhole = sel.iFirstRow == 0 && sel.iLastRow >= sel.iTableLastRow;
    int nResult = 0;
    for (int iColumn = sel.iFirstColumn; iColumn <= sel.iLastColumn; ++iColumn) {
        if (EngCallHook(g_engHooks.pfnTableGotoCell, 1, WORD(sel.iFirstRow), WORD(iColumn)) != 0)
            break;
        EngCallHook(g_engHooks.pfnGotoCellStart);
        (void)EngDirtyClear();
        EngMarkUpdate(g_eng.doc.hSavedInsertMark);
        const int iEndColumn = bWhole ? sel.iLastColumn : iColumn;
        if (sel.iLastRow >= sel.iTableLastRow)
            (void)EngCallHook(g_engHooks.pfnTableGotoCell, 1, WORD(0), WORD(iEndColumn + 1));
        else
            (void)EngCallHook(g_engHooks.pfnTableGotoCell, 1, WORD(sel.iLastRow + 1), WORD(iEndColumn));
        (void)EngDirtySet();
        EngMarkUpdate(g_eng.doc.hSelAnchor);
        nResult |= EngInsertCode(bGroup, bSubgroup, wSizeArg, pData, pfnHook, pArg);
        if (bWhole)
            break;
    }
    PutSelectionBack(wSelection, hAnchor, hInsert);
    return nResult;
}

int EngInsertCodeInBlockLines(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData, PFNINSHOOK pfnHook, void* pArg)
{
    const BYTE hAnchor = EngMarkCopy(g_eng.doc.hSelAnchor);
    const BYTE hInsert = EngMarkCopy(g_eng.doc.hSavedInsertMark);
    LONG xAnchor = 0;
    LONG xCursor = 0;
    EngCallHook(g_engHooks.pfnBlockPositions, &xAnchor, &xCursor);
    const LONG xLeft = std::min(xAnchor, xCursor);
    const LONG xRight = std::max(xAnchor, xCursor);
    // The copy of the later end stays where the block ends while the lines are worked.
    const BYTE hLater = EngMarkCompare(g_eng.doc.hSelAnchor) == 4 ? hAnchor : hInsert;
    const WORD wSelection = g_eng.doc.wSelection;
    EngCallHook(g_engHooks.pfnGotoSelectionStart);
    (void)EngBackToLineStart();
    FmtResetLineState();
    (void)EngGotoLineX(xLeft);
    EngCallHook(g_engHooks.pfnFinishEditReset);
    if ((wSelection & kEngSelRectangular) != 0)
        EngCallHook(g_engHooks.pfnPrepareRectangle);
    int nResult = 0;
    for (;;) {
        EngMarkUpdate(g_eng.doc.hSelAnchor);
        EngCallHook(g_engHooks.pfnMoveAlongLine, xRight);
        EngMarkUpdate(g_eng.doc.hSavedInsertMark);
        g_eng.doc.wSelection = 1;
        nResult |= EngInsertCode(bGroup, bSubgroup, wSizeArg, pData, pfnHook, pArg);
        g_eng.doc.wSelection = wSelection;
        // The handlers may leave the cursor at the range's start: the test and the step to the
        // next line go from the line's right position.
        EngMarkSeek(g_eng.doc.hSavedInsertMark);
        if (EngMarkCompare(hLater) != 4 || EngCallHook(g_engHooks.pfnNextLineAtX, 1, xLeft) != 0)
            break;
    }
    PutSelectionBack(wSelection, hAnchor, hInsert);
    EngCallHook(g_engHooks.pfnSnapshotCursorState);
    return nResult;
}

int EngInsertCode(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData, PFNINSHOOK pfnHook, void* pArg)
{
    // 1: SGML editing takes the code itself.
    if (EngCallHook(g_engHooks.pfnSgmlEditingActive, FALSE)) {
        (void)EngCallHook(g_engHooks.pfnSgmlCodeHook, 0, bGroup, bSubgroup, wSizeArg, pData);
        return 0;
    }
    // 2: raised for the whole call, lowered on every return and when an exception passes.
    RAISED<BYTE> nesting(g_eng.cInsertNesting);
    const int nClass = EngCodeClass(bGroup);
    const WORD wCode = EngMakeCodeWord(bGroup, nClass == kCodeClassVar ? bSubgroup : 0);
    // 3: a code meant for a style's definition goes there instead of the text.
    const WORD wStyle = EngInsertStyleCheck(wCode);
    if (wStyle != 0) {
        (void)EngCallHook(g_engHooks.pfnPutCodeInStyle, 1, kEdtStyleCodeInsert, wStyle, bGroup, bSubgroup, wSizeArg, pData,
                          pfnHook, pArg);
        EngRefreshStyles();
        return 0;
    }
    // 4: a table code needs the document's table packet.
    if (((g_eng.doc.bTableCursor & kEngTableIn) != 0 || (g_eng.doc.bTableState & kEngTableFloatingCell) != 0) &&
        wCode == kCode20D4)
        EngCallHook(g_engHooks.pfnEnsureTablePacket);
    // 5: the repeat cases.
    if ((g_eng.doc.bTableCursor & kEngTableIn) != 0 && (g_eng.doc.wSelection & kEngSelCellKind) != 0)
        return EngInsertCodeInCells(bGroup, bSubgroup, wSizeArg, pData, pfnHook, pArg);
    if ((g_eng.doc.wSelection & (kEngSelRectangular | kEngSelTabular)) != 0) {
        const int nResult = EngInsertCodeInBlockLines(bGroup, bSubgroup, wSizeArg, pData, pfnHook, pArg);
        EngCallHook(g_engHooks.pfnMarkSelectionRedraw);
        return nResult;
    }
    // 6: the first packet of 0x1AD4 and 0x4ED4 gets one extra use; it is given back on every
    // path on which the code is not written.
    WORD wExtraUse = 0;
    if (nClass == kCodeClassVar && (wCode == kCode1AD4 || wCode == kCode4ED4)) {
        wExtraUse = EngFirstListedId(pData, wSizeArg >= 7 ? wSizeArg - 7u : 0u);
        if (wExtraUse != 0)
            (void)incrementPrefixCount(g_eng.pfx.pArea, wExtraUse);
    }
    auto giveBack = [&]() {
        if (wExtraUse != 0)
            (void)deletePrefix(g_eng.pfx.pArea, wExtraUse);
    };
    // 7: the writing-tools edit marking for a code that is not allowed here, as outside any
    // insertion.
    if (EngCodeAllowedHere(bGroup, bSubgroup) == 0) {
        RAISED<BYTE> inner(g_eng.cInsertInner);
        const BYTE cSaved = g_eng.cInsertNesting;
        g_eng.cInsertNesting = 0;
        (void)EngProofMarkEdit();
        g_eng.cInsertNesting = cSaved;
    }
    // The insertion point of a selection made forwards is its later end: the record keeps the
    // two ends in document order, and the return of step 15 goes to the user's end of them.
    // A setting (groups 0xD2, 0xD3) goes back to the earlier end, from which the lines it passes
    // are laid out in its effect.
    const bool bCursorIsLaterEnd = !IsSettingGroup(bGroup) && g_eng.doc.wSelection != 0 &&
                                   EngMarkSlot(g_eng.doc.hSelAnchor) != nullptr &&
                                   EngMarkCompare(g_eng.doc.hSelAnchor) == 1;
    // 8: the record.
    CODEINSERT* pRec = nullptr;
    const CODEPROPS* pProps = nullptr;
    if (EngBuildInsertionRecord(bGroup, bSubgroup, WORD(wSizeArg), pData, &pRec, &pProps) != 0 || pRec == nullptr) {
        giveBack();
        return 1;
    }
    pRec->pData = pData;
    int nStatus = 0;
    // 9: the superseded list; a failure skips the placing, the walk and the handlers.
    if (EngCodeBuildIdList(pRec, pProps) != 0) {
        giveBack();
        nStatus = 1;
    } else {
        // 10: position.
        pRec->wPageHigh = EngCallHook(g_engHooks.pfnPageCounter, 0);
        // Code by code, not by a raw jump: the walk back from there steps the layout lists back
        // at every line end it passes, so a raw jump over the selection's line ends would leave
        // them a line early for each, and the lines after the insertion would be laid out into
        // the records of the lines before theirs (the screen lost them).
        if (EngInsertMayMoveCursor(pProps->bFlags))
            EngCallHook(g_engHooks.pfnMarkGoto, pRec->bRangeEndMark);
        if (g_eng.fReplaceMode == 0)
            EngAfterInsertCode(pRec, pProps);
        // 11: apply.
        PFNAPPLYHANDLER pfnApply = pProps->pfnApply != nullptr ? pProps->pfnApply : EngApplyCodeDefault;
        nStatus = pfnApply(pRec, pProps);
        EngReestablishEmbedded();
        // 12: the backward walk.
        EngInsertWalk(pRec, pProps);
        // A code that takes effect at its paragraph's start goes in after the settings that open
        // the paragraph: the walk has passed them back to the start, removing those the code
        // supersedes. Ahead of them, a setting would stand after the code on the line, which
        // takes a break in front of it, and the paragraph's text would be split from the rest.
        if (g_eng.fReplaceMode == 0 && EngPlacedAtParagraphStart(EngPropsLevel(pProps)))
            EngPositionAfterSettings(pRec);
        // 13: insert.
        pRec->bFlags |= kInsRunning;
        PFNINSERTHANDLER pfnInsert = pProps->pfnInsert != nullptr ? pProps->pfnInsert : EngInsertCodeDefault;
        nStatus |= pfnInsert(pRec, pfnHook, pArg);
        // A margin or a line or paragraph setting now stands in lines laid out before it went in:
        // they count as never laid out from where the handlers left the cursor, at the new code,
        // so that any formatted step over it (the selection display's step forward to text, the
        // return) keeps the value it replaces. Replayed, the step forward would put the code's
        // value in force with no such record, the step back would leave it in force, and the
        // relay after would meet the code as redundant and delete it. A conditional end of page
        // likewise: the step over it ends the page before its lines where they do not fit.
        // A code given over a selection (a font, an attribute) too: the selection display steps
        // over it next, and on a line laid out before (one that a line end closes) that step
        // would be a replay, which acts on the code without keeping in it the value it replaces.
        // The step back then leaves the code's value in force, and the next step over it meets
        // the code as repeating that value and deletes it: the change went nowhere but to the
        // restore at the selection's end, and the text before it read in the chosen value.
        if (RunsThroughFollowingLines(bGroup, wCode) || KeepsLinesTogether(wCode) || SpansRange(pRec))
            EngCallHook(g_engHooks.pfnForgetLaidOutLinesFromHere);
        RefreshSelectionDisplay();
        EngReestablishEmbedded();
    }
    // 15: the cursor back, with formatting: the formatter's state (the attributes in force among
    // it) has to be that of the place the cursor goes back to, not of where the handlers left it.
    // A margin or a line or paragraph setting (groups 0xD2 and 0xD3) the handlers put further
    // back than the cursor's place (at its paragraph's start): the lines the return passes stand
    // in the code's effect, so their ends are decided anew, not replayed from the records of
    // their earlier layout.
    if ((pProps->bFlags & kPropKeepCursor) == 0) {
        const BYTE hBack = IsMark(pRec->bSavedMark) ? pRec->bSavedMark
                           : bCursorIsLaterEnd      ? pRec->bRangeEndMark
                                                    : pRec->bInsertMark;
        const ENGMARK* pBack = EngMarkSlot(hBack);
        const bool bSetting = RunsThroughFollowingLines(bGroup, wCode);
        const bool bSameText = bSetting && pBack != nullptr && pBack->wTextId == g_eng.doc.wTextId;
        const bool bRelay = bSameText && pBack->dwDist < EngTextCursorDistance();
        if (bRelay) {
            EngCallHook(g_engHooks.pfnForgetLaidOutLinesFromHere);
            g_eng.doc.bFmtFlags |= kEngFmtReformat;
        }
        // An attribute given over a selection: the lines between its two codes were laid out
        // while the code at the earlier end was not counted yet, so a line that starts after a
        // line end inside the selection started without the attribute. They count as never
        // laid out from the earlier end and are laid out anew up to the later end, from which
        // the cursor returns to the user's end.
        if (!bSetting && SpansRange(pRec)) {
            EngCallHook(g_engHooks.pfnMarkGoto, pRec->bInsertMark);
            EngCallHook(g_engHooks.pfnForgetLaidOutLinesFromHere);
            EngCallHook(g_engHooks.pfnMarkGoto, pRec->bRangeEndMark);
        }
        EngCallHook(g_engHooks.pfnMarkGoto, hBack);
        if (bSameText && !bRelay) {
            // A setting written at the return point, the cursor back in front of it: its line
            // counts as never laid out, so the step over the code lays it out and keeps the value
            // it replaces. Replayed as part of the earlier layout, it would act with no such
            // record, and a later step back over it would leave its own value in force (the code
            // then met again as redundant and deleted).
            EngCallHook(g_engHooks.pfnForgetLaidOutLinesFromHere);
        }
        // The lines after stand in the code's effect: laid out now, so that the screen shows them
        // so at once. The relay rewrites the break data of the lines it passes, after the cursor:
        // the caller's step over the code goes by a marker, not by the text's length.
        if (bRelay || bSameText)
            EngRelayFollowingLines();
    }
    // 14, 16: the record and the driver's markers.
    EngFreeInsertionAndMarks(pRec);
    return nStatus;
}

int EngInsertCodeAndStep(BYTE bGroup, BYTE bSubgroup, UINT wSizeArg, BYTE* pData)
{
    const DWORD dwAt = EngTextCursorOffset();
    const DWORD cbBefore = EngTextLength();
    const int nStatus = EngInsertCode(bGroup, bSubgroup, wSizeArg, pData, nullptr, nullptr);
    const DWORD cbAdded = EngTextLength() - cbBefore;
    const DWORD dwNow = EngTextCursorOffset();
    if (dwNow < dwAt + cbAdded) {
        (void)EngTextMoveForward(dwAt + cbAdded - dwNow);
        // The step is raw: the formatter's running state is still that of the place before the
        // code, and the next formatted step re-establishes the line first.
        g_eng.doc.bFmtFlags |= kEngFmtMovedRaw;
    }
    return nStatus;
}
