// pagetrans.cpp: the page, column and note transitions of a break.
#include "format/breaks/pagetrans.h"

#include "format/breaks/justify.h"

#include "format/interp/outline.h"

#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/listtable.h"
#include "engine/pagefill.h"
#include "engine/textstore.h"
#include "format/breaks/columns.h"
#include "format/breaks/delayed.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linereset.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/rowplace.h"
#include "format/fmtstate.h"
#include "format/handlers/columndef.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/state/pagebalance.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kPageGap = 100;            // between the pages of a reformat, 1/1200 inch
constexpr BYTE kPageOfItsOwn = 0xA0;      // both bits of pageFlags
constexpr BYTE kPendingCountsAsSix = 0x02;
constexpr WORD kNoteKindFoot = 1;
constexpr WORD kNoteKindArea = 14;
constexpr BYTE kBindingTop = 2;           // binding edges (kDp3BindingMask)
constexpr BYTE kBindingBottom = 3;

DWORD CurrentIndex(UINT i)
{
    const DAMLIST& l = FmtLayoutList(i);
    return l.pCurrent != nullptr ? l.iCurrent : 0;
}

// A note whose text takes note areas (kinds 1 and 14).
bool InNoteWithAreas()
{
    const WORD k = g_eng.doc.wContextKind;
    return k == kNoteKindFoot || k == kNoteKindArea;
}

// The due codes go in at the top of the new page: behind the break that ends the old one when
// the cursor still stands before it. Nothing when the marker is there already.
void InsertDueCodesOnce()
{
    DWORD cbBreak = 0;
    FMTCODEVIEW v{};
    if (EngBreakIndex(EngCodePeek()) != kEngNoBreak && FmtDecodeAfter(&v)) {
        cbBreak = v.cbSize;
        EngTextMoveForward(cbBreak);
    }
    if (EngCodePeek() != kFmtCodeDueMarker)
        FmtInsertDueCodes();
    if (cbBreak != 0)
        EngTextMoveBack(cbBreak);
}

}  // namespace

int FmtPastNumberLimit()
{
    return CurrentIndex(kDspListLines) >= g_fmt.lineNumLimit ? 1 : 0;
}

void FmtPageEndValues(DSPPAGE* pPage)
{
    const FMTPAGESTATE& s = g_fmtPg;
    pPage->noteReserve = g_fmt.noteReserve;
    pPage->colPageHold = s.colPageHold;
    pPage->noteNumber = s.noteNumber;
    pPage->noteCount1 = s.noteCount1;
    pPage->noteCount2 = s.noteCount2;
    // The page's lines raised its widest line as they were closed: the page end keeps it.
    pPage->widestLine = std::max(pPage->widestLine, s.widestLine);
    pPage->minChangeCount[0] = g_fmt.fmtChangeCount;
    pPage->minChangeCount[1] = s.changeCount2;
}

WORD FmtPageBoxDepth(const DSPPAGE* pPage, LONG lDepth)
{
    if (pPage->boxListCount == 0)
        return 0;
    DAMLIST& depths = FmtLayoutList(kDspListBoxDepths);
    LONG lBottom = lDepth;
    for (DWORD i = 0; i < pPage->boxListCount; ++i) {
        const DWORD iEntry = DWORD(pPage->boxListStart) + i;
        if (iEntry >= depths.cRecords)
            break;
        const auto* e = static_cast<const DSPBOXDEPTH*>(EngListSeek(&depths, iEntry));
        if (e->position > lDepth)
            break;
        lBottom = std::max<LONG>(lBottom, LONG(e->position) + e->height);
    }
    return WORD(lBottom - lDepth);
}

namespace {

// The bottom of the page's deepest placed box (list 16) in the normal views' measure, which
// leaves the page's top margin out as the draft view draws the boxes; 0 without boxes.
LONG PlacedBoxesBottomNormal(const DSPPAGE* pPage)
{
    DAMLIST& boxes = FmtLayoutList(kDspListBoxes);
    LONG lBottom = 0;
    for (DWORD i = pPage->firstBox; i < DWORD(pPage->firstBox) + pPage->boxCount && i < boxes.cRecords; ++i) {
        const auto* pBox = static_cast<const DSPBOX*>(EngListSeek(&boxes, i));
        if (pBox != nullptr && pBox->pageId == pPage->pageId)
            lBottom = std::max<LONG>(lBottom, LONG(pBox->y) + pBox->height - LONG(pPage->bodyOffset));
    }
    return lBottom;
}

}  // namespace

