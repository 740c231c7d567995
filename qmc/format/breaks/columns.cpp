// columns.cpp: the columns of a set at line ends: geometry, limits, the next column, the
// column's close and the step back into the previous column.
#include "format/breaks/columns.h"

#include "format/handlers/borders.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/listtable.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/pagetrans.h"
#include "format/breaks/rowplace.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/columndef.h"
#include "format/interp/interp.h"
#include "format/lineendseams.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {


WORD PageIndex()
{
    const DAMLIST& l = FmtLayoutList(kDspListPages);
    return WORD(l.pCurrent != nullptr ? l.iCurrent : 0);
}

void TakeColumnLimits(const DSPCOLUMN& c)
{
    g_fmt.colLimitLeft = WORD(c.left + c.offLeft);
    g_fmt.colLimitRight = WORD(std::max<LONG>(LONG(c.left) + c.width - c.offRight, LONG(g_fmt.colLimitLeft) + 1));
}

// The state of the column the three column lists stand on: the column's bottom from its gap
// record, the depth left in the set (over colCurrent and the columns after it) and the column's
// limits. The current column record, or null without one.
const DSPCOLUMN* TakeColumnState()
{
    FMTPAGESTATE& s = g_fmtPg;
    const DSPCOLGAP* pGap = FmtLayoutCurrent<DSPCOLGAP>(kDspListColGaps);
    const DSPCOLSET* pSet = FmtCurrentColumnSet();
    s.colBottom = pGap != nullptr ? pGap->bottomPage : 0xFFFF;
    if (s.colBottom == 0xFFFF || pSet == nullptr)
        s.colRemaining = -1;
    else
        s.colRemaining = (LONG(s.colBottom) - pSet->topPage) * LONG(s.colCount - g_fmt.iColumn + 1);
    const DSPCOLUMN* pCol = FmtCurrentColumn();
    if (pCol != nullptr)
        TakeColumnLimits(*pCol);
    return pCol;
}

// The notes of a newspaper column that ends: from its first entry (the one after it while a
// note is held over) to the current entry of the note list, as long as they are the column's.
// Their count and the depth of the last go to the column; each entry's area stands below the
// column's text (or above the page's footnote zone on a page with the notes at the bottom),
// as wide as the column's text.
void PlaceColumnNotes(DSPCOLUMN* pCol, const DSPCOLGAP* pGap)
{
    DAMLIST& notes = FmtLayoutList(kDspListNotes);
    if (notes.pCurrent == nullptr)
        return;
    const DWORD iLast = notes.iCurrent;
    const DWORD iFirst = DWORD(pCol->firstNote) + (g_fmtPg.colPageHold != 0 ? 1 : 0);
    if (iFirst > iLast || iLast >= notes.cRecords)
        return;
    const DSPPAGE* pPage = FmtCurrentPage();
    const bool bAtBottom = pPage != nullptr && (pPage->pageFlags & kDpNotesAtBottom) != 0;
    const WORD wDepth = pGap != nullptr ? pGap->bottomPage : g_fmt.vPos;
    WORD wCount = 0;
    for (DWORD i = iFirst; i <= iLast; ++i) {
        auto* e = static_cast<DSPNOTEENTRY*>(EngListSeek(&notes, i));
        if (g_fmtPg.colPageHold != 0 && e->column != pCol->number)
            break;
        e->areaTop = bAtBottom ? WORD(pPage->bodyBottom - pPage->separatorHeight) : WORD(e->offset + wDepth);
        e->areaLeft = WORD(pCol->left + pCol->offLeft);
        e->areaWidth = WORD(pCol->width - pCol->offLeft - pCol->offRight);
        pCol->noteDepth = WORD(e->offset + e->height + e->spaceBelow);
        ++wCount;
    }
    pCol->noteCount = wCount;
    (void)EngListSeek(&notes, iLast);
}

}  // namespace

DSPCOLSET* FmtCurrentColumnSet()
{
    return FmtLayoutCurrent<DSPCOLSET>(kDspListColSets);
}

DSPCOLUMN* FmtCurrentColumn()
{
    return FmtLayoutCurrent<DSPCOLUMN>(kDspListColumns);
}

