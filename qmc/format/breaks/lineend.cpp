// lineend.cpp: the line-end processing of a break code and its checks.
#include "format/breaks/lineend.h"
#include "engine/enghooks.h"
#include "format/breaks/relay.h"

#include "format/editnotes.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsptables.h"
#include "display/lines/dsppage.h"
#include "display/lines/dsprow.h"
#include "engine/afteredit.h"
#include "engine/breaks.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/internal.h"
#include "engine/liststep.h"
#include "engine/markers.h"
#include "engine/predicates.h"
#include "engine/subdocopen.h"
#include "engine/sgmlactive.h"
#include "engine/textstore.h"
#include "files/wrapstate.h"
#include "format/breaks/balance.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakdata.h"
#include "format/breaks/breakutil.h"
#include "format/breaks/columns.h"
#include "format/breaks/justify.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linereset.h"
#include "format/breaks/linestart.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/pagetrans.h"
#include "format/breaks/rowhooks.h"
#include "format/breaks/rowplace.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tablestyle.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/restore.h"
#include "format/fonts/linereformat.h"
#include "format/handlers/spans.h"
#include "format/lineendseams.h"
#include "format/interp/alignrun.h"
#include "format/interp/extremes.h"
#include "format/interp/interp.h"
#include "format/interp/styles.h"
#include "engine/dirtycover.h"
#include "format/markgoto.h"
#include "format/state/cursor.h"
#include "format/state/linewalk.h"
#include "format/state/pagebalance.h"
#include "format/state/relayout.h"
#include "format/state/widewidth.h"
#include "format/state/docend.h"

#include <algorithm>
#include <cstring>

namespace {

// The break codes the checks insert or rewrite to.
enum : BYTE {
    kCodeInsertedPageBreak = 0xB4,
    kCodeInsertedColumnBreak = 0xB6,
    kCodeCellEnd = 0xC6,
    kCodeHardReturn = 0xCC,
    kCodeEmptyLine = 0x87,
};
// The fmtMode bits that ask for the page to be laid out again.
inline constexpr WORD kFmtModePageChanges = 0x0038;
// Bits of FMTSTATE::bLineExtremes: the line's height extremes are due.
inline constexpr BYTE kFmtExtremesDue = 0x03;
// Bit of FMTPAGESTATE::noteContinuation: a note continues past this page.
inline constexpr BYTE kFmtNoteContinuesPast = 0x02;
// The table bits of a break's flags.
inline constexpr BYTE kFmtBreakTableBits = 0x70;
// Break kinds and flags the decisions read.
enum : BYTE {
    kFlagColumnEnd = 0x01,
    kFlagColumnBreak = 0x02,
    kFlagPageEnd = 0x04,
    kFlagPageBreak = 0x08,
};

bool ColumnsOn()
{
    return g_fmt.iColumn != 0;
}

bool NewspaperColumns()
{
    return ColumnsOn() && (g_fmt.bColumnMode & kFmtColumnsParallel) == 0;
}

bool LastColumn()
{
    return g_fmt.iColumn >= g_fmt.cColumns;
}

bool BalancedColumns()
{
    return ColumnsOn() && g_fmtPg.colType == kFmtColNewspaperBalanced;
}

// Rewrites the single byte after the cursor (a break code) in place.
void RewriteByte(BYTE b)
{
    *EngCurText().pGapEnd = b;
}

// The break kind and flags of the code after the cursor, fitted to the columns; kEngNoBreak
// when it is no break.
UINT BreakAtCursor(BYTE* pbKind, BYTE* pbFlags)
{
    BYTE bGroup = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pF = nullptr, *pD = nullptr;
    EngBreakInfoAtCursor(pbKind, pbFlags, &bGroup, &bSub, &cb, &pF, &pD);
    return EngBreakIndex(EngCodePeek());
}

// Whether the cell break after the cursor (a cell or row start, a table end) was put in since the
// last layout and never laid out: a break with flags is stored with its data (the vertical
// position at least), so a table break that stands as its single byte is new, as the cells and
// rows the table engine adds are. Its line has no earlier end to replay, whatever the record of
// the line there holds.
bool BreakNeverLaidOut(BYTE bFlags)
{
    return (bFlags & kFmtBreakCell) != 0 && (EngCodePeek() & 0xFF) != kEngBreakGroup;
}

// Whether the row a row start begins has no record from the layout there before: after rows were
// put in above, the stored row start belongs to a row that now stands further on, and the record
// next in the row list is missing or blank, its first cell not after the current row's (a row laid
// out after this one has its cells after this row's). Its line end is decided, so that the row's
// line opens its row and cell records.
bool NextRowNotLaidOut(BYTE bFlags)
{
    if ((bFlags & kFmtBreakRow) == 0 || (bFlags & kFmtBreakTableEnd) != 0 || !FmtCursorInTable() ||
        g_fmt.iCellRow < 0)
        return false;
    DAMLIST& rows = g_eng.doc.aLists[kDspListRows];
    const DSPROW* pRow = FmtCurrentRow();
    if (pRow == nullptr)
        return false;
    DSPROW next{};
    return rows.iCurrent + 1 >= rows.cRecords || DAMcopy(&rows, rows.iCurrent + 1, &next) == 0 ||
           next.firstCell <= pRow->firstCell;
}

// Whether the soft return after the cursor, as its line now stands, would be taken back by the
// break checks: a plain single-byte soft return whose next word fits on the line.
bool SoftReturnGoesAway(BYTE bKind)
{
    if (bKind != 0 || (EngCodePeek() & 0xFF) == kEngBreakGroup)
        return false;
    if ((g_fmt.breakState & (kFmtBsBalancing | kFmtBsChecksOff)) != 0 || g_fmtPg.pageBalancing != 0)
        return false;
    return FmtSoftReturnStays() == 0;
}

}  // namespace

int FmtSoftReturnStays()
{
    const FMTSTATE& f = g_fmt;
    if ((f.fmtMode & kFmtModeBreakTaken) != 0 || (f.bWrapState & kFmtWrapRunning) != 0 || f.alignState != 0)
        return 1;
    if (f.lineWidth == f.lineStartX)
        return 1;
    // The first word after the soft return, from the width plus one space: it stays when the
    // word would pass the break limit.
    DWORD dwWidth = DWORD(f.lineWidth) + f.spaceWidth;
    DWORD i = 1;
    for (;; ++i) {
        if (EngTextEnsure(i + 1) != 0)
            break;
        const BYTE b = EngCurText().pGapEnd[i];
        if (b == kCodeHyphenIgnore && i == 1)
            continue;
        if (b <= 0x20 || b >= kCodeSoftSpace)
            break;
        dwWidth += FmtCharWidth(b);
    }
    return dwWidth > f.lineLimit ? 1 : 0;
}