void FmtClosePage(BYTE /*bKind*/, BYTE /*bFlags*/)
{
    const FMTSTATE& f = g_fmt;
    DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return;
    const LONG lHeight = FmtLineHeight();
    LONG lDepth = LONG(f.vPos) + lHeight;
    LONG lDepth2 = LONG(f.vPos2) + lHeight;
    const DSPCOLSET* pSet = FmtCurrentColumnSet();
    if (f.iColumn != 0 && f.iColumn >= g_fmtPg.colCount && pSet != nullptr) {
        // The last column of a set: the set reaches as deep as its deepest column.
        lDepth = std::max<LONG>(lDepth, pSet->endPage);
        lDepth2 = std::max<LONG>(lDepth2, pSet->endNormal);
    } else if (f.boxLineMode != 0) {
        lDepth = LONG(pPage->bodyBottom) - f.noteReserve;
    }
    // Inside a table the page reaches down to the row the break ends in: a kept row's current
    // placement, else the row's top and heights (its deepest cell may lie below this line).
    FmtRowBottoms(&lDepth, &lDepth2);
    if (pPage->anchoredBoxes != 0) {
        // Anchored boxes can push the page's lines below the one that ends it.
        DAMLIST& lines = FmtLayoutList(kDspListLines);
        for (DWORD i = 0; i < pPage->lineCount; ++i) {
            const DWORD iLine = pPage->firstLine + i;
            if (iLine >= lines.cRecords)
                break;
            const auto* pLine = static_cast<const DSPLINE*>(EngListSeek(&lines, iLine));
            lDepth = std::max<LONG>(lDepth, LONG(pLine->topPage) + pLine->heightPage);
        }
    }
    pPage->boxDepth = FmtPageBoxDepth(pPage, 0);
    pPage->boxExtraDepth = lDepth < pPage->boxDepth ? FmtPageBoxDepth(pPage, lDepth) : 0;
    // Without a depth list the placed boxes give how far they reach below the text.
    if (pPage->boxListCount == 0)
        pPage->boxExtraDepth = WORD(std::clamp<LONG>(PlacedBoxesBottomNormal(pPage) - lDepth2, 0, 0xFFFF));
    lDepth2 += pPage->boxExtraDepth;
    pPage->extentHeight = WORD(std::max<LONG>(0, lDepth - LONG(pPage->bodyOffset)));
    pPage->pageHeightNormal = WORD(std::max<LONG>(0, lDepth2));
    FmtPageEndValues(pPage);
}

void FmtPageAlign(int iMode)
{
    DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr || pPage->numberPosKind == 0)
        return;
    int a = pPage->numberPosKind;
    if ((g_fmt.bPendingPage & kPendingCountsAsSix) != 0)
        a = 6;
    const WORD wLeft = pPage->bodyLeft;
    const WORD wRight = pPage->bodyRight;
    const bool bOdd = (pPage->numbers[0] & 0x01) != 0;
    if (a == iMode || (a == 9 && iMode == 1) || (a == 10 && iMode == 5)) {
        pPage->numberX = bOdd ? wRight : wLeft;
        return;
    }
    switch (a - iMode) {
    case 1: pPage->numberX = WORD((LONG(wLeft) + wRight) / 2); break;
    case 2: pPage->numberX = wRight; break;
    case 3: pPage->numberX = bOdd ? wRight : wLeft; break;
    default: break;
    }
}