bool FmtColumnGeometry(UINT n, WORD* pwLeft, WORD* pwWidth, WORD* pwOffLeft, WORD* pwOffRight)
{
    const UINT nCols = g_fmtPg.colCount;
    if (n == 0 || n > nCols || nCols < 2)
        return false;
    std::vector<WORD> e(2 * nCols);
    const LONG xLeft = g_fmt.pageBodyLeft;
    FmtColumnEdges(e.data(), xLeft, LONG(g_fmt.pageBodyRight) - xLeft);
    const UINT i = n - 1;
    // Each gutter's two edges meet at its middle; each column keeps half of it.
    const LONG lGapBefore = i > 0 ? std::max<LONG>(0, LONG(e[2 * i]) - e[2 * i - 1]) : 0;
    const LONG lGapAfter = i + 1 < nCols ? std::max<LONG>(0, LONG(e[2 * i + 2]) - e[2 * i + 1]) : 0;
    const LONG lLeft = LONG(e[2 * i]) - (lGapBefore - lGapBefore / 2);
    const LONG lRight = LONG(e[2 * i + 1]) + lGapAfter / 2;
    *pwLeft = WORD(lLeft);
    *pwWidth = WORD(std::max<LONG>(1, lRight - lLeft));
    *pwOffLeft = WORD(lGapBefore - lGapBefore / 2);
    *pwOffRight = WORD(lGapAfter / 2);
    return true;
}

void FmtColumnLimits(UINT n, WORD* pwLeft, WORD* pwRight)
{
    WORD wLeft = g_fmt.pageBodyLeft;
    WORD wRight = g_fmt.pageBodyRight;
    WORD wColLeft = 0;
    WORD wWidth = 0;
    WORD wOffLeft = 0;
    WORD wOffRight = 0;
    if (FmtColumnGeometry(n, &wColLeft, &wWidth, &wOffLeft, &wOffRight)) {
        wLeft = WORD(wColLeft + wOffLeft);
        wRight = WORD(wColLeft + wWidth - wOffRight);
    }
    *pwLeft = wLeft;
    *pwRight = wRight > wLeft ? wRight : WORD(wLeft + 1);
}

int FmtColumnTest(LONG x)
{
    const UINT n = g_fmt.iColumn;
    if (n == 0 || n >= g_fmtPg.colCount)
        return 2;
    WORD wLeft = 0;
    WORD wRight = 0;
    FmtColumnLimits(n, &wLeft, &wRight);
    // Inside a table the column's text starts where the table does.
    if (const DSPTABLE* pTable = FmtCurrentTable(); pTable != nullptr)
        wLeft = WORD(wLeft + pTable->tableLeft);
    if (x < wLeft)
        return 1;
    FmtColumnLimits(n + 1, &wLeft, &wRight);
    return x > wLeft ? 4 : 2;
}

WORD FmtSpaceAfterLine(BYTE bKind, BYTE /*bFlags*/)
{
    const LONG lHeight = FmtLineHeight();
    const LONG lAdvance = FmtLineAdvance(bKind, 0);
    const LONG lExtra = std::max<LONG>(0, lAdvance - lHeight);
    const long long llShare = ((long long)lHeight * g_fmtPg.spaceAfterFactor) >> 16;
    return WORD(lExtra + llShare);
}

bool FmtSetColumnRecords(UINT n, DSPCOLGAP* pGap, DSPCOLUMN* pCol)
{
    const DSPCOLSET* pSet = FmtCurrentColumnSet();
    if (pSet == nullptr || n == 0 || n > g_fmtPg.colCount)
        return false;
    const DWORD iGap = pSet->firstGap + (n - 1);
    const DWORD iCol = pSet->firstColumn + (n - 1);
    DAMLIST& gaps = FmtLayoutList(kDspListColGaps);
    DAMLIST& cols = FmtLayoutList(kDspListColumns);
    if (iGap >= gaps.cRecords || iCol >= cols.cRecords)
        return false;
    // Each list is put back on the record it stood on.
    const auto copy = [](DAMLIST& l, DWORD i, void* pOut, size_t cb) {
        const bool bHad = l.pCurrent != nullptr;
        const DWORD iHere = l.iCurrent;
        std::memcpy(pOut, EngListSeek(&l, i), cb);
        if (bHad)
            (void)EngListSeek(&l, iHere);
    };
    copy(gaps, iGap, pGap, sizeof(DSPCOLGAP));
    copy(cols, iCol, pCol, sizeof(DSPCOLUMN));
    return true;
}

