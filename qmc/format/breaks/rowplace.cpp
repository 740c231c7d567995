// rowplace.cpp: the placements of kept table rows, the cell-end bookkeeping of a stored break,
// the spacing of a border definition and the depth of a page's boxes.
#include "format/breaks/rowplace.h"

#include "format/editnotes.h"
#include "display/lines/dspbox.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/rowpart.h"
#include "display/lines/dsptables.h"
#include "engine/engstate.h"
#include "engine/listtable.h"
#include "engine/liststep.h"
#include "format/breaks/columns.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linestart.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"

#include <algorithm>

namespace {

// The placement kinds of a border definition whose spacing a re-anchored row keeps below it.
constexpr BYTE kRpSpacingKindA = 3;
constexpr BYTE kRpSpacingKindB = 4;
// DSPCELLPOS::recordedFlags: the row's low four flags, and kDrpReplacesRow carried as 0x10.
constexpr BYTE kRpRowFlagsRecorded = 0x0F;
constexpr BYTE kRpReplacesRecorded = 0x10;
constexpr BYTE kRpRowSkewFirst = 0x04;   // DSPROW::rowSkewFlags: the first row of a skewed table

template <class T>
T* RpAt(UINT iList, DWORD i)
{
    return static_cast<T*>(EngListSeek(&FmtLayoutList(iList), i));
}

template <class T>
T* RpNext(UINT iList)
{
    return static_cast<T*>(EngListNext(&FmtLayoutList(iList)));
}

// The last placement (list 24) a kept row's cell reaches into.
DWORD RpLastPlacement(const DSPKEPTCELL& cell)
{
    return cell.firstPlacement + std::max<WORD>(cell.placements, 1) - 1;
}

DWORD RpIndex(UINT iList)
{
    return FmtLayoutList(iList).iCurrent;
}

DSPROW* RpKeptRow()
{
    DSPROW* pRow = FmtCurrentRow();
    return pRow != nullptr && (pRow->rowFlags & kDrwKept) != 0 ? pRow : nullptr;
}

// The placement, at the current position, that a row opens or a closed placement gives way to.
void RpFillPlacement(DSPROWPOS& p, const DSPROW& row)
{
    const FMTSTATE& f = g_fmt;
    const DSPTABLE* pTable = FmtCurrentTable();
    const DSPPAGE* pPage = FmtCurrentPage();
    p = DSPROWPOS{};
    p.columnSetIndex = RpIndex(kDspListColSets);
    p.textAreaIndex = RpIndex(kDspListColumns);
    p.topNormal = SHORT(f.vPos2);
    p.topPage = SHORT(f.vPos);
    p.bottomNormal = WORD(FmtLineBottom(false));
    p.bottomPage = WORD(FmtLineBottom(true));
    p.offset = row.offset;
    p.placeFlags = kDrpReplacesRow;
    p.firstCellPos = RpIndex(kDspListKeptRows2);
    p.tableFirstLine = pTable != nullptr ? pTable->tableFirstLine : 0;
    p.page = FmtPageIndex();
    p.absTopNormal = pPage != nullptr ? LONG(pPage->absTopNormal) : 0;
    p.absTopPage = pPage != nullptr ? LONG(pPage->absTopPage) : 0;
    p.gapIndex = RpIndex(kDspListColGaps);
    p.columnIndex = RpIndex(kDspListColumns);
    p.noteIndex = RpIndex(kDspListNotes);
}

DSPCELLPOS RpCellAt(const DSPROWPOS& p)
{
    return DSPCELLPOS{p.topNormal, p.topPage, 0, 0, 0, 0};
}

// The open cell's entry in the current placement records how deep its text reached there: to
// the bottom of the line that ends (FmtLineBottom).
void RpRecordCell(DSPROWPOS& p, const DSPROW& row)
{
    const WORD wBottomNormal = WORD(FmtLineBottom(false));
    const WORD wBottomPage = WORD(FmtLineBottom(true));
    // The placement record is packed: its fields are read as values, never bound by reference.
    p.bottomNormal = std::max(WORD(p.bottomNormal), wBottomNormal);
    p.bottomPage = std::max(WORD(p.bottomPage), wBottomPage);
    auto* pCell = static_cast<DSPCELLPOS*>(static_cast<void*>(FmtLayoutList(kDspListKeptRows2).pCurrent));
    if (pCell == nullptr)
        return;
    const int iDepth = int(wBottomPage) - int(pCell->topPage);
    pCell->recordedHeight = WORD(std::max(iDepth, 0));
    pCell->recordedFlags = BYTE((row.rowFlags & kRpRowFlagsRecorded)
                                | ((p.placeFlags & kDrpReplacesRow) != 0 ? kRpReplacesRecorded : 0));
    g_fmtTbl.keptLastPlacement = std::max(g_fmtTbl.keptLastPlacement, RpIndex(kDspListRowPos));
}

// Puts the page and column cursors on placement p's page and column: the page list's current
// record and the page counters move by the pages between (as a page start or a page step back
// moves them), the column lists go back to the placement's records.
void RpCursorsTo(const DSPROWPOS& p)
{
    DAMLIST& pages = FmtLayoutList(kDspListPages);
    const WORD wFrom = FmtPageIndex();
    if (pages.pCurrent != nullptr && p.page != wFrom && p.page < pages.cRecords) {
        (void)EngListSeek(&pages, p.page);
        FMTPAGESTATE& s = g_fmtPg;
        const int iPages = int(p.page) - int(wFrom);
        for (WORD* pw : {&s.pageCount, &s.pageCount2, &s.pageNumberCount})
            *pw = WORD(std::max(int(*pw) + iPages, 0));
    }
    FmtColumnReturn(p.columnSetIndex, p.gapIndex, p.columnIndex);
}

}  // namespace