// Where every layout list stands when a page begins (listPos: the current record's index, 0 for a
// list with none) and the drawing state before the page's first line (startState: the structure
// lists' positions and the first segment of the line), so that trimming and drawing can start at
// the page.
static void PageStartPositions(DSPPAGE* pPage)
{
    // FIXME: the paragraph records and their borders (lists 25 and 26) count on when the text
    // is formatted again from an earlier page, since the step back does not take them back yet:
    // their positions stay 0 until it does.
    for (UINT i = 0; i < kDspListCount; ++i)
        pPage->listPos[i] = i == kDspListParagraphs || i == kDspListLineObjs ? 0 : CurrentIndex(i);
    LINESTATE& st = pPage->startState;
    st = LINESTATE{};
    st.word[kLsTextArea] = CurrentIndex(kDspListColumns);
    st.word[kLsColSet] = CurrentIndex(kDspListColSets);
    st.word[kLsTable] = CurrentIndex(kDspListTables);
    st.word[kLsCell] = CurrentIndex(kDspListCells);
    st.word[kLsRow] = CurrentIndex(kDspListRows);
    // The page's first segment record, counted from the page before it (the running count may
    // lag behind a road that moved the lines without it), and the running count with it.
    const DWORD iPage = CurrentIndex(kDspListPages);
    DSPPAGE before{};
    const bool fBefore = iPage > 0 && DAMcopy(&g_eng.doc.aLists[kDspListPages], iPage - 1, &before) != FALSE;
    st.word[kLsSegment] = FmtSegmentsBeforeLine(pPage->firstLine, fBefore ? &before : nullptr);
    g_fmt.segmentTotal = st.word[kLsSegment];
    st.word[kLsLineAttr] = CurrentIndex(kDspListLineAttrs);
    st.word[kLsLineNumDef] = CurrentIndex(kDspListLineNumDefs);
    st.word[kLsRowPos] = CurrentIndex(kDspListRowPos);
}

LONG FmtPageViewReachAbove(const DSPPAGE& page)
{
    if ((page.pageFlags & kDpEdgeTop) != 0)
        return page.topOffset;
    return (page.pageFlags3 & kDp3BindingMask) == kBindingTop ? page.bindingWidth : 0;
}

LONG FmtPageViewReachBelow(const DSPPAGE& page)
{
    if ((page.pageFlags & kDpEdgeBottom) != 0)
        return std::max<LONG>(0, LONG(page.paperHeight) - page.topOffset);
    const LONG lBinding = (page.pageFlags3 & kDp3BindingMask) == kBindingBottom ? page.bindingWidth : 0;
    return LONG(page.pageHeightPage) + page.extraBottom + lBinding;
}

void FmtMarkLastPage()
{
    if (DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr)
        pPage->pageFlags = BYTE((pPage->pageFlags & ~kDpKindMask) | kDpKindLast);
}