void FmtRaiseToRowBottom(WORD* pwBottom, WORD* pwBottom2)
{
    const DSPROW* pRow = FmtCurrentRow();
    if (pRow == nullptr)
        return;
    LONG lBottom = LONG(pRow->topPage) + pRow->heightPage;
    LONG lBottom2 = LONG(pRow->topNormal) + pRow->heightNormal;
    // A kept row is placed by its placements: the one it stands in gives its bottom here.
    const auto* pPos = FmtLayoutCurrent<DSPROWPOS>(kDspListRowPos);
    if ((pRow->rowFlags & kDrwKept) != 0 && pPos != nullptr) {
        lBottom = pPos->bottomPage;
        lBottom2 = pPos->bottomNormal;
    }
    if (const DSPTABLE* pTable = FmtCurrentTable(); pTable != nullptr && SHORT(pTable->skewOffset) > 0) {
        lBottom += SHORT(pTable->skewOffset);
        lBottom2 += SHORT(pTable->skewOffset);
    }
    *pwBottom = WORD(std::max<LONG>(*pwBottom, lBottom));
    *pwBottom2 = WORD(std::max<LONG>(*pwBottom2, lBottom2));
}

bool FmtColumnDepth(UINT n, BYTE bKind, BYTE bFlags, FMTCOLDEPTH* pOut)
{
    *pOut = FMTCOLDEPTH{};
    DSPCOLGAP gap{};
    DSPCOLUMN col{};
    if (!FmtSetColumnRecords(n, &gap, &col))
        return false;
    pOut->top = gap.gapTop;
    pOut->bottom = gap.bottomPage;
    pOut->bottom2 = gap.bottomNormal;
    FmtRaiseToRowBottom(&pOut->bottom, &pOut->bottom2);
    pOut->spaceAfter = FmtSpaceAfterLine(bKind, bFlags);
    return true;
}

LONG FmtNextLineDepth()
{
    const FMTPAGESTATE& s = g_fmtPg;
    const DSPCOLSET* pSet = FmtCurrentColumnSet();
    if (g_fmt.iColumn == 0 || (s.noteContinuation & kFmtNoteContinuesDepth) != 0 || pSet == nullptr)
        return FmtLineAdvance(0, 0) + LONG(g_fmt.vPos2) + g_fmt.noteReserve;
    return LONG(pSet->endPage) + g_fmt.noteReserve;
}

WORD FmtColumnGapCenter()
{
    const UINT n = g_fmt.iColumn;
    if (n <= 1) {
        const DSPPAGE* pPage = FmtCurrentPage();
        return pPage != nullptr ? pPage->bodyLeft : g_fmt.pageBodyLeft;
    }
    WORD wLeft = 0, wWidth = 0, wOffLeft = 0, wOffRight = 0;
    if (!FmtColumnGeometry(n, &wLeft, &wWidth, &wOffLeft, &wOffRight))
        return g_fmt.pageBodyLeft;
    // The column's left edge is the middle of the gutter before it.
    return wLeft;
}

void FmtCloseColumn(BYTE bKind, BYTE bFlags)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    FmtCloseNoteArea(bKind, bFlags);
    // A column or page end inside a cell of a kept row closes the row's placement here; a cell
    // end records the cell in its transition instead.
    if ((bFlags & kFmtBreakCell) == 0)
        FmtCloseRowPlacement();
    if (DSPPAGE* pPage = FmtCurrentPage(); pPage != nullptr) {
        if ((s.noteContinuation & kFmtNoteContinues) != 0)
            pPage->pageFlags &= BYTE(~kDpNotesAtBottom);
        else
            pPage->pageFlags |= kDpNotesAtBottom;
    }
    if (f.iColumn == 0)
        return;
    WORD wSpace = FmtSpaceAfterLine(bKind, bFlags);
    // A bordered paragraph's line closes with the border's inset below it.
    if ((f.paraBorderState & kFmtBorderPara) != 0 && f.boxLineMode == 0) {
        FMTBORDERINSETS ins{};
        FmtBorderInsetValues(&ins);
        wSpace = WORD(wSpace + ins.last);
    }
    DSPCOLGAP* pGap = FmtLayoutCurrent<DSPCOLGAP>(kDspListColGaps);
    DSPCOLUMN* pCol = FmtCurrentColumn();
    DSPCOLSET* pSet = FmtCurrentColumnSet();
    if (pGap != nullptr) {
        pGap->bottomNormal = WORD(f.vPos2 + wSpace);
        pGap->bottomPage = WORD(f.vPos + wSpace);
        if (f.boxLineMode != 0) {
            const DSPPAGE* pPage = FmtCurrentPage();
            if (pPage != nullptr)
                pGap->bottomPage = WORD(pPage->bodyBottom - f.noteReserve);
        }
    }
    if (pCol != nullptr)
        pCol->lastPage = PageIndex();
    if ((bFlags & kFmtBreakColumn) != 0) {
        f.lineRec.kindFlags |= kDlTextAreaLast;
        if (pCol != nullptr) {
            pCol->colSetMaxPage = s.colSetMaxPage;
            pCol->noteReserve = f.noteReserve;
            pCol->colPageHold = s.colPageHold;
            if (g_eng.doc.wContextKind == 0 && (s.colType & kFmtColParallelBit) == 0)
                PlaceColumnNotes(pCol, pGap);
        }
    }
    // The set reaches as deep as its deepest column.
    if (pSet != nullptr && pGap != nullptr) {
        pSet->endNormal = std::max<SHORT>(pSet->endNormal, SHORT(pGap->bottomNormal));
        pSet->endPage = std::max<SHORT>(pSet->endPage, SHORT(pGap->bottomPage));
    }
}