namespace {

// Whether a line after this one would still fit the page below a column set whose last column
// ends here: its top is the note reserve plus vPos, raised by the line's top allowance (borders,
// table row); when the previous column of the set reaches below that top, the line stands at
// that column's depth, else at the top plus the line's height less its descent plus the space
// after it. It fits when that depth plus the line's descent stays within the page body. Without
// a page record there is no body to leave: it fits.
bool NextLineFitsBelowSet(BYTE bKind, BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return true;
    const LONG lBase = LONG(f.noteReserve) + f.vPos;
    LONG lTop = lBase;
    if (f.boxLineMode == 0 && (f.paraBorderState != 0 || FmtCursorInTable()))
        lTop = FmtLineTopAllowance(WORD(lTop), bFlags, 0);
    FMTCOLDEPTH prev{};
    LONG lDepth = lBase + FmtLineHeight() - LONG(f.lineDescent) + FmtSpaceAfterLine(bKind, bFlags);
    if (f.iColumn > 1 && FmtColumnDepth(f.iColumn - 1u, bKind, bFlags, &prev) && LONG(prev.bottom) > lTop)
        lDepth = prev.bottom;
    return lDepth + LONG(f.lineDescent) <= LONG(pPage->bodyBottom);
}

// A column break in the last column of a set also ends the page on the page's first line, or
// when the next line would not fit below the set (NextLineFitsBelowSet). The set's notes need no
// test of their own: they stand in the page's note zone, which the note reserve keeps free.
void MarkColumnBreakEnd(BYTE bKind, BYTE* pbFlags)
{
    if (!LastColumn())
        return;
    if ((g_fmt.pageState & kFmtPsFirstLine) != 0 || !NextLineFitsBelowSet(bKind, *pbFlags))
        *pbFlags |= kFlagPageEnd;
}

// A row that may not split: its rows are laid out whole, or it asks to stay whole.
bool RowUnsplittable()
{
    const FMTSTATE& f = g_fmt;
    return FmtCursorInTable() && ((f.tblRowFlags & kFmtRowWhole) != 0 ||
                                  ((f.tblLayoutFlags & kFmtLayoutWholeRows) != 0 && (f.tblRowFlags & 0xE0) == 0x20));
}

// The widow test of a line that does not fit: a soft line end off the page's first lines, under
// widow and orphan protection, outside balanced columns (a note's text is never balanced) and
// outside a table or in a held row, goes to the verdict, which may balance the page; else 1.
int WidowVerdict(BYTE bKind, BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    const bool fHard = (bKind & kEngBreakKindHard) != 0;
    if ((f.pageState & (kFmtPsFirstLine | kFmtPsSoftEnd)) == 0 && !fHard && (f.settings.bWidowOrphan & 0x01) != 0 &&
        (!BalancedColumns() || FmtInNoteText()) && (!FmtCursorInTable() || FmtRowHolds()))
        return FmtPageFullVerdict(bFlags);
    return 1;
}

// The text of a footnote (note kind 1) or of an endnote area (kind 14) while the note still
// stands in the column where it began (it has crossed no column or page end: its list of note
// areas has no entry yet), and the note's part above the line, from the top of the page body
// (an endnote area: from the area's top), is less than the note minimum of its kind.
bool NoteMinimumUnmet()
{
    const WORD wKind = g_eng.doc.wContextKind;
    if (wKind != kEngKindNote && wKind != kEngKindNoteListed)
        return false;
    if (FmtLayoutList(kDspListNotes).pCurrent != nullptr)
        return false;
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return false;
    const FMTSTATE& f = g_fmt;
    const bool fArea = wKind == kEngKindNoteListed;
    const LONG lTop = fArea ? f.lNoteAreaTop : LONG(pPage->bodyOffset);
    const WORD wMinimum = fArea ? f.settings.wEndnoteMinimum : f.settings.wFootnoteMinimum;
    return LONG(f.vPos) - lTop < LONG(wMinimum);
}

// The line does not fit the page (or the page test did not measure it): the verdict where a
// held table row may still keep the line; a note's line that would leave less than the note
// minimum on the page goes to the next page with a break put in before it (2); then the widow
// test; else 1.
int PageFullOutcome(BYTE bKind, BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    const DSPROW* pRow = FmtCurrentRow();
    if ((bFlags & (kFmtBreakRow | kFmtBreakTableEnd)) != 0 && !(pRow != nullptr && (pRow->rowFlags & 0x30) == 0x10) &&
        f.iCellColumn >= 0)
        return 1;
    if (FmtCursorInTable() && (bFlags & (kFlagColumnBreak | kFlagPageBreak)) == 0 && FmtRowHolds())
        return FmtPageFullVerdict(bFlags);
    if (bFlags == 0 && NoteMinimumUnmet() && FmtBreakBeforeNote() != 0)
        return 2;
    // A protected block that the page end would cut goes to the next page whole.
    if (FmtBlockGoesToNextPage())
        return FmtPageFullVerdict(bFlags);
    return WidowVerdict(bKind, bFlags);
}

// A kept row: its cells stay together on one page or column.
bool RowKept()
{
    const DSPROW* pRow = FmtCurrentRow();
    return pRow != nullptr && (pRow->rowFlags & kDrwKept) != 0;
}

// The page test of a line in balanced newspaper columns: its depth lDepth (FmtLineDepth: the
// top dwTop and its own height) against the set's balance depth. At the balance depth a table
// row that is not kept holds the decision for the row end (breakState 0x02) and ends the column
// only at a row end; the last column ends only at a column or page break; another column goes to
// the widow test. Above the balance depth a plain line end ends the column only past the page
// body's bottom.
int BalancedPageTest(BYTE bKind, BYTE bFlags, DWORD dwTop, LONG lDepth, DWORD dwLimit)
{
    FMTSTATE& f = g_fmt;
    if (dwTop > dwLimit)
        return PageFullOutcome(bKind, bFlags);
    const WORD wBalance = g_fmtPg.balanceDepth;
    if (wBalance != kFmtNoBalance && lDepth >= LONG(wBalance)) {
        if (FmtCursorInTable() && !RowKept()) {
            f.breakState |= kFmtBsRowHold;
            return (bFlags & kFmtBreakRow) != 0 ? 1 : 0;
        }
        if (LastColumn())
            return (bFlags & (kFlagColumnBreak | kFlagPageBreak)) != 0 ? 1 : 0;
        return WidowVerdict(bKind, bFlags);
    }
    if ((bFlags & (kFlagColumnBreak | kFlagPageBreak)) == 0)
        return lDepth > LONG(dwLimit) ? 1 : 0;
    return 1;
}

}  // namespace

void FmtMarkSoftEnd(BYTE bKind, BYTE* pbFlags)
{
    FMTSTATE& f = g_fmt;
    const BYTE bFlags = *pbFlags;
    if ((bFlags & kFlagPageBreak) != 0 || (bFlags & (kFmtBreakCell | kFmtBreakRow)) == kFmtBreakCell)
        return;
    if ((bFlags & kFmtBreakRow) != 0) {
        if (f.iCellColumn < 0)
            return;
        // The page test found a held row ending at the balance depth: the row ends the column.
        if ((f.breakState & kFmtBsRowHold) != 0) {
            f.breakState &= BYTE(~kFmtBsRowHold);
            if ((bFlags & kFlagColumnBreak) == 0)
                *pbFlags |= kFlagColumnEnd;
            else
                MarkColumnBreakEnd(bKind, pbFlags);
            return;
        }
    }
    if (!ColumnsOn()) {
        *pbFlags |= kFlagPageEnd;
        return;
    }
    if ((bFlags & kFlagColumnBreak) != 0) {
        MarkColumnBreakEnd(bKind, pbFlags);
        return;
    }
    if (!NewspaperColumns()) {
        *pbFlags |= kFlagPageEnd;
        return;
    }
    *pbFlags |= kFlagColumnEnd;
    if (LastColumn())
        *pbFlags |= kFlagPageEnd;
}

namespace {

// Whether the line at hand belongs to a table's first row that stays whole (not a height that
// gives way) and starts on this page below the body's top: the table goes to the next page with
// it, the page ending before the table's definition line.
bool FirstRowGoesWithTable()
{
    const FMTSTATE& f = g_fmt;
    if (!FmtCursorInTable() || f.iCellRow != 0 || !FmtRowHolds() || (f.tblRowFlags & kFmtRowHeightGives) != 0)
        return false;
    const DSPROW* pRow = FmtCurrentRow();
    const DSPPAGE* pPage = FmtCurrentPage();
    return pRow != nullptr && pPage != nullptr && pRow->page == FmtPageIndex() &&
           pRow->topPage > SHORT(pPage->bodyOffset);
}

}  // namespace

int FmtPageFullVerdict(BYTE bFlags)
{
    const int cPasses = FirstRowGoesWithTable() ? kFmtPassesBeforeTable
                        : FmtBlockGoesToNextPage() ? kFmtPassesBeforeBlock
                                                   : 1;
    if ((g_fmtPg.noteContinuation & kFmtNoteContinuesPast) == 0 && FmtBalancePage(1, cPasses) == 0) {
        g_fmt.fmtMode &= WORD(~(kFmtModePageA | kFmtModePageB));
        return 2;
    }
    // A table row that may not split here is the table engine's to refuse (it notes the row for
    // its move to the next page).
    const BYTE bRowFlags = g_fmt.tblRowFlags;
    if (FmtCursorInTable() && (bFlags & (kFlagColumnBreak | kFlagPageBreak)) == 0 &&
        g_fmtRowHooks.pfnRowSplitCheck != nullptr && g_fmtRowHooks.pfnRowSplitCheck(bFlags, TRUE) != 0)
        return 3;
    // A row whose fixed height gave way is an automatic row now: its line end is decided again.
    if ((bRowFlags & kFmtRowHeightGives) != 0 && (g_fmt.tblRowFlags & kFmtRowHeightGives) == 0)
        return 2;
    return 1;
}

namespace {

// Whether the table engine is moving a row to the next page (its lines are decided anew).
bool RowMoveRunning()
{
    return g_fmtRowHooks.pfnRowMoveRunning != nullptr && g_fmtRowHooks.pfnRowMoveRunning();
}

// Holds kFmtNbRunning while a note's line is formatted again; cleared on every way out.
struct NOTEBREAKRUN {
    NOTEBREAKRUN() { g_fmt.noteBreakState |= kFmtNbRunning; }
    ~NOTEBREAKRUN() { g_fmt.noteBreakState &= BYTE(~kFmtNbRunning); }
    NOTEBREAKRUN(const NOTEBREAKRUN&) = delete;
    NOTEBREAKRUN& operator=(const NOTEBREAKRUN&) = delete;
};

}  // namespace