bool FmtKeepRowPlacement()
{
    DSPROW* pRow = FmtCurrentRow();
    if (pRow == nullptr)
        return false;
    for (const UINT iList : {kDspListKeptRows, kDspListKeptRows2, kDspListRowPos})
        if (EngDamEnsureBlock(&FmtLayoutList(iList)) == 0)
            return false;
    auto* pPos = static_cast<DSPROWPOS*>(static_cast<void*>(FmtLayoutList(kDspListRowPos).pCurrent));
    if ((pRow->rowFlags & kDrwKept) == 0) {
        // The row's first placement: the current records of the three lists are free.
        pRow->rowFlags |= kDrwKept;
        pRow->placement = RpIndex(kDspListRowPos);
        pRow->list22Index = RpIndex(kDspListKeptRows);
        RpFillPlacement(*pPos, *pRow);
        auto* pKept = static_cast<DSPKEPTCELL*>(static_cast<void*>(FmtLayoutList(kDspListKeptRows).pCurrent));
        *pKept = DSPKEPTCELL{pRow->placement, 1};
        auto* pCell = static_cast<DSPCELLPOS*>(static_cast<void*>(FmtLayoutList(kDspListKeptRows2).pCurrent));
        *pCell = RpCellAt(*pPos);
        g_fmtTbl.keptLastPlacement = pRow->placement;
        return true;
    }
    if ((pPos->placeFlags & kDrpClosed) == 0)
        return true;
    // A column or page end closed the placement: the row goes on in its next one, which an
    // earlier cell of the row may have opened already.
    const DWORD iNext = RpIndex(kDspListRowPos) + 1;
    if (iNext <= g_fmtTbl.keptLastPlacement) {
        pPos = RpAt<DSPROWPOS>(kDspListRowPos, iNext);
    } else {
        const DWORD iFirstCellPos = RpAt<DSPROWPOS>(kDspListRowPos, pRow->placement)->firstCellPos;
        pPos = RpAt<DSPROWPOS>(kDspListRowPos, iNext);
        RpFillPlacement(*pPos, *pRow);
        pPos->firstCellPos = iFirstCellPos;
        // In another column the row stands where the table starts in that column.
        WORD wLeft = 0, wWidth = 0;
        FmtCellColumnEdges(0, &wLeft, &wWidth);
        pPos->offset = wLeft;
        g_fmtTbl.keptLastPlacement = iNext;
    }
    auto* pKept = static_cast<DSPKEPTCELL*>(static_cast<void*>(FmtLayoutList(kDspListKeptRows).pCurrent));
    pKept->placements = WORD(iNext - pKept->firstPlacement + 1);
    *RpNext<DSPCELLPOS>(kDspListKeptRows2) = RpCellAt(*pPos);
    return true;
}