void FmtBeginColumn(BYTE /*bKind*/, BYTE bFlags, int iArg)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    if (f.iColumn == 0)
        return;
    s.colSetMaxPage = std::max(s.colSetMaxPage, PageIndex());
    DSPCOLUMN* pOld = FmtCurrentColumn();
    const DSPCOLUMN old = pOld != nullptr ? *pOld : DSPCOLUMN{};
    if (pOld != nullptr)
        pOld->balanceDepth = s.balanceDepth;
    DSPCOLSET* pSet = FmtCurrentColumnSet();
    if (pSet == nullptr)
        return;
    if (f.iColumn < s.colCount) {
        if (pSet->startPage != PageIndex())
            (void)EngListSeek(&FmtLayoutList(kDspListPages), pSet->startPage);
        ++f.iColumn;
        if ((f.breakState & (kFmtBsBalancing | kFmtBsBalanceSecond)) == kFmtBsBalancing && (f.bLineState & 0x01) == 0) {
            // The columns still to come share what is left of the set's depth.
            const LONG lThis = LONG(f.vPos) + FmtLineHeight() + old.noteDepth - pSet->topPage;
            const LONG lLeft = std::max<LONG>(0, LONG(s.balanceTotal) - lThis);
            s.balanceDepth = WORD(lLeft / LONG(s.colCount - f.iColumn + 1) + pSet->topPage);
        }
        f.vPos2 = WORD(pSet->topNormal);
        f.vPos = WORD(pSet->topPage);
    } else {
        // After the last column a new set begins: at the top of the next page when the line end
        // ends the page, else below the deepest column of the set before. Its top and first line
        // are where its first line stands, so that a column definition there finds itself at
        // the top of the set and acts without a column break before it.
        f.iColumn = 1;
        s.colSetMaxPage = PageIndex();
        f.vPos2 = WORD(pSet->endNormal);
        f.vPos = WORD(pSet->endPage);
        const DSPCOLSET prev = *pSet;
        DAMLIST& cols = FmtLayoutList(kDspListColumns);
        DAMLIST& gaps = FmtLayoutList(kDspListColGaps);
        auto* pNext = static_cast<DSPCOLSET*>(EngListNext(&FmtLayoutList(kDspListColSets)));
        const WORD wKeptWord = pNext->balanceWord;
        *pNext = prev;
        pNext->firstColumn = cols.pCurrent != nullptr ? cols.iCurrent + 1 : 0;
        pNext->firstGap = gaps.pCurrent != nullptr ? gaps.iCurrent + 1 : 0;
        const bool bNextPage = (bFlags & kFmtBreakPage) != 0;
        pNext->startPage = WORD(bNextPage ? PageIndex() + 1 : PageIndex());
        const DSPPAGE* pPage = FmtCurrentPage();
        pNext->topNormal = pNext->endNormal = bNextPage ? SHORT(0) : prev.endNormal;
        pNext->topPage = pNext->endPage = bNextPage ? SHORT(pPage != nullptr ? pPage->bodyOffset : 0) : prev.endPage;
        const DAMLIST& lines = FmtLayoutList(kDspListLines);
        pNext->firstLine = lines.pCurrent != nullptr ? lines.iCurrent : 0;
        pNext->balanceWord = (wKeptWord != 0 && FmtReplayNow() == 0) ? wKeptWord : kFmtNoBalance;
        pSet = pNext;
    }
    if (old.noteCount != 0 && s.colPageHold == 0)
        f.noteReserve = 0;
    auto* pCol = static_cast<DSPCOLUMN*>(EngListNext(&FmtLayoutList(kDspListColumns)));
    // A reused list record is cleared byte for byte, padding included: assigning an empty record
    // copies its fields only, and the bytes between them would keep what an earlier layout left.
    std::memset(pCol, 0, sizeof *pCol);
    (void)FmtColumnGeometry(f.iColumn, &pCol->left, &pCol->width, &pCol->offLeft, &pCol->offRight);
    pCol->number = BYTE(f.iColumn);
    pCol->lastPage = PageIndex();
    pCol->colSetMaxPage = s.colSetMaxPage;
    // Every column of a set starts at the set's top (for a new set, where its first line stands).
    pCol->topNormal = pSet->topNormal;
    pCol->topPage = pSet->topPage;
    // The column's first line is the line being begun (the line list's current record).
    const DAMLIST& lines = FmtLayoutList(kDspListLines);
    pCol->lineWord = WORD(lines.pCurrent != nullptr ? lines.iCurrent : 0);
    pCol->balanceDepth = f.iColumn == 1 ? pSet->balanceWord : s.balanceDepth;
    if (iArg == 0)
        pCol->firstNote = WORD(old.firstNote + old.noteCount);
    TakeColumnLimits(*pCol);
    auto* pGap = static_cast<DSPCOLGAP*>(EngListNext(&FmtLayoutList(kDspListColGaps)));
    std::memset(pGap, 0, sizeof *pGap);
    pGap->gapTop = f.vPos;
}