void FmtBeginPage(BYTE /*bKind*/, BYTE bFlags)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    ++s.pageCount;
    ++s.pageCount2;
    ++s.pageNumberCount;
    DSPPAGE* pOld = FmtCurrentPage();
    f.vPos2 = 0;
    f.vCount = 0;
    f.bPendingPage = 0;
    s.pageSuppress = 0;
    // The current page's centring belongs to the page its code stands on: the next page opens
    // without it (the centring of every page holds on), so neither a later centring code nor
    // the page dialog finds it still on there.
    //f.settings.bCenterCurrentPage = 0;
    f.fmtChangeCount = 0;
    s.changeCount2 = 0;
    s.pageBalanceCount = 0;
    if (g_eng.doc.wContextKind == 0 && (s.pageNumberByte & 0x01) != 0)
        s.pageNumberValue = 0;
    if (f.iColumn != 0 && (bFlags & kFmtBreakColumn) == 0)
        (void)EngListNext(&FmtLayoutList(kDspListColGaps));
    // A kept table row's placements step on at the row's first line on the new page
    // (FmtKeepRowPlacement, as the line opens), once the page and its limits are set up.

    if (pOld != nullptr) {
        WORD wWidth = 0;
        FmtPageBodyLimits(&wWidth, &pOld->pageMarginLeft, &pOld->pageMarginRight);
        if ((pOld->pageFlags & kPageOfItsOwn) == kPageOfItsOwn) {
            ++s.pagesOfOwn;
            s.runningDepth += kPageGap + pOld->depthAdjust;
        }
    }
    FmtPageAlign(5);

    // A page followed by another is no longer the last of the text. When it was, the records
    // after it are left from a longer layout before and hold nothing of this one.
    const bool bOldWasLast = pOld != nullptr && (pOld->pageFlags & kDpKindMask) == kDpKindLast;
    if (pOld != nullptr)
        pOld->pageFlags &= BYTE(~kDpKindMask);
    // The old page ends with the line above the one that opens the new page (the line list
    // stands on it): a count grown by lines that have gone on to the new page since (a
    // balancing, a table moved on with its first row) would draw them on both pages.
    if (const DWORD iOpening = CurrentIndex(kDspListLines); pOld != nullptr && iOpening >= pOld->firstLine)
        pOld->lineCount = std::min<DWORD>(pOld->lineCount, iOpening - pOld->firstLine);
    const DSPPAGE old = pOld != nullptr ? *pOld : DSPPAGE{};
    DAMLIST& pages = FmtLayoutList(kDspListPages);
    const bool bFirst = pages.pCurrent == nullptr;
    auto* pNew = static_cast<DSPPAGE*>(EngListNext(&pages));
    // A pass over laid-out pages (a reformat, or a replay of the breaks the text holds) finds the
    // page's record from the last pass with what that pass closed into it: a replay closes no
    // page again, so setting the record up afresh would lose its depth. A record the list just
    // grew by holds nothing yet and is set up as a new page is.
    const bool bAfresh = bFirst || pNew->paperWidth == 0 || bOldWasLast;
    if (bAfresh)
        EngPageSetup(pNew, bFirst ? nullptr : &old, WORD(pages.iCurrent), old.setupAlign);
    else
        // The page's centring is that of the settings the page now opens in, not of the pass
        // that set the record up (a centring code put in or taken out before it since).
        EngPageCentringAtStart(pNew);
    // A replayed page end keeps the page's place from the layout that closed the pages before it;
    // a page laid out anew, or set up afresh, stands below the old page as it is now.
    if (!bFirst && (bAfresh || FmtReplayNow() == 0)) {
        // In the page view the paper of the pages stands apart by the gap.
        const WORD wGap = (s.layoutFlags & kFmtLayoutNoGap) != 0 ? 0 : kPageGap;
        pNew->absTopNormal = old.absTopNormal + old.pageHeightNormal + wGap;
        pNew->absTopPage = old.absTopPage + FmtPageViewReachBelow(old) + wGap + FmtPageViewReachAbove(*pNew);
    }
    // The line list already stands on the line that opens the new page.
    pNew->firstLine = CurrentIndex(kDspListLines);
    pNew->lineCount = 0;
    PageStartPositions(pNew);
    // The page, chapter and volume numbers the codes on the page step count from the page's own.
    FmtCountersFromPage(*pNew);
    f.vPos = pNew->bodyOffset;

    if (s.delayedCount != 0 && FmtReplayNow() == 0 && FmtDueDelayedCodes() == 0
        && (FmtPastNumberLimit() == 0 || f.iColumn != 0 || FmtCursorInTable() || s.colPageHold != 0
            || f.noteReserve != 0 || s.pageCount != s.pageNumberBase || f.boxLineMode != 0))
        InsertDueCodesOnce();

    f.pageState |= kFmtPsPageBegun;
    if (s.colPageHold == 0)
        f.noteReserve = 0;
}

void FmtNoteColumnStep(BYTE /*bKind*/, BYTE bFlags)
{
    FMTPAGESTATE& s = g_fmtPg;
    const WORD wKind = g_eng.doc.wContextKind;
    if (wKind == 0) {
        if (s.noteLineCount > 0)
            --s.noteLineCount;
        if (s.colPageHold > 0)
            --s.colPageHold;
        return;
    }
    if (!InNoteWithAreas())
        return;
    DAMLIST& notes = FmtLayoutList(kDspListNotes);
    if (notes.cRecords == 0 && EngDamEnsureBlock(&notes) == 0)
        return;
    const DSPNOTEENTRY prev = notes.pCurrent != nullptr ? *static_cast<const DSPNOTEENTRY*>(static_cast<void*>(notes.pCurrent))
                                                        : DSPNOTEENTRY{};
    const bool bFirstArea = notes.pCurrent == nullptr;
    auto* pEntry = static_cast<DSPNOTEENTRY*>(EngListNext(&notes));
    std::memset(pEntry, 0, sizeof *pEntry);
    pEntry->columnCount = prev.columnCount;
    pEntry->pageCount = prev.pageCount;
    if ((bFlags & kFmtBreakPage) != 0)
        ++pEntry->pageCount;
    else if (g_fmt.iColumn != 0)
        ++pEntry->columnCount;
    pEntry->column = BYTE(g_fmt.iColumn);
    WORD wTop = WORD(g_fmt.lNoteAreaTop);
    if (wKind == kNoteKindFoot && !bFirstArea)
        wTop = WORD(wTop + s.firstNoteOffset);
    pEntry->areaTop = wTop;
    pEntry->areaWidth = WORD(g_fmt.colLimitRight - g_fmt.colLimitLeft);
    g_fmt.noteReserve = wTop;
}