void FmtKeptRowLineAfterEnd(WORD wFlags)
{
    if (RpKeptRow() != nullptr && (wFlags & kFmtBreakCell) == 0 && (wFlags & (kFmtBreakColumn | kFmtBreakPage)) != 0)
        (void)FmtKeepRowPlacement();
}

void FmtRowPlacementAtCell(bool bRowEnd)
{
    DSPROW* pRow = RpKeptRow();
    if (pRow == nullptr || FmtLayoutList(kDspListRowPos).pCurrent == nullptr)
        return;
    FMTSTATE& f = g_fmt;
    f.rowMaxPage = std::max(f.rowMaxPage, FmtPageIndex());
    f.rowMaxColumn = std::max(f.rowMaxColumn, RpIndex(kDspListColumns));
    if (bRowEnd) {
        // The row ends below its last placement, on that placement's page and in its column.
        RpCursorsTo(*RpAt<DSPROWPOS>(kDspListRowPos, g_fmtTbl.keptLastPlacement));
        (void)RpNext<DSPKEPTCELL>(kDspListKeptRows);
        (void)RpNext<DSPCELLPOS>(kDspListKeptRows2);
        return;
    }
    // The next cell starts over at the row's top, in its first placement: the cells of a row
    // share its top, and the row reaches as deep as its deepest cell (RpRecordCell). A cell that
    // went on to a later page or column takes the cursors back to the row's first ones.
    const DSPROWPOS first = *RpAt<DSPROWPOS>(kDspListRowPos, pRow->placement);
    *RpNext<DSPKEPTCELL>(kDspListKeptRows) = DSPKEPTCELL{pRow->placement, 1};
    *RpNext<DSPCELLPOS>(kDspListKeptRows2) = RpCellAt(first);
    RpCursorsTo(first);
    f.vPos2 = WORD(first.topNormal);
    f.vPos = WORD(first.topPage);
    FmtUpdateAbsTop();
}

void FmtCloseRowPlacement()
{
    DSPROW* pRow = RpKeptRow();
    if (pRow == nullptr || FmtLayoutList(kDspListRowPos).pCurrent == nullptr)
        return;
    auto* pPos = static_cast<DSPROWPOS*>(static_cast<void*>(FmtLayoutList(kDspListRowPos).pCurrent));
    RpRecordCell(*pPos, *pRow);
    pPos->placeFlags |= kDrpClosed;
}

void FmtRowPlacementStepBack()
{
    const DSPROW* pRow = RpKeptRow();
    DAMLIST& positions = FmtLayoutList(kDspListRowPos);
    if (pRow == nullptr || positions.pCurrent == nullptr || positions.iCurrent <= pRow->placement)
        return;
    // The cell is back in the placement before: it is open again (its lines may run on there as
    // far as another break takes them), and the cell's entries there are current again.
    auto* pPos = RpAt<DSPROWPOS>(kDspListRowPos, positions.iCurrent - 1);
    pPos->placeFlags &= BYTE(~kDrpClosed);
    DAMLIST& cellPositions = FmtLayoutList(kDspListKeptRows2);
    if (cellPositions.pCurrent != nullptr && cellPositions.iCurrent > 0)
        (void)EngListSeek(&cellPositions, cellPositions.iCurrent - 1);
    auto* pKept = static_cast<DSPKEPTCELL*>(static_cast<void*>(FmtLayoutList(kDspListKeptRows).pCurrent));
    if (pKept != nullptr && positions.iCurrent >= pKept->firstPlacement)
        pKept->placements = WORD(positions.iCurrent - pKept->firstPlacement + 1);
}