int FmtBreakBeforeNote()
{
    FMTSTATE& f = g_fmt;
    if ((f.noteBreakState & kFmtNbRunning) != 0 || (f.pageState & kFmtPsFirstLine) != 0)
        return 0;
    const BYTE hEnd = EngMarkSave();
    if (hEnd == kEngMarkNone)
        return 0;
    const NOTEBREAKRUN run;
    // Back at the line's start the break goes in before the line's first code; formatting
    // forward to the line end then lays the line out again after it, on the next page.
    const bool fPageStart = FmtRetreatToLineStart() == 4;
    if (!fPageStart) {
        EngInsertByte(ColumnsOn() ? kCodeInsertedColumnBreak : kCodeInsertedPageBreak);
        f.noteBreakState |= kFmtNbInserted;
        ++f.noteBreaks;
    }
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    EdtNoteChangedLines(lines.iCurrent, lines.iCurrent);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    EngMarkReturn(hEnd);
    return fPageStart ? 0 : 1;
}

int FmtTestPageFull(BYTE bKind, BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    if ((f.pageVerdictOnly & 0x80) != 0)
        return FmtPageFullVerdict(bFlags);
    const bool fHard = (bKind & kEngBreakKindHard) != 0 && (bKind & kFmtKindMarked) == 0;
    if (!fHard && (f.lineFlags2 & 0x80) != 0 && (f.pageState & kFmtPsFirstLine) == 0)
        return 0;
    // Without a current page there is no body to fill.
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pPage == nullptr)
        return 0;
    if ((f.pageState & kFmtPsFirstLine) != 0 || f.pendingBreaks != 0 || f.boxLineMode != 0)
        return PageFullOutcome(bKind, bFlags);
    // The line's top: a cell end of a row that may not split measures from the row's top; any
    // other line from the vertical position, raised by its border and table allowances.
    // FIXME: a vertical top offset of the table and an offset word of the table's column entry
    // (for a cell continued from a row above) are kept in no record: they count as 0.
    const bool fRowCellEnd = RowUnsplittable() && (bFlags & kFmtBreakCell) != 0;
    const DSPROW* pRow = FmtCurrentRow();
    DWORD dwTop = fRowCellEnd && pRow != nullptr ? DWORD(std::max<SHORT>(pRow->topPage, 0)) : f.vPos;
    if (!fRowCellEnd && (f.paraBorderState != 0 || FmtCursorInTable()))
        dwTop = FmtLineTopAllowance(WORD(dwTop), bFlags, 0);
    dwTop += f.noteReserve;
    const DWORD dwLimit = pPage->bodyBottom;
    LONG lAbove = LONG(dwTop), lDepth = 0, lBelow = 0;
    if (FmtLineDepth(bKind, bFlags, &lAbove, &lDepth, &lBelow) != 0)
        return BalancedPageTest(bKind, bFlags, dwTop, lDepth, dwLimit);
    if (dwTop > dwLimit)
        return FmtPageFullVerdict(bFlags);
    if ((bFlags & (kFlagColumnBreak | kFlagPageBreak)) != 0)
        return PageFullOutcome(bKind, bFlags);
    // A row of a height of its own reaches that far below its top, however few lines it holds.
    // A height that gives way does so first (the table engine rewrites the row's item), and the
    // line end is decided again by the row's lines; a fixed height holds, and the row goes on.
    if (FmtRowOwnBottom() + LONG(f.noteReserve) > LONG(dwLimit)) {
        if ((f.tblRowFlags & kFmtRowHeightGives) != 0 && g_fmtRowHooks.pfnRowSplitCheck != nullptr) {
            (void)g_fmtRowHooks.pfnRowSplitCheck(bFlags, TRUE);
            if ((f.tblRowFlags & kFmtRowHeightGives) == 0)
                return 2;
        }
        // A table's first row takes its table to the next page (from any of its line ends).
        if (FirstRowGoesWithTable() && FmtBalancePage(1, kFmtPassesBeforeTable) == 0)
            return 2;
        return PageFullOutcome(bKind, bFlags);
    }
    if (fRowCellEnd)
        return 0;
    // The row end before a row the table engine moves to the next page ends the page.
    if ((bFlags & (kFmtBreakRow | kFmtBreakTableEnd)) == kFmtBreakRow && g_fmtRowHooks.pfnRowEndsPage != nullptr &&
        g_fmtRowHooks.pfnRowEndsPage() != 0)
        return 1;
    // The line fits when it and the space after it (none in a row that may not split) stay
    // within the body. Outside a table, and in a row that may span pages, the page also ends
    // here when a next line as high as this one would pass the body's bottom: the line that ends
    // is the last one the page can hold whole, and no line is drawn into the bottom margin. A
    // row that holds keeps its lines with it, and the table engine moves it as a whole.
    const LONG lAfter = RowUnsplittable() ? 0 : lBelow;
    const LONG lBottom = lDepth + lAfter + LONG(f.lineDescent);
    const LONG lNext = FmtCursorInTable() && FmtRowHolds() ? 0 : FmtLineHeight();
    if (lBottom + lNext <= LONG(dwLimit))
        return 0;
    return PageFullOutcome(bKind, bFlags);
}

int FmtLineDepth(BYTE bKind, BYTE bFlags, LONG* plAbove, LONG* plDepth, LONG* plBelow)
{
    const FMTSTATE& f = g_fmt;
    *plBelow = FmtSpaceAfterLine(bKind, bFlags);
    if (!BalancedColumns()) {
        *plDepth = *plAbove + FmtLineHeight() - LONG(f.lineDescent);
        return 0;
    }
    // The note reserve is the page's own column set's: a set begun further down the page
    // measures without it.
    const DSPPAGE* pPage = FmtCurrentPage();
    const DAMLIST& sets = FmtLayoutList(kDspListColSets);
    const DWORD iSet = sets.pCurrent != nullptr ? sets.iCurrent : 0;
    if (pPage != nullptr && pPage->startState.word[kLsColSet] != iSet)
        *plAbove -= f.noteReserve;
    *plDepth = *plAbove + FmtLineHeight();
    return 1;
}

bool FmtViewPageMode()
{
    return (g_fmt.breakState & kFmtBsRecheck) != 0;
}

bool FmtCursorInTable()
{
    return g_fmt.lTablePos != kFmtTablePosUnset;
}

DSPROW* FmtCurrentRow()
{
    if (!FmtCursorInTable() || g_fmt.iCellRow < 0)
        return nullptr;
    return reinterpret_cast<DSPROW*>(g_eng.doc.aLists[kDspListRows].pCurrent);
}

bool FmtRowHolds()
{
    const FMTSTATE& f = g_fmt;
    if (!FmtCursorInTable())
        return false;
    if ((f.tblRowFlags & (kFmtRowWhole | kFmtRowSingleLine)) != 0 || (f.tblRowFlags & kFmtRowMaySplit) == 0)
        return true;
    if ((f.tblLayoutFlags & kFmtLayoutWholeRows) != 0 && (f.tblRowFlags & 0xE0) == 0x20)
        return true;
    if (f.tblRowSpan > 1 || (ColumnsOn() && !NewspaperColumns()))
        return true;
    const DSPROW* pRow = FmtCurrentRow();
    return pRow != nullptr && (pRow->rowFlags & kDrwSpanned) != 0;
}