void FmtColumnStepBack(BYTE /*bKind*/, BYTE bFlags, BYTE bStepFlags)
{
    FMTSTATE& f = g_fmt;
    FMTPAGESTATE& s = g_fmtPg;
    if (f.iColumn == 0)
        return;
    DAMLIST& cols = FmtLayoutList(kDspListColumns);
    DAMLIST& gaps = FmtLayoutList(kDspListColGaps);
    if (cols.pCurrent != nullptr && cols.iCurrent > 0)
        (void)EngListSeek(&cols, cols.iCurrent - 1);
    if (gaps.pCurrent != nullptr && gaps.iCurrent > 0)
        (void)EngListSeek(&gaps, gaps.iCurrent - 1);
    --f.iColumn;
    if (f.iColumn == 0) {
        f.iColumn = s.colCount;
        DAMLIST& sets = FmtLayoutList(kDspListColSets);
        if (sets.pCurrent != nullptr && sets.iCurrent > 0)
            (void)EngListSeek(&sets, sets.iCurrent - 1);
    }
    const DSPCOLUMN* pCol = TakeColumnState();
    if (pCol == nullptr)
        return;
    // The line limits go back to the column's, as the column's start set them going forward (the
    // break data's paragraph limits and indent, stepped back after this, override them).
    FmtSetLineLimits();
    if (pCol->lastPage != PageIndex())
        (void)EngListSeek(&FmtLayoutList(kDspListPages), pCol->lastPage);
    // A kept row's cell that went on into this column goes back to its placement in the column
    // before; a cell end leaves the placements to the cell's own step back.
    if ((bStepFlags & kFmtColumnBackNoTable) == 0 && (bFlags & kFmtBreakCell) == 0)
        FmtRowPlacementStepBack();
}

void FmtColumnReturn(DWORD iSet, DWORD iGap, DWORD iColumn)
{
    FMTSTATE& f = g_fmt;
    if (f.iColumn == 0)
        return;
    DAMLIST& cols = FmtLayoutList(kDspListColumns);
    if (cols.pCurrent != nullptr && cols.iCurrent == iColumn)
        return;
    for (const auto& [iList, i] : {std::pair{kDspListColSets, iSet}, std::pair{kDspListColGaps, iGap},
                                  std::pair{kDspListColumns, iColumn}}) {
        DAMLIST& l = FmtLayoutList(iList);
        if (i < l.cRecords)
            (void)EngListSeek(&l, i);
    }
    if (const DSPCOLUMN* pCol = FmtCurrentColumn(); pCol != nullptr && pCol->number != 0) {
        f.iColumn = pCol->number;
        g_fmtPg.colSetMaxPage = pCol->colSetMaxPage;
    }
    (void)TakeColumnState();
}