void FmtRowPlacementCellBack()
{
    const DSPROW* pRow = RpKeptRow();
    const DAMLIST& kept = FmtLayoutList(kDspListKeptRows);
    DAMLIST& cellPositions = FmtLayoutList(kDspListKeptRows2);
    if (pRow == nullptr || kept.pCurrent == nullptr || cellPositions.pCurrent == nullptr
        || FmtLayoutList(kDspListRowPos).pCurrent == nullptr || kept.iCurrent <= pRow->list22Index)
        return;
    // The transition opened one list-22 record and one list-23 entry for the next cell (or the
    // next row): the ended cell's own are the ones before.
    const DWORD iCell = kept.iCurrent - 1;
    const DSPKEPTCELL cell = *RpAt<DSPKEPTCELL>(kDspListKeptRows, iCell);
    // The row's furthest placement is the furthest any of its cells up to this one reached (a
    // later row may have left its own in the running state).
    DWORD iLast = pRow->placement;
    for (DWORD i = pRow->list22Index; i <= iCell; ++i) {
        iLast = std::max(iLast, RpLastPlacement(*RpAt<DSPKEPTCELL>(kDspListKeptRows, i)));
    }
    g_fmtTbl.keptLastPlacement = iLast;
    if (cellPositions.iCurrent > 0)
        (void)EngListSeek(&cellPositions, cellPositions.iCurrent - 1);
    // The page and column cursors go back to where the cell ended, as the transition had moved
    // them to the row's first (or last) placement.
    RpCursorsTo(*RpAt<DSPROWPOS>(kDspListRowPos, RpLastPlacement(cell)));
}

// The border spacing a row's height takes below its cells' lowest line: the border definition of
// the table's border settings (DSPTABLE::borders is a BORDERSETTINGS, as the display reads it).
WORD FmtRowSpacing()
{
    const DSPTABLE* pTable = FmtCurrentTable();
    const auto* pSettings = pTable != nullptr ? static_cast<const BORDERSETTINGS*>(pTable->borders) : nullptr;
    return FmtBorderSpacing2(pSettings != nullptr ? pSettings->definition : nullptr, kRpSpacingKindA, kRpSpacingKindB);
}

bool FmtRowPartHere(const DSPROW& row, DSPROWPART* pPart)
{
    DAMLIST& lines = FmtLayoutList(kDspListLines);
    DAMLIST& cells = FmtLayoutList(kDspListCells);
    DSPCELL first{};
    if (lines.pCurrent == nullptr || row.firstCell >= cells.cRecords || DAMcopy(&cells, row.firstCell, &first) == 0)
        return false;
    return DspRowPartOnPage(&lines, first.firstLine, lines.iCurrent + 1, FmtPageIndex(), pPart);
}