namespace {

// Inserts the break code b before the break after the cursor; the cursor stays before it.
// A break refused as a loop of the layout (FmtBreakInFrontAllowed) leaves the line end to be
// decided as it stands.
int InsertBreak(BYTE b)
{
    if (!FmtBreakInFrontAllowed())
        return kFmtLeDone;
    EngInsertByte(b);
    return kFmtLeAgain;
}

// The table codes of a line end: a row end met before the row's last cell gets a cell end first;
// a table code outside any table is replaced by what it stands for.
int CheckTableCodes(BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    if (!FmtCursorInTable()) {
        // A table code left over outside a table: a cell end becomes the empty table-start code,
        // a row or table end a hard return.
        EngDeleteCodeSilent();
        EngAfterEditUpdate();
        if ((bFlags & (kFmtBreakRow | kFmtBreakTableEnd)) == 0)
            FmtInsertE0Code(1);
        else
            EngInsertByte(kCodeHardReturn);
        return kFmtLeAgain;
    }
    if (f.iCellColumn < 0)
        return kFmtLeDone;
    const int iEnd = f.iCellColumn + f.tblCellSpan;
    if (iEnd == f.cTableColumns)
        return (bFlags & (kFmtBreakCell | kFmtBreakRow)) == kFmtBreakCell ? kFmtLeLeave : kFmtLeDone;
    if (iEnd > f.cTableColumns || (bFlags & kFmtBreakRow) == 0)
        return kFmtLeDone;
    return InsertBreak(kCodeCellEnd);
}

// The checks of a line end inserted by the formatter or by the line-break command: a formatter's
// break that is no longer needed is left for the wrap to take back (1).
// Whether the code after the cursor is a break the formatter inserted (an inserted kind without
// the line-break command's mark 0x8D).
bool IsFormattersBreak()
{
    const UINT k = EngBreakIndex(EngCodePeek());
    return k != kEngNoBreak && (EngBreakKind(k) & kFmtKindInserted) != 0 && EngVarCodeHasSubcode8D() == 0;
}

int CheckInsertedBreak(BYTE* pbKind)
{
    const FMTSTATE& f = g_fmt;
    // While the end of the document is completed, a row-locked table keeps the breaks put in.
    if (FmtRowHolds() && (g_eng.doc.bFmtFlags & kFmtStepDocEnd) != 0)
        return kFmtLeDone;
    if (f.pendingBreaks != 0)
        return kFmtLeDone;
    // The user's line break carries the mark 0x8D: it stays.
    if (EngVarCodeHasSubcode8D() != 0)
        return kFmtLeDone;
    // The break the wrap forced into a word ends the line while what follows it still does not
    // fit; on a line grown wider it is taken out, and the word wraps again where it now must.
    if (EngCodePeek() == kFmtForcedBreak)
        return EngCallHook(g_engHooks.pfnForcedBreakStays, 1) != 0 ? kFmtLeDone : kFmtLeRemove;
    FmtMarkIfEmptyData(pbKind);
    if ((*pbKind & kFmtKindMarked) != 0 || (*pbKind & kEngBreakKindHard) == 0)
        return kFmtLeLeave;
    // At the top the break is always left: no document carries a check byte whose bit would let
    // it stand (nothing sets one; breaks README).
    if (FmtCodeBeforeSkips() == 0)
        return kFmtLeLeave;
    // What follows the break, past the formatter's other breaks in front of the same code: the
    // break stands only before what is no setting. In front of a setting code it is undone: the
    // code's own handler puts in again the breaks it needs where it stands now, so that a text
    // laid out again comes out as it was, and no break is put in twice.
    DWORD cbBreak = 0;
    FmtSkipNested(&cbBreak);
    while (IsFormattersBreak())
        FmtSkipNested(&cbBreak);
    const int iNotSetting = FmtNextIsNotSetting(pbKind);
    EngTextMoveBack(cbBreak);
    return iNotSetting == 0 ? kFmtLeRemove : kFmtLeDone;
}

}  // namespace

int FmtCheckBreakContext(BYTE* pbKind, BYTE* pbFlags, int iRecheck)
{
    FMTSTATE& f = g_fmt;
    BYTE& bKind = *pbKind;
    BYTE& bFlags = *pbFlags;
    const bool fInTable = FmtCursorInTable();
    const bool fForced = (f.interpFlags & kFmtInterpForcedPage) != 0;
    // In a row that must stay whole a plain column or page break loses its break bit.
    if (fInTable && FmtRowHolds() && (bFlags & kFmtBreakTableBits) == 0)
        bFlags &= BYTE(~(kFlagPageBreak | kFlagColumnBreak));
    // Inside a table an inserted column or page break stands only in a kept row re-checked
    // while a forced page code is interpreted.
    if (fInTable && (bKind & kFmtKindInserted) != 0 && (bFlags & (kFlagPageBreak | kFlagColumnBreak)) != 0 &&
        !(fForced && RowKept()))
        return kFmtLeLeave;
    bool fSkipCellPages = false;
    if (ColumnsOn()) {
        if ((bFlags & kFlagPageBreak) != 0 && NewspaperColumns()) {
            // A page break in newspaper columns ends the column first, unless this is the last.
            if (FmtRowHolds() || (bFlags & kFmtBreakCell) != 0) {
                bFlags = BYTE((bFlags & ~kFlagPageBreak) | kFlagColumnBreak);
            } else if ((bKind & kFmtKindInserted) != 0 && !fForced) {
                // an inserted page break is left to the checks below
            } else if (LastColumn()) {
                bFlags |= kFlagColumnBreak;
            } else {
                return InsertBreak(kCodeInsertedColumnBreak);
            }
        } else if ((bFlags & kFlagColumnBreak) != 0 && g_fmtPg.colSetMaxPage > FmtPageIndex()) {
            // Another column of the set already went on to a later page.
            if (fInTable && (bFlags & kFmtBreakTableBits) != 0)
                bFlags = BYTE((bFlags & ~kFlagColumnBreak) | kFlagPageBreak);
            else if (fInTable && RowKept())
                fSkipCellPages = true;
            else
                return InsertBreak(kCodeInsertedPageBreak);
        }
    } else if (fInTable && FmtRowHolds() && (bFlags & kFlagColumnBreak) != 0) {
        bFlags = BYTE((bFlags & ~kFlagColumnBreak) | kFlagPageBreak);
    }
    if ((bKind & kFmtKindGroupZero) != 0)
        return kFmtLeLeave;
    // A cell end of a kept row whose other cells reached a later page or column breaks there too.
    if (!fSkipCellPages && RowKept() && (bFlags & kFmtBreakCell) != 0) {
        if (!ColumnsOn() && FmtPageIndex() < f.rowMaxPage)
            return InsertBreak(kCodeInsertedPageBreak);
        if (ColumnsOn() && g_eng.doc.aLists[kDspListColumns].iCurrent < f.rowMaxColumn)
            return InsertBreak(kCodeInsertedColumnBreak);
    }
    const bool fPlainHard = bKind == kEngBreakKindHard && bFlags == 0;
    const bool fRecheck = (f.breakState & kFmtBsRecheck) != 0;
    if (!(fRecheck && fPlainHard)) {
        // The line end a page balancing marked to end its page is not undone by the checks. Only
        // the checks-off state and the balancing's mark turn them off: a document has no no-check
        // bit (nothing sets one; breaks README).
        if ((f.breakState & kFmtBsChecksOff) != 0 || (iRecheck == 0 && fRecheck) || FmtPageBreakMarkHere()) {
            g_eng.doc.dwDirtyStart += g_eng.doc.dwDirtyExtent;
            g_eng.doc.dwDirtyExtent = 0;
            return kFmtLeDone;
        }
        if ((bKind & kFmtKindInserted) != 0)
            return fForced && iRecheck == 0 ? kFmtLeDone : CheckInsertedBreak(pbKind);
        if (bKind == 0) {
            if ((fForced && iRecheck == 0) || (f.breakState & kFmtBsBalancing) != 0 || FmtSoftReturnStays() != 0 ||
                (EngCodePeek() & 0xFF) == kEngBreakGroup)
                return kFmtLeDone;
            // The next line's text joins this one: what follows it up to the paragraph's end
            // is laid out anew, however far the reformat range reached.
            RewriteByte(kCodeSoftSpace);
            FmtSetRelayParagraph(true);
            return kFmtLeAgain;
        }
        if (bFlags != 0)
            return (bFlags & kFmtBreakTableBits) == 0 ? kFmtLeDone : CheckTableCodes(bFlags);
    }
    if (!fPlainHard)
        return kFmtLeDone;
    // A hard return on an empty line right after a hard end of a column or page is dropped
    // into the empty-line code.
    if (f.lineTextChars != 0)
        return kFmtLeDone;
    const WORD wBefore = FmtCodeBeforeSkips();
    const UINT k = EngBreakIndex(wBefore);
    if (k == kEngNoBreak || (EngCodePeek() & 0xFF) == kEngBreakGroup)
        return kFmtLeDone;
    const BYTE bKindBefore = EngBreakKind(k);
    const BYTE bFlagsBefore = EngBreakFlags(k);
    if ((bFlagsBefore & (kFlagColumnEnd | kFlagPageEnd)) != 0 && (bKindBefore & kEngBreakKindHard) != 0 &&
        (bKindBefore & kFmtKindInserted) == 0 && (bFlagsBefore & 0x50) != 0x10) {
        RewriteByte(kCodeEmptyLine);
        return kFmtLeAgain;
    }
    return kFmtLeDone;
}