void FmtCloseNoteArea(BYTE bKind, BYTE /*bFlags*/)
{
    if (!InNoteWithAreas())
        return;
    auto* pArea = FmtLayoutCurrent<DSPNOTEAREA>(kDspListNoteAreas);
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pArea == nullptr || pPage == nullptr)
        return;
    // FIXME: while the document end is completed, an area past the notes shown is cleared here
    // with the note numbering of the completion pass.
    const DSPCOLSET* pSet = FmtCurrentColumnSet();
    const bool bLaterColumn = g_fmt.iColumn > 1 && pSet != nullptr;
    const LONG lTop = bLaterColumn ? pSet->topNormal : 0;
    pArea->top = WORD(bLaterColumn ? pSet->topPage : pPage->bodyOffset);
    if (g_eng.doc.wContextKind == kNoteKindArea) {
        const bool bColumn = g_fmt.iColumn != 0;
        pArea->left = bColumn ? g_fmt.colLimitLeft : pPage->bodyLeft;
        pArea->width = WORD((bColumn ? g_fmt.colLimitRight : pPage->bodyRight) - pArea->left);
        pArea->separatorWidth = g_fmt.noteSep.length;
    }
    const LONG lHeight = FmtLineAdvance(bKind, 0) + LONG(g_fmt.vPos2) - lTop + pPage->boxDepth;
    pArea->height = WORD(std::max<LONG>(0, lHeight));
}

int FmtWidowOrphan()
{
    const FMTSTATE& f = g_fmt;
    if ((f.pageState & 0x03) != kFmtPsSoftEnd || (f.settings.bWidowOrphan & 0x01) == 0)
        return -1;
    const bool bPageStart = (f.pageState & kFmtPsPageBegun) != 0;
    const bool bColumns = f.iColumn != 0 && g_fmtPg.colCount > 1 && (f.lineRec.kindFlags & kDlColumnFirst) != 0;
    if (!bPageStart && !bColumns)
        return -1;
    return FmtBalancePage(0, 2);
}

void FmtPageStepBack(BYTE bKind, BYTE bBreakFlags)
{
    FMTPAGESTATE& s = g_fmtPg;
    DAMLIST& pages = FmtLayoutList(kDspListPages);
    const DWORD iPageBefore = pages.pCurrent != nullptr ? pages.iCurrent : 0;
    const bool bColumnStep = (bBreakFlags & kFmtBreakColumn) != 0 && g_fmt.iColumn != 0;
    if (bColumnStep)
        FmtColumnStepBack(bKind, bBreakFlags, 0);
    if ((bBreakFlags & kFmtBreakPage) == 0)
        return;
    // A page end in columns that ends no column gave the column a gap record on the new page
    // (FmtBeginPage): the one on the page before is current again.
    if (!bColumnStep && g_fmt.iColumn != 0) {
        DAMLIST& gaps = FmtLayoutList(kDspListColGaps);
        if (gaps.pCurrent != nullptr && gaps.iCurrent > 0)
            (void)EngListSeek(&gaps, gaps.iCurrent - 1);
    }
    // Without a column step a kept row's placements step back with the page here.
    if (!bColumnStep && (bBreakFlags & kFmtBreakCell) == 0)
        FmtRowPlacementStepBack();
    if (pages.pCurrent == nullptr || iPageBefore == 0)
        return;
    // The column step may have put the page list on its column's page already.
    if (pages.iCurrent == iPageBefore)
        (void)EngListSeek(&pages, iPageBefore - 1);
    // The numbers in force are the previous page's as its end left them, and so is the current
    // page's centring (FmtBeginPage turned it off): on when that page stands centred while the
    // centring of every page is off.
    if (const DSPPAGE* pBack = FmtCurrentPage(); pBack != nullptr) {
        FmtCountersFromPage(*pBack);
        g_fmt.settings.bCenterCurrentPage =
            BYTE((pBack->pageFlags2 & kDp2Centred) != 0 && g_fmt.settings.bCenterPages == 0 ? 1 : 0);
    }
    if (s.pageCount > 0)
        --s.pageCount;
    if (s.pageCount2 > 0)
        --s.pageCount2;
    if (s.pageNumberCount > 0)
        --s.pageNumberCount;
    // The line stepped back to is the previous page's last: its top is where vPos stood.
    const DSPLINE& r = g_fmt.lineRec;
    g_fmt.vPos = WORD(r.topPage);
    g_fmt.vPos2 = WORD(r.topNormal);
}