namespace {

// An ordinary row (not kept) at its end reaches down to its cells' lowest line on the page it
// starts on, and no further: the row was laid out from inside (a line typed into one of its cells wrapped or a
// return was typed there), not from its start, so no placement measured its cells. The lines of
// the row are the stored ones from its first cell's first line on, and the line that ends now.
void RpFitToCellLines(DSPROW& row)
{
    DAMLIST& lines = FmtLayoutList(kDspListLines);
    DAMLIST& cells = FmtLayoutList(kDspListCells);
    if (lines.pCurrent == nullptr || row.firstCell >= cells.cRecords)
        return;
    const auto* pFirstCell = static_cast<const DSPCELL*>(DAMlock(&cells, row.firstCell));
    if (pFirstCell == nullptr)
        return;
    LONG lBottomPage = 0, lBottomNormal = 0;
    if (FmtPageIndex() == row.page) {
        lBottomPage = FmtLineBottom(true);
        lBottomNormal = FmtLineBottom(false);
    }
    for (DWORD i = pFirstCell->firstLine; i < lines.iCurrent && i < lines.cRecords; ++i) {
        const auto* pLine = static_cast<const DSPLINE*>(DAMlock(&lines, i));
        if (pLine == nullptr || pLine->page != row.page)
            continue;
        lBottomPage = std::max<LONG>(lBottomPage, LONG(pLine->topPage) + std::max<SHORT>(pLine->heightPage, 0));
        lBottomNormal = std::max<LONG>(lBottomNormal, LONG(pLine->topNormal) + std::max<SHORT>(pLine->heightNormal, 0));
    }
    // The row's lines as they stand now give its height, also when a cell lost lines: the height
    // an earlier layout left in the record is no floor (a row laid out again from inside a cell
    // that lost lines kept it). Only the skewed first row keeps the depth its start gave it; a
    // fixed or at-least height is applied after this.
    const WORD wSpacing = FmtRowSpacing();
    const bool fKeepsStart = (row.rowSkewFlags & kRpRowSkewFirst) != 0;
    if (lBottomPage > row.topPage)
        row.heightPage = WORD(std::max<LONG>(fKeepsStart ? row.heightPage : 0, lBottomPage - row.topPage + wSpacing));
    if (lBottomNormal > row.topNormal)
        row.heightNormal = WORD(std::max<LONG>(fKeepsStart ? row.heightNormal : 0, lBottomNormal - row.topNormal + wSpacing));
}

}  // namespace

void FmtCellEndBookkeeping(BYTE /*bKind*/, BYTE bFlags)
{
    if ((bFlags & kFmtBreakCell) == 0)
        return;
    if ((bFlags & kFmtBreakRow) != 0)
        if (DSPROW* pOrdinary = FmtCurrentRow(); pOrdinary != nullptr && (pOrdinary->rowFlags & kDrwKept) == 0) {
            RpFitToCellLines(*pOrdinary);
            FmtApplyRowHeightKind(*pOrdinary);
        }
    DSPROW* pRow = RpKeptRow();
    if (pRow == nullptr || FmtLayoutList(kDspListRowPos).pCurrent == nullptr)
        return;
    RpRecordCell(*static_cast<DSPROWPOS*>(static_cast<void*>(FmtLayoutList(kDspListRowPos).pCurrent)), *pRow);
    if ((bFlags & kFmtBreakRow) == 0)
        return;
    // A row that reached a later placement stays kept: its placements place it.
    if (g_fmtTbl.keptLastPlacement != pRow->placement)
        return;
    const DSPROWPOS p = *RpAt<DSPROWPOS>(kDspListRowPos, pRow->placement);
    const WORD wSpacing = FmtRowSpacing();
    pRow->rowFlags &= BYTE(~kDrwKept);
    // The row transition moves below the row from its top (FmtRowTransition). A skewed table's
    // first row keeps the depth its start gave it (the skewed row's height) as its least, as an
    // ordinary row's fit to its lines does.
    const int iStartNormal = (pRow->rowSkewFlags & kRpRowSkewFirst) != 0 ? pRow->heightNormal : 0;
    const int iStartPage = (pRow->rowSkewFlags & kRpRowSkewFirst) != 0 ? pRow->heightPage : 0;
    pRow->topNormal = p.topNormal;
    pRow->topPage = p.topPage;
    pRow->heightNormal = WORD(std::max(std::max(int(p.bottomNormal) - int(p.topNormal), 0) + wSpacing, iStartNormal));
    pRow->heightPage = WORD(std::max(std::max(int(p.bottomPage) - int(p.topPage), 0) + wSpacing, iStartPage));
    FmtApplyRowHeightKind(*pRow);
    // The records the row used are free again for the next kept row.
    (void)RpAt<DSPKEPTCELL>(kDspListKeptRows, pRow->list22Index);
    (void)RpAt<DSPCELLPOS>(kDspListKeptRows2, p.firstCellPos);
    // Its lines stand where they stood (the placement's top and offset are the row's), so they
    // need no new layout; the display draws them again from the row's first line on, as part of a
    // row of its own rather than of a placement.
    const DAMLIST& lines = FmtLayoutList(kDspListLines);
    DAMLIST& cells = FmtLayoutList(kDspListCells);
    if (lines.pCurrent == nullptr || cells.pCurrent == nullptr || pRow->firstCell >= cells.cRecords)
        return;
    const DWORD iCell = cells.iCurrent;
    const DWORD iFirstLine = RpAt<DSPCELL>(kDspListCells, pRow->firstCell)->firstLine;
    (void)EngListSeek(&cells, iCell);
    if (iFirstLine <= lines.iCurrent)
        EdtNoteChangedLines(iFirstLine, lines.iCurrent);
}