namespace {

// Takes the page-break mark of a balancing when the line end it marked is over.
struct PAGEMARKTAKE {
    explicit PAGEMARKTAKE(bool fHere) : m_fHere(fHere) {}
    ~PAGEMARKTAKE()
    {
        if (m_fHere)
            FmtPageBreakMarkTake();
    }
    PAGEMARKTAKE(const PAGEMARKTAKE&) = delete;
    PAGEMARKTAKE& operator=(const PAGEMARKTAKE&) = delete;
    bool m_fHere;
};

// The engine's nesting counter, raised for the whole of a line end and lowered on every return.
struct NESTGUARD {
    NESTGUARD() { EngNestCounter(0); }
    ~NESTGUARD() { EngNestCounter(1); }
    NESTGUARD(const NESTGUARD&) = delete;
    NESTGUARD& operator=(const NESTGUARD&) = delete;
};

// The table's last row draws its bottom line on the pixel before its edge (the edge's pixel is the
// next line's), every other row leaves that pixel to the row below. When the row total changes,
// the row that was the last or is now the last (row wRow of the table, the smaller of the two
// totals) is noted for redrawing, so that the old bottom line is taken away, or the new one drawn,
// though the row itself did not change.
void NoteLastRowChanged(const DSPTABLE& table, WORD wRow)
{
    DAMLIST& rows = g_eng.doc.aLists[kDspListRows];
    DAMLIST& cells = g_eng.doc.aLists[kDspListCells];
    // The first line of a row of the table is its first cell's; records are copied (a lock would
    // move the lists' current records).
    const auto firstLineOf = [&](DWORD iRow, DWORD* piLine) {
        DSPROW row{};
        DSPCELL cell{};
        if (DAMcopy(&rows, iRow, &row) == FALSE || DAMcopy(&cells, row.firstCell, &cell) == FALSE)
            return false;
        *piLine = cell.firstLine;
        return true;
    };
    const DWORD iRow = table.firstRow + wRow;
    const DWORD iCurrent = g_eng.doc.aLists[kDspListLines].iCurrent;
    DWORD iFirst = 0;
    if (!firstLineOf(iRow, &iFirst) || iFirst > iCurrent)
        return;
    // Its lines end before the next row's first line when a row follows it in the table.
    DWORD iLast = iCurrent, iNext = 0;
    if (wRow < table.rowNumber && firstLineOf(iRow + 1, &iNext) && iNext > iFirst && iNext <= iCurrent)
        iLast = iNext - 1;
    EdtNoteChangedLines(iFirst, iLast);
}

// At a table end the table record takes the current row number as its row total (which the break
// data carries as sub-code 0x21). When the total of a table whose style has a last row's part
// (FmtStyleGoesByLastRow) changed, that part now falls on another row: the rows from the first
// one whose part may differ (the smaller of the old and the new total; the new one when there was
// none) are formatted again up to here, each cell taking the style anew at its start
// (FmtApplyTableStyle), the lines passed noted for redrawing, and the line end is read again
// (kFmtLeAgain). kFmtLeDone when nothing changed or nothing of the style goes by the total.
// FIXME: a cell whose number format needs its shown value refreshed would have the table engine's
// number-format step run on the way forward; the walk forward is one move to the marker.
int TableEndRowTotal()
{
    FMTSTATE& f = g_fmt;
    // The rows the formatter passed are the table's count from here on (an edit may have changed
    // the count its definition found).
    if (f.iCellRow >= 0)
        f.cTableRows = f.iCellRow + 1;
    DSPTABLE* pTable = FmtCurrentTable();
    if (pTable == nullptr || f.iCellRow < 0 || pTable->rowNumber == WORD(f.iCellRow))
        return kFmtLeDone;
    const WORD wOld = pTable->rowNumber;
    const WORD wNew = WORD(f.iCellRow);
    pTable->rowNumber = wNew;
    NoteLastRowChanged(*pTable, std::min(wOld, wNew));
    if (wNew == 0 || !FmtStyleGoesByLastRow(*pTable))
        return kFmtLeDone;
    const int iFirstRow = wOld == 0 ? wNew : std::min(wOld, wNew);
    const DAMLIST& lines = g_eng.doc.aLists[kDspListLines];
    const DWORD iLastLine = lines.iCurrent;
    const BYTE hMark = EngMarkSave();
    // Each step moves back over one code; the walk ends at the top at the latest.
    while (f.iCellRow >= iFirstRow && f.lTablePos != kFmtTablePosUnset) {
        if (FmtCodeRetreat() == 0)
            break;
    }
    EdtNoteChangedLines(lines.iCurrent, iLastLine);
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    // Moving forward to the marker formats the rows again; the marker is freed there.
    EngMarkReturn(hMark);
    return kFmtLeAgain;
}

// The hidden group end that closes a header row cell's text.
inline constexpr WORD kCodeHiddenGroupEnd = 0x11D4;
// Bit of DSPCELL::cellFlags: the cell's row of a skewed table is to be laid out by the table
// engine; bit of DSPROW::rowSkewFlags: it was.
inline constexpr BYTE kCellSkewLayout = 0x10;
inline constexpr BYTE kRowSkewLaidOut = 0x20;

// Whether the open cell of a row-skewed table asks for its row's layout and the row has not had
// it yet.
bool SkewedRowLayoutDue()
{
    const DSPTABLE* pTable = FmtCurrentTable();
    const DSPROW* pRow = FmtCurrentRow();
    const DSPCELL* pCell = FmtCurrentCell();
    return pTable != nullptr && pTable->rowSkew != 0 && pRow != nullptr && pCell != nullptr &&
           (pCell->cellFlags & kCellSkewLayout) != 0 && (pRow->rowSkewFlags & kRowSkewLaidOut) == 0;
}

// The table decisions of a line end inside a table: a cell end of a header row that does not
// follow the hidden group end, and a row that may not split, ask the table engine whether the
// line may end here (kFmtLeRefused when not); a skewed row has the engine lay it out
// (kFmtLeAgain when that failed); a row that lost its pending split bit meanwhile is formatted
// again (kFmtLeAgain). kFmtLeDone to go on.
int CheckTableLineEnd(BYTE bFlags)
{
    FMTSTATE& f = g_fmt;
    const BYTE bRowFlagsBefore = f.tblRowFlags;
    const bool fMayNotSplit = (f.tblRowFlags & (kFmtRowWhole | kFmtRowSingleLine)) != 0 ||
                              ((f.tblLayoutFlags & kFmtLayoutWholeRows) != 0 && (f.tblRowFlags & 0xE0) == 0x20);
    const bool fCellEnd = (bFlags & kFmtBreakCell) != 0;
    // A header row's cell ends right after the hidden group end that closes its text; any other
    // cell end there is the table engine's to allow.
    if (fCellEnd && (g_fmtTbl.headerByte & kFmtTblHeaderRow) != 0 && EngCodePeekBack() != kCodeHiddenGroupEnd &&
        EngCallHook(g_engHooks.pfnHeaderCellCheck, 0, bFlags) != 0)
        return kFmtLeRefused;
    if (fMayNotSplit && (!fCellEnd || (f.tblRowFlags & kFmtRowHeightGives) != 0 ||
                         (f.lineRec.kindFlags & kDlCellFirst) == 0) &&
        g_fmtRowHooks.pfnRowSplitCheck != nullptr && g_fmtRowHooks.pfnRowSplitCheck(bFlags, FALSE) != 0)
        return kFmtLeRefused;
    // A cell of a row-skewed table that asks for it has the table engine lay its row out, once
    // per row; the line end comes back to where it was, or is read again when that failed.
    if (fCellEnd && SkewedRowLayoutDue()) {
        FmtCurrentRow()->rowSkewFlags |= kRowSkewLaidOut;
        const BYTE hMark = EngMarkSave();
        if (EngCallHook(g_engHooks.pfnLayoutSkewedRow, 0) != 0) {
            EngMarkFree(hMark);
            return kFmtLeAgain;
        }
        EngMarkReturn(hMark);
    }
    if ((bRowFlagsBefore & kFmtRowHeightGives) != 0 && (f.tblRowFlags & kFmtRowHeightGives) == 0)
        return kFmtLeAgain;
    // A row that split at a page end although it must stay whole is moved to the next page at the
    // end of the cell that split; the cell end is read again there.
    if (fCellEnd && g_fmtRowHooks.pfnRowEndMove != nullptr && g_fmtRowHooks.pfnRowEndMove() != 0)
        return kFmtLeAgain;
    if ((bFlags & kFmtBreakTableEnd) != 0)
        return TableEndRowTotal();
    return kFmtLeDone;
}

// The column-end test after a full page was marked: a page end in parallel columns that protect
// their blocks balances the set from its start (the set must not start at the body's top);
// 1 when the balancing re-laid it, so the line end is decided again; else 0.
// FIXME: a note that continues past the page would have its continuation code 0x27D4 put in at
// a column or page break; nothing sets the note-continuation bit that asks for it.
int ColumnEndTest(BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    if (!ColumnsOn() || (bFlags & (kFlagColumnBreak | kFlagPageEnd)) != kFlagPageEnd ||
        (f.pageState & kFmtPsFirstLine) != 0 || g_fmtPg.colType != kFmtColParallelBlockProtect)
        return 0;
    const DSPCOLSET* pSet = FmtCurrentColumnSet();
    const DSPPAGE* pPage = FmtCurrentPage();
    if (pSet == nullptr || pPage == nullptr || pSet->topPage == SHORT(pPage->bodyOffset))
        return 0;
    const BYTE hMark = EngMarkSave();
    FmtBackToColumnSetStart();
    const int rBalance = FmtBalancePage(1, 1);
    EngMarkGoto(hMark);
    EngMarkFree(hMark);
    return rBalance == 0 ? 1 : 0;
}

// The outcomes of the quick path of a line end.
enum class QUICK { kNo, kTaken, kAgain };

// With an aligned run open, settles it at the line end; kAgain when that widened a line of more
// than one character past its break limit (the limit as it was is put back), so it wraps again.
bool SettleAtLineEnd()
{
    FMTSTATE& f = g_fmt;
    if (f.alignState == 0)
        return false;
    const WORD wWidth = f.lineWidth, wLimit = f.lineLimit;
    FmtSettleAlignment(0);
    if (f.lineWidth == wWidth || f.lineTextChars <= 1 || wLimit >= f.lineWidth)
        return false;
    f.lineLimit = wLimit;
    return true;
}

// The quick path of a line end inside a pending reformat range, for a line laid out before (its
// record in the line list holds a finished line): the line is justified, and when it keeps the
// segment records it had then, it is unchanged: the range is closed, only this line is redrawn
// and the break is not stored again. A changed line marks the range for reformatting and puts
// the justification list back on the line's first record. A line laid out for the first time
// has nothing to compare with and goes the full way, so its page end is decided.
QUICK QuickLineEnd(BYTE bKind, bool* pfJustified)
{
    FMTSTATE& f = g_fmt;
    DOCSTATE& d = g_eng.doc;
    // While a page balancing or a column balancing formats its lines again, or a paragraph is
    // laid out anew after a soft return was taken back, each line is decided: the lines it
    // moves on are changed even when their segments are not.
    if (d.dwDirtyExtent == 0 || g_fmtPg.pageBalancing != 0 || (f.breakState & kFmtBsBalancing) != 0 ||
        FmtRelayingParagraph() || RowMoveRunning())
        return QUICK::kNo;
    if (!FmtLineLaidOutBefore())
        return QUICK::kNo;
    const auto* pStored = reinterpret_cast<const DSPLINE*>(d.aLists[kDspListLines].pCurrent);
    if (SettleAtLineEnd())
        return QUICK::kAgain;
    FmtJustifyLine(bKind);
    *pfJustified = true;
    if (pStored->segmentCount == f.lineRec.segmentCount) {
        d.dwDirtyExtent = 0;
        (void)FmtMarkSingleLineRedraw();
        f.lineRec.extraFlags2 &= WORD(~kDx2NoText);
        if (f.lineTextChars == 0)
            f.lineRec.extraFlags2 |= kDx2NoText;
        return QUICK::kTaken;
    }
    d.bFmtFlags |= kEngFmtReformat;
    if (DAMLIST* pSegs = &d.aLists[kDspListSegments]; pSegs->cPerBlock != 0)
        (void)EngListSeek(pSegs, f.segmentTotal);
    return QUICK::kNo;
}

// Whether the line before was laid out anew below a table because its stored record stood
// elsewhere (a row of the table changed height in place): the lines after it are compared with
// their records' tops too, until one stands where it did.
bool s_fFollowingMovedLine = false;

// Whether the next line's stored record stands where the line now begins. In a table: a row above
// that grew or shrank without adding a line (its spacing or its own height changed in place)
// moves every later row's lines, which are laid out anew at their new tops rather than replayed
// at their old ones. After the table: its end moves the line after it, and that line the ones
// after it, however they were laid out (the text's last line is opened but never closed), until a
// line's record stands at its top again. A page end puts the line at the page's top afterwards,
// so the check holds there.
bool StoredLineAtItsTop(BYTE bFlags)
{
    const FMTSTATE& f = g_fmt;
    const bool fInTable = FmtCursorInTable();
    const bool fAtTop = f.lineRec.topPage == SHORT(f.vPos) && f.lineRec.topNormal == SHORT(f.vPos2);
    if ((bFlags & kFmtBreakPage) != 0) {
        s_fFollowingMovedLine = false;
        return true;
    }
    if (fInTable && (bFlags & kFmtBreakTableEnd) == 0)
        return (f.lineRec.extraFlags3 & kDx3LaidOut) == 0 || fAtTop;
    if ((bFlags & kFmtBreakTableEnd) == 0 && !s_fFollowingMovedLine)
        return true;
    s_fFollowingMovedLine = !fAtTop;
    return fAtTop;
}

// Whether the next line's stored record is of the line's own kind: a line that goes on inside a
// table (a wrap in the table's last cell) that meets the record of a line outside any table (the
// line after the table, laid out or still open as the text's last line) finds a record one line
// off. Replayed, the line kept the outside line's kind, and the display walked the cell's last
// lines as lines after the table, drawing the row's sides and bottom to its old height.
bool StoredLineOfItsKind(BYTE bFlags)
{
    return !FmtCursorInTable() || (bFlags & kFmtBreakTableEnd) != 0 || (g_fmt.lineRec.kindFlags & kDlTableLine) != 0;
}

// After the next line was begun: a line laid out anew (the break was stored, or the cursor is
// still inside the reformat range) has its record opened again from the running state, which
// the transitions to the next cell, row, column or page left behind, with its line attributes
// appended when they changed. A replayed line keeps the record of its earlier layout and only
// steps over its attribute record; its page counts it all the same, so that both ways give the
// same page records. Then the absolute tops, and the line record goes into the line list.
void FinishLineEnd(BYTE bKind, BYTE bFlags, bool fDecided)
{
    const DOCSTATE& d = g_eng.doc;
    // (Asked of every line, so that a line moved below a table passes the question on.)
    const bool fAtItsTop = StoredLineAtItsTop(bFlags);
    if (!fDecided && (d.bFmtFlags & kEngFmtReformat) == 0 && !FmtRelayingParagraph() && FmtPastDirtyRange() &&
        FmtLineRecordsInStep() && fAtItsTop && StoredLineOfItsKind(bFlags)) {
        if ((g_fmt.lineRec.kindFlags & kDlCountsLineAttr) != 0)
            (void)FmtListAdvance(kDspListLineAttrs);
        FmtCountPageLines();
        // Its kept row goes on in the placement its earlier layout put the line in.
        FmtKeptRowLineAfterEnd(bFlags);
        FmtSetNextLineStart(g_fmt.lineRec);
    } else {
        (void)FmtReopenLine(bKind, bFlags, 1);
        // The record opened anew holds the line's own height; a cell's first line (or a row line
        // with row spacing) also reaches over the spacing above it, as its close makes it. A
        // line whose end is then passed as it was stored is never closed, and kept a height
        // short by the spacing (a row's later lines moved by a row above that changed height).
        if (FmtLineSpacedBelowTop(g_fmt.lineRec)) {
            g_fmt.lineRec.heightPage = SHORT(g_fmt.lineRec.heightPage + g_fmt.rowSpaceAbove);
            g_fmt.lineRec.heightNormal = SHORT(g_fmt.lineRec.heightNormal + g_fmt.rowSpaceAbove);
        }
    }
    // A page end puts the next line at the top of the page body (a skewed table's row room below
    // it).
    if ((bFlags & kFmtBreakPage) != 0) {
        FmtVPosToPageTop();
        FmtSkewOffsetAtBreak();
    }
    // The first line of a cell, or a row line with row spacing, starts below the row's spacing;
    // the line count counts the spacing as a line.
    // FIXME: line-state bits 0x10 and 0x20 would be recomputed here and followed by an outline
    // update; they depend on bits 0x02 and 0x08 of a column-state byte that nothing sets, and no
    // such outline update exists, so the bits stay as the line's step left them.
    DSPLINE& r = g_fmt.lineRec;
    if (FmtLineSpacedBelowTop(r)) {
        g_fmt.vPos = WORD(g_fmt.vPos + g_fmt.rowSpaceAbove);
        g_fmt.vPos2 = WORD(g_fmt.vPos2 + g_fmt.rowSpaceAbove);
        ++g_fmt.vCount;
    }
    FmtUpdateAbsTop();
    if (void* pLine = g_eng.doc.aLists[kDspListLines].pCurrent; pLine != nullptr)
        std::memcpy(pLine, &g_fmt.lineRec, sizeof(DSPLINE));
}

// Puts the end of page iPage's box range (firstBox + boxCount) back at dwEnd; a range whose
// start has moved past that end is left empty. The page is read where it lies, whichever page
// the passes left current.
void RestoreBoxRangeEnd(WORD iPage, DWORD dwEnd)
{
    auto* pPage = static_cast<DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], iPage));
    if (pPage == nullptr)
        return;
    pPage->boxCount = WORD(dwEnd > pPage->firstBox ? dwEnd - pPage->firstBox : 0);
}

}  // namespace