DSPPAGE* FmtSetUpFirstPage()
{
    DAMLIST& pages = FmtLayoutList(kDspListPages);
    auto* pFirst = pages.cRecords != 0 ? static_cast<DSPPAGE*>(EngListSeek(&pages, 0)) : nullptr;
    if (pFirst == nullptr || pFirst->paperWidth != 0)
        return pFirst;
    // No layout has set the text's first page up yet (a new text, or one just loaded): it is set
    // up from the page definition in force as any new page is, and every list starts with it.
    EngPageSetup(pFirst, nullptr, 0, 0);
    FmtCountersFromPage(*pFirst);
    pFirst->firstLine = 0;
    pFirst->lineCount = 0;
    for (DWORD& dwPos : pFirst->listPos)
        dwPos = 0;
    pFirst->startState = LINESTATE{};
    return pFirst;
}

void FmtResetPageList()
{
    FMTPAGESTATE& s = g_fmtPg;
    s.pageCount = s.pageCount2 = s.pageNumberCount = 0;
    s.cColSets = 0;
    const DSPPAGE* pFirst = FmtSetUpFirstPage();
    g_fmt.vPos = pFirst != nullptr ? pFirst->bodyOffset : 0;
    g_fmt.vPos2 = 0;
    g_fmt.vCount = 0;
}

void FmtSaveNoteContext()
{
    const FMTSTATE& f = g_fmt;
    const FMTPAGESTATE& s = g_fmtPg;
    FMTNOTECONTEXT& c = g_fmtNoteContext;
    c.pageCount = s.pageCount;
    c.pageCount2 = s.pageCount2;
    c.pageNumberCount = s.pageNumberCount;
    std::memcpy(c.abPageDef, f.settings.abPageDef, sizeof c.abPageDef);
    std::memcpy(c.abFormDesc, f.settings.abFormDesc, sizeof c.abFormDesc);
    c.wLineHeight = f.settings.wLineHeight;
    c.wLineHeight2 = f.settings.wLineHeight2;
    c.dwLineSpacing = f.settings.dwLineSpacing;
    c.pageNumberByte = s.pageNumberByte;
    c.pendingPage = f.bPendingPage;
    c.fColumns = f.iColumn != 0 ? 1 : 0;
    c.colType = s.colType;
    c.colCount = s.colCount;
    std::memcpy(c.columnSpec, s.columnSpec, sizeof c.columnSpec);
    c.lNoteAreaTop = f.lNoteAreaTop;
}

void FmtBeginNoteText(BYTE bMode)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    const FMTNOTECONTEXT& c = g_fmtNoteContext;
    constexpr BYTE kPendingTaken = 0x0D;   // the pending page bits a note takes over
    s.pageCount = c.pageCount;
    s.pageCount2 = c.pageCount2;
    s.pageNumberCount = c.pageNumberCount;
    s.colPageHold = 0;
    s.noteLineCount = 0;
    std::memcpy(f.settings.abPageDef, c.abPageDef, sizeof c.abPageDef);
    std::memcpy(f.settings.abFormDesc, c.abFormDesc, sizeof c.abFormDesc);
    f.settings.wLineHeight = c.wLineHeight;
    f.settings.wLineHeight2 = c.wLineHeight2;
    f.settings.dwLineSpacing = c.dwLineSpacing;
    s.pageNumberByte = c.pageNumberByte;
    f.bPendingPage = BYTE((f.bPendingPage & ~kPendingTaken) | (c.pendingPage & kPendingTaken));
    FmtResetPageDefaults(0, 8);
    if ((bMode & 0x02) != 0 && c.fColumns != 0 && c.colCount != 0) {
        s.colType = c.colType;
        s.colCount = c.colCount;
        std::memcpy(s.columnSpec, c.columnSpec, sizeof s.columnSpec);
        f.iColumn = 1;
        FmtSyncColumnWords();
        FmtSetLineLimits();
        for (UINT iList : {kDspListColumns, kDspListColGaps}) {
            DAMLIST& l = FmtLayoutList(iList);
            if (l.cRecords != 0)
                (void)EngListSeek(&l, 0);
        }
        (void)FmtReopenLine(1, 2, 0);
    }
    if (g_eng.doc.wContextKind == kNoteKindArea)
        f.lNoteAreaTop = c.lNoteAreaTop;
}