void FmtRowBottoms(LONG* plDepth, LONG* plDepth2)
{
    const DSPROW* pRow = FmtCursorInTable() ? FmtCurrentRow() : nullptr;
    if (pRow == nullptr)
        return;
    const auto* pPos = static_cast<const DSPROWPOS*>(static_cast<void*>(FmtLayoutList(kDspListRowPos).pCurrent));
    if ((pRow->rowFlags & kDrwKept) != 0 && pPos != nullptr) {
        *plDepth = std::max<LONG>(*plDepth, pPos->bottomPage);
        *plDepth2 = std::max<LONG>(*plDepth2, pPos->bottomNormal);
        return;
    }
    // A row that began on an earlier page has its tops there.
    if (pRow->page != FmtPageIndex())
        return;
    *plDepth = std::max<LONG>(*plDepth, LONG(pRow->topPage) + pRow->heightPage);
    *plDepth2 = std::max<LONG>(*plDepth2, LONG(pRow->topNormal) + pRow->heightNormal);
}

SHORT FmtKeptRowShift()
{
    const DSPROW* pRow = RpKeptRow();
    const auto* pPos = static_cast<const DSPROWPOS*>(static_cast<void*>(FmtLayoutList(kDspListRowPos).pCurrent));
    if (pRow == nullptr || pPos == nullptr)
        return 0;
    return SHORT(pPos->offset - pRow->offset);
}

WORD FmtBorderSpacing2(const BORDERDEF* pDef, BYTE bKindA, BYTE bKindB)
{
    if (pDef == nullptr)
        return 0;
    if (pDef->placementKind != bKindA && pDef->placementKind != bKindB)
        return 0;
    return (pDef->flags & kBorderDefSecondSpacing) != 0 ? pDef->spacing2 : pDef->spacing;
}

UINT FmtBoxesDepth(int iMode, WORD wSkip, WORD* pwFirstTop, WORD* pwDepth)
{
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return 0;
    const WORD wPageId = pPage->pageId;
    DAMLIST& boxes = FmtLayoutList(kDspListBoxes);
    const DWORD iSaved = boxes.iCurrent;
    const bool bHadCurrent = boxes.pCurrent != nullptr;
    UINT cCounted = 0;
    for (DWORD i = pPage->firstBox; i < boxes.cRecords; ++i) {
        const DSPBOX& b = *static_cast<const DSPBOX*>(EngListSeek(&boxes, i));
        if (b.pageId != wPageId || b.wrapKind == kDbWrapNone || b.kind == wSkip)
            continue;
        ++cCounted;
        *pwDepth = std::max(*pwDepth, WORD(b.y + b.height));
        if (iMode != 0)
            *pwFirstTop = std::min(*pwFirstTop, b.y);
    }
    if (bHadCurrent)
        (void)EngListSeek(&boxes, iSaved);
    return cCounted;
}