// The flag is the current document's: a document formatted in between keeps its own.
bool FmtRelayingParagraph()
{
    return g_eng.doc.fRelayParagraph != 0;
}

void FmtSetRelayParagraph(bool fOn)
{
    g_eng.doc.fRelayParagraph = fOn ? 1 : 0;
}

bool FmtLineLaidOutBefore()
{
    const auto* pStored = reinterpret_cast<const DSPLINE*>(g_eng.doc.aLists[kDspListLines].pCurrent);
    // And the record is still this line's own: after a line was added or taken out above, it held
    // another line (a line typed above a table met the table's row record there, and the rows
    // below were replayed at their old places, over the text).
    return pStored != nullptr && (pStored->extraFlags3 & kDx3LaidOut) != 0 && FmtLineRecordsInStep();
}

int FmtRecheckPage(BYTE bKind, BYTE bFlags)
{
    FMTSTATE& f = g_fmt;
    const WORD wWidth = f.lineWidth, wVPos = f.vPos;
    const BYTE bBreakStateBefore = f.breakState;
    // The passes lay the page's lines out again and place its boxes again: the page's range of
    // list 16 ends where it ended before, so boxes placed twice fall out of it.
    const WORD iPage = FmtPageIndex();
    const DSPPAGE* pPageBefore = FmtCurrentPage();
    const bool fPage = pPageBefore != nullptr;
    const DWORD dwBoxEnd = fPage ? DWORD(pPageBefore->firstBox) + pPageBefore->boxCount : 0;
    f.breakState |= kFmtBsRecheck;
    // The line end as it stands: a pass that leaves it here moved nothing.
    const DWORD dwLength = EngTextLength();
    const DWORD dwDistance = EngTextCursorDistance();
    // The column the line stands in: a pass that brings a column to the page (the line now
    // stands in a later column) moved the line as much as one that moved its text.
    const DAMLIST& columns = g_eng.doc.aLists[kDspListColumns];
    const DWORD iColumnBefore = columns.pCurrent != nullptr ? columns.iCurrent : 0;
    int r = 1;
    constexpr int kPasses = 2;
    for (int iPass = 0; iPass < kPasses; ++iPass) {
        f.bLineState |= kFmtLineRecheck;
        if (iPass == 0)
            FmtReformatCurrentLine();
        else
            FmtPageTailReformat();
        const DWORD iColumnNow = columns.pCurrent != nullptr ? columns.iCurrent : 0;
        const bool fMoved = EngTextLength() != dwLength || EngTextCursorDistance() != dwDistance ||
                            f.lineWidth != wWidth || iColumnNow != iColumnBefore;
        if (fMoved && iPass + 1 < kPasses)
            continue;
        // The passes put in no page break of their own: a code on the page that needs one (a
        // forced page of the other parity) puts it in itself, and the break checked below then
        // differs from the one the line ended with.
        BYTE bKindNow = bKind, bFlagsNow = bFlags;
        r = FmtCheckBreakContext(&bKindNow, &bFlagsNow, 1) == kFmtLeAgain ? 2 : 1;
        break;
    }
    if (r == 1) {
        BYTE bKindAfter = 0, bFlagsAfter = 0;
        if (BreakAtCursor(&bKindAfter, &bFlagsAfter) >= kEngBreakCount || bKindAfter != bKind ||
            (bFlagsAfter & ~(kFlagColumnEnd | kFlagPageEnd)) != (bFlags & ~(kFlagColumnEnd | kFlagPageEnd)))
            r = 2;
    }
    if (fPage)
        RestoreBoxRangeEnd(iPage, dwBoxEnd);
    f.lineWidth = wWidth;
    f.vPos = wVPos;
    f.bLineState &= BYTE(~(kFmtLineRecheck | kFmtLinePageStart | kFmtLineBit40));
    f.breakState = BYTE((f.breakState & ~kFmtBsRecheck) | (bBreakStateBefore & kFmtBsRecheck));
    return r;
}

namespace {
// The break FmtDecideLineEndAt named (its distance from the text's end before it), 0 for none.
DWORD s_dwDecideAt = 0;
// The row whose line ends are all decided (FmtDecideRowLineEnds): its table's position and its
// number; none while lTable is unset.
struct DECIDEROW {
    LONG lTable = kFmtTablePosUnset;
    int iRow = -1;
};
DECIDEROW s_decideRow;

// Whether the line end at hand is one of the row's that FmtDecideRowLineEnds named; a line end
// met outside that row forgets it once the formatter has passed the row.
bool InRowToDecide(BYTE bFlags)
{
    if (s_decideRow.lTable == kFmtTablePosUnset)
        return false;
    const FMTSTATE& f = g_fmt;
    if (FmtCursorInTable() && f.lTablePos == s_decideRow.lTable && f.iCellRow == s_decideRow.iRow)
        return true;
    if (!FmtCursorInTable() || f.lTablePos != s_decideRow.lTable || f.iCellRow > s_decideRow.iRow)
        s_decideRow = {};
    (void)bFlags;
    return false;
}
}  // namespace

void FmtDecideLineEndAt(DWORD dwDistance)
{
    s_dwDecideAt = dwDistance;
}

void FmtDecideRowLineEnds()
{
    if (FmtCursorInTable() && g_fmt.iCellRow >= 0)
        s_decideRow = {g_fmt.lTablePos, g_fmt.iCellRow};
    else
        s_decideRow = {};
}

int FmtProcessLineEnd(int iMode, BYTE* /*pFlags*/, BYTE* /*pData*/, WORD /*wCode*/)
{
    FMTSTATE& f = g_fmt;
    // A text stepped without its display lists (measured alone, not laid out) has no lines to
    // end: the break is moved over as it stands.
    if (g_eng.doc.aLists[kDspListLines].cPerBlock == 0)
        return kFmtLeDone;
    const NESTGUARD nest;
    BYTE bKind = 0, bFlags = 0;
    const UINT k = BreakAtCursor(&bKind, &bFlags);
    if (k >= kEngBreakCount)
        return kFmtLeNoBreak;
    UINT iIndex = k;
    const BYTE bOldKind = bKind, bOldFlags = bFlags;
    // A line end past the reformat range replays its stored break, which holds the decisions of
    // the line's earlier layout; a line laid out for the first time has none, so its end is
    // decided (a text laid out from the top gets its page ends though the range closed behind
    // the first line it stored).
    // A column balancing formats its set again against a new depth: its line ends are decided.
    if (iMode != 0 && (!FmtLineLaidOutBefore() || (f.breakState & kFmtBsBalancing) != 0))
        iMode = 0;
    // A break put in since (a row the table engine added) was never laid out: its end is decided.
    if (iMode != 0 && (BreakNeverLaidOut(bFlags) || NextRowNotLaidOut(bFlags)))
        iMode = 0;
    // While the table engine moves a row to the next page, the row's lines are laid out anew; and
    // a break whose items were changed in place is decided once again (FmtDecideLineEndAt).
    const bool fDecideRow = InRowToDecide(bFlags);
    if (iMode != 0 && (RowMoveRunning() || s_dwDecideAt == EngTextCursorDistance() || fDecideRow))
        iMode = 0;
    if (s_dwDecideAt == EngTextCursorDistance())
        s_dwDecideAt = 0;
    // A soft return replayed after an edit shortened its line may no longer be needed (the next
    // line's first word fits now): the line end is decided, so that the text is pulled up,
    // wherever the reformat range ended.
    if (iMode != 0 && SoftReturnGoesAway(bKind))
        iMode = 0;
    // A line is justified on the quick path, or else before its break is stored: a line laid out
    // for the first time goes the full way and is justified there all the same.
    bool fJustified = false;
    if (iMode == 0) {
        if (EngSgmlActive() != 0 && EngCallHook(g_engHooks.pfnSgmlBreakTest, 1, EngCodePeek()) == 0)
            return kFmtLeAgain;
        // The line end a page balancing marked ends its page: it is decided, never the quick
        // path's unchanged line, its checks leave it as it is, and the page test takes the page
        // as full. The mark is taken when this line end is over, however it ends.
        const bool fBalanceEnd = FmtPageBreakMarkHere();
        const PAGEMARKTAKE take(fBalanceEnd);
        // The page verdict may ask again and again (a balancing that keeps re-laying the page);
        // after kMaxPasses the line is taken as ending the page.
        constexpr int kMaxPasses = 16;
        for (int iPass = 0;; ++iPass) {
            if (iPass != 0) {
                // Every pass after the first reads the code again: the text may have changed, and
                // a line wider than its limit wraps again instead of being stored.
                if (EngBreakIndex(EngCodePeek()) == kEngNoBreak || f.lineLimit < f.lineWidth)
                    return kFmtLeAgain;
                if ((f.bLineExtremes & kFmtExtremesDue) != 0)
                    FmtUpdateLineExtremes();
            }
            if ((g_eng.doc.bFmtFlags & kEngFmtReformat) != 0)
                EngDirtyCoverCursor();
            bFlags &= BYTE(~(kFlagColumnEnd | kFlagPageEnd));
            const int r = FmtCheckBreakContext(&bKind, &bFlags, 0);
            if (r != kFmtLeDone) {
                g_eng.doc.bFmtFlags |= kEngFmtReformat;
                return r;
            }
            if (FmtCursorInTable()) {
                const int rTable = CheckTableLineEnd(bFlags);
                if (rTable != kFmtLeDone)
                    return rTable;
            }
            // A protected block or a conditional end of page undone at a page's start gives its
            // lines back to the page before where they fit there: that page's end is decided again.
            if (f.fPageStartPullBack != 0) {
                f.fPageStartPullBack = 0;
                if (FmtBalancePage(0, kFmtPassPullBack) == 0 && iPass + 1 < kMaxPasses)
                    continue;
            }
            const QUICK q = fBalanceEnd || fDecideRow || BreakNeverLaidOut(bOldFlags) || NextRowNotLaidOut(bOldFlags)
                                ? QUICK::kNo
                                : QuickLineEnd(bKind, &fJustified);
            if (q == QUICK::kAgain)
                return kFmtLeAgain;
            if (q == QUICK::kTaken) {
                // The break stays as it was stored: its own kind and flags begin the next line.
                iMode = 1;
                (void)BreakAtCursor(&bKind, &bFlags);
                break;
            }
            const bool fPassesLeft = iPass + 1 < kMaxPasses;
            // A changed page definition lays the page out again first; a soft line end on a page
            // that changed is decided again.
            if ((f.fmtMode & kFmtModePageChanges) != 0) {
                const int rRelayout = FmtRelayoutPage();
                if ((rRelayout == 0 || (rRelayout != 1 && (bKind & kEngBreakKindHard) == 0)) && fPassesLeft)
                    continue;
            }
            // The first line end of a page checks the page again: a change there decides the
            // line end anew.
            if ((f.bLineState & kFmtLinePageStart) != 0 && (f.breakState & kFmtBsRecheck) == 0 &&
                FmtRecheckPage(bKind, bFlags) != 1)
                return kFmtLeAgain;
            if (BalancedColumns())
                (void)FmtBalanceColumns(bKind, bFlags);
            // A paragraph end may leave a widow or an orphan: the page is balanced first.
            if ((bKind & kEngBreakKindHard) != 0 && (f.settings.bWidowOrphan & 0x01) != 0 && !BalancedColumns() &&
                (!FmtCursorInTable() || FmtRowHolds()))
                (void)FmtWidowOrphan();
            if (fBalanceEnd)
                f.pageState |= kFmtPsFirstLine;
            const int rPage = FmtTestPageFull(bKind, bFlags);
            if (rPage == 2 && fPassesLeft)
                continue;
            if (rPage == 3)
                return kFmtLeRefused;
            if (rPage == 1 || rPage == 2) {
                FmtMarkSoftEnd(bKind, &bFlags);
                if (ColumnEndTest(bFlags) != 0 && fPassesLeft)
                    continue;
                // A page end inside a balanced set turns its balancing off and lays it out again.
                if (BalancedColumns() && FmtCancelBalance(bFlags) != 0 && fPassesLeft)
                    continue;
            }
            break;
        }
    }
    if (iMode == 0) {
        // An aligned run still open is settled before the break is stored, as on the quick path.
        if (SettleAtLineEnd())
            return kFmtLeAgain;
        if (!fJustified)
            FmtJustifyLine(bKind);
        if (bFlags != 0)
            bKind &= BYTE(~kFmtKindMarked);
        if (bKind != bOldKind || bFlags != bOldFlags) {
            BYTE bCode = 0;
            if (FmtBreakIndexOf(bKind, bFlags, &iIndex, &bCode) != 0)
                return kFmtLeNoBreak;
        }
        // A reviewer's insertion or deletion gives the line that ends here a margin mark; the
        // next line has one too while the reviewer's text runs on into it.
        if ((f.bDisplayAttr & kFmtDisplayMarginCodes) == kFmtDisplayMarginCodes)
            f.lineRec.markerState |= kDmMarginMarker;
        f.bDisplayAttr &= BYTE(~kFmtDisplayMarginCodes);
        if ((f.spanFlags & kFmtReviewSpansOpen) != 0)
            f.bDisplayAttr |= kFmtDisplayMarginCodes;
        FmtStoreBreakCode(bKind, bFlags, iIndex);
    } else {
        // The line that holds the edit is passed with its stored break when the edit's range
        // closed before its end (a key typed into a line before others): an aligned run still
        // open there holds the text typed into it, so it is settled as on a decided end, and the
        // run's code record, from which the line is drawn, takes the run's new place.
        if (FmtWrapsEditedLine() && SettleAtLineEnd())
            return kFmtLeAgain;
        // A line passed with its stored break is justified all the same: a justification code
        // put in before it (the paragraph's start) changes its alignment, not its break.
        if (!fJustified)
            FmtJustifyLine(bKind);
        // A break passed as it was stored still ends its cell: a kept row's cell records its
        // depth, and a kept row that stayed in its first placement becomes an ordinary row again,
        // as when the break's data is built.
        if ((bFlags & kFmtBreakCell) != 0)
            FmtCellEndBookkeeping(bKind, bFlags);
        // And a column or page end closes its column (the next line's column transition makes
        // the next column's records afresh): the column's depth and page, the notes placed in
        // it, a kept row's placement.
        if ((bFlags & (kFmtBreakColumn | kFmtBreakPage)) != 0)
            FmtCloseColumn(bKind, bFlags);
    }
    // A hard break ends its paragraph, and with it the attributes its style switched on: the next
    // line begins with those in force where the style began.
    if (EngIsNotHardBreak(EngCodePeek()) == 0)
        FmtParagraphStyleAttrsEnd(true);
    if ((EngCodePeek() & 0xFF) == kEngBreakGroup)
        FmtWalkBreakDataForward(bKind, bFlags, WORD(iMode));
    else
        FmtBeginLine(0, bKind, bFlags, iMode);
    // The next cell of a styled table takes the style's defaults; a skewed cell places its line.
    if ((bFlags & (kFmtBreakCell | kFmtBreakTableEnd)) == kFmtBreakCell) {
        if (const DSPTABLE* pTable = FmtCurrentTable(); pTable != nullptr) {
            if (pTable->styleData != nullptr) {
                FmtApplyTableStyle(f.iCellRow, f.iCellColumn);
                FmtCellRetakeBlock();
            }
            if ((pTable->rowSkew != 0 || pTable->columnSkew != 0) && FmtCurrentRow() != nullptr &&
                FmtCurrentCell() != nullptr)
                FmtPlaceSkewedCell(bFlags);
        }
    }
    // The text of the new cell runs with the cell's attributes (its items and style have been
    // taken); after the table's end with none.
    if ((bFlags & (kFmtBreakCell | kFmtBreakTableEnd)) != 0)
        (void)FmtSyncAttrWord();
    // A row end in row-layout mode spaces the next row by the table's border widths.
    if ((bFlags & kFmtBreakRow) != 0 && (f.tblLayoutFlags & kFmtLayoutWholeRows) != 0)
        FmtRowLayoutSpacing();
    // FIXME: inside a table a changed row value of the cell record is stored and the table
    // engine places the row again; the cell record keeps no row value.
    FinishLineEnd(bKind, bFlags, iMode == 0);
    // A paragraph's end stops a pull-up: the lines after it keep their starts.
    if ((bKind & kEngBreakKindHard) != 0)
        FmtSetRelayParagraph(false);
    return kFmtLeDone;
}
