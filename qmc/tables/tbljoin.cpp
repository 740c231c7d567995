// tbljoin.cpp: joining cells, splitting a table at a row and joining two tables (see tbljoin.h).
//
// Codes are changed where the formatter has reached with its state: the cells of a join are worked
// from the last row up and from the right, so that every place still to be reached lies before the
// codes already changed.
#include "tables/tbljoin.h"

#include "cmdnumbers.h"
#include "commands/clipboard.h"
#include "commands/clipinsert.h"
#include "commands/clipwrite.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "display/lines/dsplists.h"
#include "display/dspstate.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/codewriter.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "engine/pfxcontext.h"
#include "engine/rangedelete.h"
#include "engine/reformat.h"
#include "engine/selkinds.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linestart.h"
#include "format/breaks/tablerows.h"
#include "format/breaks/tblstate.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/markgoto.h"
#include "format/state/refresh.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/cellstream.h"
#include "tables/barstate.h"
#include "tables/breaktests.h"
#include "tables/calc/compile.h"
#include "tables/editedcell.h"
#include "tables/mouseseams.h"
#include "tables/fmtcmds.h"
#include "tables/recalc.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tblinsdel.h"
#include "tables/tblkeys.h"
#include "tables/tblnames.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/xcmds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr BYTE kTjSpanMask = 0x7F;
constexpr BYTE kTjSeparator = 0x18;          // the 0xE0 code written where a joined cell's text begins
constexpr BYTE kTjHardReturn = 0xCC;
constexpr BYTE kTjSeparatorGroup = 0xE0;   // the group of the separator code
constexpr BYTE kTjSkewLastColumn = 0x10;     // TBLLAYOUT::skewFlags: the last column is skewed
constexpr BYTE kTjLineRight = 0x02;          // TBLCELL::lineFlags
constexpr BYTE kTjLineBottom = 0x08;
constexpr WORD kTjInheritBottom = 0x04;      // TBLCELL::inherit
constexpr WORD kTjInheritRight = 0x08;
constexpr WORD kTjInheritFill = 0x10;
constexpr size_t kTjIdBottom = 2;            // TBLCELL::ids: top, left, bottom, right, fill
constexpr size_t kTjIdRight = 3;
constexpr size_t kTjIdFill = 4;
constexpr UINT kTjNameSlot = 4;              // the definition's name-packet slot (1-based)
constexpr UINT kTjFirstFormatSlot = 6;       // the definition's first slot of the format block (1-based)
constexpr WORD kTjTableSplitProduct = 0x029F;
constexpr WORD kTjCellSplit = 0x046D;          // the cell split: rows, columns, the column place
constexpr LONG kTjStyleNone = 127;           // TableApplyStyle: no table style
// The most formatter steps a relay of rows takes (a guard against a step that does not move on).
constexpr DWORD kTjRelayStepLimit = 1u << 22;

struct TJOWNER {
    WORD wRow, wColumn;
    int cRows, cColumns;
};

WORD TjDocWord()
{
    return g_eng.doc.bDocNumber;
}

int TjRowSpan(const TBLGRIDCELL& c)
{
    return c.fCovered ? 1 : std::max(1, int(c.bRowSpan));
}

// The cells that own positions of the grid (covered positions left out), with their extents.
std::vector<TJOWNER> TjOwners(const std::vector<TBLGRIDCELL>& grid)
{
    std::vector<TJOWNER> v;
    for (const TBLGRIDCELL& c : grid) {
        if (!c.fCovered)
            v.push_back({c.wRow, c.wColumn, TjRowSpan(c), std::max(1, int(c.bColSpan))});
    }
    return v;
}

bool TjMeets(const TJOWNER& o, const TBLRECT& r)
{
    return o.wRow <= r.wLastRow && int(o.wRow) + o.cRows - 1 >= r.wFirstRow && o.wColumn <= r.wLastColumn &&
           int(o.wColumn) + o.cColumns - 1 >= r.wFirstColumn;
}

bool TjInside(const TJOWNER& o, const TBLRECT& r)
{
    return o.wRow >= r.wFirstRow && int(o.wRow) + o.cRows - 1 <= r.wLastRow && o.wColumn >= r.wFirstColumn &&
           int(o.wColumn) + o.cColumns - 1 <= r.wLastColumn;
}

// Whether the cell at (row, column) holds text: characters or codes that carry one.
bool TjCellHasText(WORD wRow, WORD wColumn)
{
    const BYTE hBack = EngMarkSave();
    bool f = false;
    if (TblGotoCellStartAt(wRow, wColumn))
        f = !TblReadCellText(1).empty();
    EngMarkReturn(hBack);
    return f;
}

// The record of the cell's start code; a default record when it cannot be read.
TBLCELL TjReadCell(WORD wRow, WORD wColumn)
{
    TBLCELL cell{};
    const BYTE hBack = EngMarkSave();
    if (TblGotoCellStartAt(wRow, wColumn) && TblReadCellRecord(&cell) == FALSE)
        cell = TBLCELL{};
    EngMarkReturn(hBack);
    return cell;
}

// Moves the text [dwStart, dwEnd) of a cell through a clip file behind a hard return at the end
// of the contents of the cell starting at (row, column): the codes go with their packets. False
// (nothing moved) when the clip cannot be had or written.
bool TjMoveText(DWORD dwStart, DWORD dwEnd, WORD wRow, WORD wColumn)
{
    DOCSTATE& d = g_eng.doc;
    WFILE* pClip = nullptr;
    if (EdtOpenClipFile(&pClip) != 0)
        return false;
    const WORD wSelection = d.wSelection;
    const BYTE hAnchor = EngMarkSave();
    const BYTE hInsert = EngMarkSave();
    EngTextMoveRawTo(dwStart);
    EngMarkUpdate(hAnchor);
    EngTextMoveRawTo(dwEnd);
    EngMarkUpdate(hInsert);
    // The clip writer reads the selection between the document's anchor and insertion markers:
    // ours stand in for them meanwhile.
    const BYTE hDocAnchor = d.hSelAnchor, hDocInsert = d.hSavedInsertMark;
    d.hSelAnchor = hAnchor;
    d.hSavedInsertMark = hInsert;
    d.wSelection = kSelChar;
    const bool fWritten = EdtWriteSelectionToFile(pClip, nullptr, kClipOptHeader) == 0 && wfsize(pClip) > 0;
    const BYTE bKind = EdtClipKindFor(d.wSelection);
    d.wSelection = wSelection;
    d.hSelAnchor = hDocAnchor;
    d.hSavedInsertMark = hDocInsert;
    if (!fWritten) {
        EngMarkFree(hAnchor);
        EngMarkFree(hInsert);
        (void)wclose(pClip);
        return false;
    }
    (void)EngDeleteBetweenMarks(kEngRangeNoRecord, hAnchor, hInsert);
    EngMarkFree(hAnchor);
    EngMarkFree(hInsert);
    if (TblGotoCellStartAt(wRow, wColumn) && TblAdvanceToCellEnd()) {
        // The hard return goes in as the command's edit, the moved text after it.
        const DWORD cbText = EngTextLength();
        TblInsertCodeAsEdit(&kTjHardReturn, 1);
        EngTextMoveForward(EngTextLength() - cbText);
        (void)EdtInsertFile(pClip, bKind, kClipFilterAll, 0);
    }
    (void)wclose(pClip);
    return true;
}

// Stores the text of the cell at the insertion point as its cell data.
void TjStoreCellText(const WORD* pawKey)
{
    std::u16string text = TblReadCellText(kCalcSourceMax + 1);
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
    TblSetCellContentAndRecalc(pawKey, &s, kCalcEntryKeyCell);
}

bool TjHoldsFormula(const WORD* pawKey)
{
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(pawKey, rec.data()) == 0)
        return false;
    return CalcFindSubEntry(rec.data(), kCalcSubFormula) != nullptr;
}

void TjRecalculate()
{
    const WORD wTable = TblCurrentTableNumber();
    if (wTable != 0)
        CalcMarkColumnKey(TjDocWord(), wTable);
    TblRecalculateTable();
}

void TjFinish()
{
    FmtMarkDocumentChanged();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
}

// The last row of the grid.
WORD TjLastRow(const std::vector<TBLGRIDCELL>& grid)
{
    WORD w = 0;
    for (const TBLGRIDCELL& c : grid)
        w = std::max(w, c.wRow);
    return w;
}

// Writes the spans of the cell starting at (row, column).
void TjWriteSpans(WORD wRow, WORD wColumn, BYTE bColSpan, BYTE bRowSpan)
{
    if (TblGotoCellStartAt(wRow, wColumn))
        (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, bColSpan, bRowSpan, 0, nullptr, /*fUndoable=*/true);
}

}  // namespace

// The line ends passed store the state of the cells as they are now (a step back over a cell's
// end gives the cell the span that end stored).
void TblRelayRows(WORD wFirst, WORD wColumn, WORD /*wLast*/)
{
    const BYTE hBack = EngMarkSave();
    bool fBefore = false;
    if (wFirst == 0 && wColumn == 0) {
        fBefore = TblGotoCell(0, 0) == 0;
        for (int n = 0; fBefore && n < 64 && TblInTable() && TblCurrentColumn() != kTblNoCell; ++n) {
            if (FmtCodeRetreat() == 0 && g_eng.bAtEnd != 0)
                break;
        }
    } else {
        fBefore = TblGotoBeforeCell(wFirst, wColumn);
    }
    if (!fBefore) {
        EngMarkReturn(hBack);
        return;
    }
    FmtForgetLaidOutLines(g_eng.doc.aLists[kDspListLines].iCurrent);
    (void)EngMarkDirtyHere();
    bool fThrough = false;   // the relay has stood in the table
    for (DWORD n = 0; n < kTjRelayStepLimit; ++n) {
        if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
            break;
        // Past the table's end the text after it is laid out until the old layout lines up
        // again (the page's or the text's end, or a later page in step): the display's pass
        // lays out nothing it has laid out before, and a page's line count comes down only at
        // a page's or the text's end, so the page kept the lines of the longer layout after the
        // table, drawn as old cells and their borders, or the line after the table half laid
        // out and the text below cut off.
        if (!TblInTable()) {
            if (fThrough)
                TblLayOutTextAfter();
            break;
        }
        fThrough = true;
    }
    EngMarkReturn(hBack);
    // Every line of the table has been laid out just now. The walk back to the insertion point
    // stepped back over codes whose effect it restored, which asks for the line at the insertion
    // point to be laid out again; laid out from there, in the middle of a cell's lines, that
    // line's record would lose what its row start gave it (its cell and band flags), and the
    // display would draw the rows below over the cell's last line.
    if (fThrough)
        g_eng.doc.bFmtFlags &= BYTE(~kEngFmtLineChanged);
}

void TblLayOutTextAfter()
{
    const BYTE hBack = EngMarkSave();
    if (hBack == kEngMarkNone)
        return;
    const WORD iPage = FmtPageIndex();
    constexpr int kTjLayOutLineLimit = 100000;
    for (int n = 0; n < kTjLayOutLineLimit; ++n) {
        if (EngForwardToLineEnd() == kEngLineEndAtTextEnd)
            break;
        if (FmtPageIndex() != iPage && FmtLineRecordsInStep())
            break;
    }
    EngMarkReturn(hBack);
}

// ---- Joining cells ----------------------------------------------------------------------------

int TblJoinCutsBlock(const TBLRECT& r)
{
    for (const TJOWNER& o : TjOwners(TblScanGrid())) {
        if (TjMeets(o, r) && !TjInside(o, r)) {
            (void)EngQueueNoticeCode(kTblNoticeCutsJoin);
            return 1;
        }
    }
    return 0;
}

bool TblSkewForbids(const TBLRECT& r, bool fJoin)
{
    const TBLLAYOUT& t = g_tblLayout;
    if (SHORT(t.skewAngles[0]) != 0 && r.wFirstRow == 0 && (!fJoin || r.wLastRow > 0))
        return true;
    if (SHORT(t.skewAngles[1]) == 0 || g_fmt.cTableColumns <= 0)
        return false;
    const bool fMany = !fJoin || r.wLastColumn > r.wFirstColumn;
    if ((t.skewFlags & kTjSkewLastColumn) != 0)
        return r.wLastColumn >= WORD(g_fmt.cTableColumns - 1) && fMany;
    return r.wFirstColumn == 0 && fMany;
}

void TblJoinCells(const TBLRECT& r)
{
    // The codes changed here are the table's own rewrites, no edit of a cell's text.
    const TBLNOTEHOLD hold;
    const BYTE bTracking = g_bTblCellTracking;
    g_bTblCellTracking = 0;
    const std::vector<TBLGRIDCELL> grid = TblScanGrid();
    const BYTE bColumns = BYTE(r.wLastColumn - r.wFirstColumn + 1);
    const BYTE bRows = BYTE(r.wLastRow - r.wFirstRow + 1);

    // The owner takes its right side and fill from the top-right cell, its bottom from the
    // bottom-left one.
    const TBLCELL topRight = [&] {
        for (const TBLGRIDCELL& c : grid) {
            if (!c.fCovered && c.wRow == r.wFirstRow && c.wColumn <= r.wLastColumn &&
                c.wColumn + c.bColSpan > r.wLastColumn)
                return TjReadCell(c.wRow, c.wColumn);
        }
        return TBLCELL{};
    }();
    const TBLCELL bottomLeft = [&] {
        for (const TBLGRIDCELL& c : grid) {
            if (!c.fCovered && c.wColumn == r.wFirstColumn && c.wRow <= r.wLastRow &&
                int(c.wRow) + TjRowSpan(c) > r.wLastRow)
                return TjReadCell(c.wRow, c.wColumn);
        }
        return TBLCELL{};
    }();

    // Which cells hold text, before anything changes.
    std::vector<TBLGRIDCELL> cells;
    for (const TBLGRIDCELL& c : grid) {
        if (c.wRow >= r.wFirstRow && c.wRow <= r.wLastRow && c.wColumn >= r.wFirstColumn && c.wColumn <= r.wLastColumn)
            cells.push_back(c);
    }
    std::vector<bool> text;
    for (const TBLGRIDCELL& c : cells)
        text.push_back(TjCellHasText(c.wRow, c.wColumn));

    // Row by row from the last: the first column's code takes the spans, then forward from it the
    // start codes of the row's other cells go, a separator where a cell's text begins.
    bool fAdded = false;
    for (WORD wRow = r.wLastRow;; --wRow) {
        if (wRow == r.wFirstRow)
            TjWriteSpans(wRow, r.wFirstColumn, bColumns, bRows);
        else
            TjWriteSpans(wRow, r.wFirstColumn, BYTE(bColumns | kFmtSpanFlag), 1);
        if (TblGotoCellStartAt(wRow, r.wFirstColumn)) {
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i].wRow != wRow || cells[i].wColumn == r.wFirstColumn)
                    continue;
                // The cell's start code goes as the command's edit, kept alone for its undo; the
                // separator follows it, in front of the text it marks.
                if (!TblAdvanceToCellEnd() || EngTextCursorAtEnd())
                    break;
                const DWORD dwCode = EngTextCursorOffset();
                (void)EngTextSkipCode();
                const DWORD dwCodeEnd = EngTextCursorOffset();
                EngTextMoveRawTo(dwCode);
                TblDeleteCodesAsEdit(dwCodeEnd);
                if (text[i]) {
                    const std::vector<BYTE> sep = EngVarCodeMake(VARCODEDEF{kTjSeparatorGroup, kTjSeparator, 0});
                    TblInsertCodeAsEdit(sep.data(), DWORD(sep.size()));
                    fAdded = true;
                }
            }
        }
        if (wRow == r.wFirstRow)
            break;
    }

    // The owner's sides and fill.
    if (TblGotoCellStartAt(r.wFirstRow, r.wFirstColumn)) {
        TBLCELL owner{};
        if (TblReadCellRecord(&owner) != FALSE) {
            owner.ids[kTjIdRight] = topRight.ids[kTjIdRight];
            owner.ids[kTjIdFill] = topRight.ids[kTjIdFill];
            owner.ids[kTjIdBottom] = bottomLeft.ids[kTjIdBottom];
            owner.inherit = WORD((owner.inherit & ~(kTjInheritRight | kTjInheritFill | kTjInheritBottom)) |
                                 (topRight.inherit & (kTjInheritRight | kTjInheritFill)) |
                                 (bottomLeft.inherit & kTjInheritBottom));
            owner.lineFlags = BYTE((owner.lineFlags & ~(kTjLineRight | kTjLineBottom)) | (topRight.lineFlags & kTjLineRight) |
                                   (bottomLeft.lineFlags & kTjLineBottom));
            owner.colSpan = bColumns;
            owner.rowSpan = bRows;
            if (TblGotoCellStartAt(r.wFirstRow, r.wFirstColumn))
                (void)TblWriteCellItems(owner, kTblItemsAll, bColumns, bRows, kTblContentNone, nullptr, /*fUndoable=*/true);
        }
    }

    // The rows' ends store the new spans before the cells are found again.
    TblRelayRows(0, 0, r.wLastRow);

    // The texts of the rows below follow the owner's, in row order.
    for (WORD wRow = WORD(r.wFirstRow + 1); wRow <= r.wLastRow; ++wRow) {
        if (!TjCellHasText(wRow, r.wFirstColumn) || !TblGotoCellStartAt(wRow, r.wFirstColumn))
            continue;
        const DWORD dwStart = EngTextCursorOffset();
        if (!TblAdvanceToCellEnd())
            continue;
        const DWORD dwEnd = EngTextCursorOffset();
        if (dwEnd > dwStart && TjMoveText(dwStart, dwEnd, r.wFirstRow, r.wFirstColumn))
            fAdded = true;
    }
    g_bTblCellTracking = bTracking;

    // The other cells' records go; the owner's contents are its data again, unless its formula
    // stays because nothing was added to it.
    const WORD wTable = TblCurrentTableNumber();
    if (wTable != 0) {
        for (WORD wRow = r.wFirstRow; wRow <= r.wLastRow; ++wRow) {
            for (WORD wColumn = r.wFirstColumn; wColumn <= r.wLastColumn; ++wColumn) {
                if (wRow != r.wFirstRow || wColumn != r.wFirstColumn)
                    TblDropCellReference(TjDocWord(), wTable, wRow, wColumn);
            }
        }
        const WORD awKey[kKeyWords] = {TjDocWord(), wTable, r.wFirstRow, r.wFirstColumn};
        if (TblGotoCellStartAt(r.wFirstRow, r.wFirstColumn) && (fAdded || !TjHoldsFormula(awKey))) {
            if (fAdded)
                TblDropCellReference(TjDocWord(), wTable, r.wFirstRow, r.wFirstColumn);
            (void)TblGotoCellStartAt(r.wFirstRow, r.wFirstColumn);
            TjStoreCellText(awKey);
        }
    }
    TblDropEditedCell();
    (void)TblGotoCell(r.wFirstRow, r.wFirstColumn);
}

int TableCellsJoin(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return 0;
    TblCommitEditedCell();
    TBLCELLRANGE range{};
    if (TblGetSelectedCellRange(&range) == FALSE) {
        TjRecalculate();
        return 0;
    }
    const TBLRECT r{WORD(range.iFirstRow), WORD(range.iFirstCol), WORD(range.iLastRow), WORD(range.iLastCol)};
    if (TblJoinCutsBlock(r) != 0)
        return 0;
    if (int(r.wLastRow) - int(r.wFirstRow) + 1 >= kTblJoinRowsRefused) {
        (void)EngQueueNoticeCode(kTblNoticeCutsJoin);
        return 0;
    }
    if (TblSkewForbids(r, true)) {
        (void)EngQueueNoticeCode(kTblNoticeJoinSkewed);
        return 0;
    }
    g_eng.doc.wSelection = 0;
    if (r.wFirstRow == r.wLastRow && r.wFirstColumn == r.wLastColumn) {
        TjRecalculate();
        return 0;
    }
    TblJoinCells(r);
    TblDropCoveredRowsCols(r.wFirstRow, r.wFirstColumn, r.wLastRow, r.wLastColumn);
    // The joined rows' ends store the cells' spans as they are now.
    TblRelayRows(0, 0, r.wLastRow);
    (void)TblGotoCell(r.wFirstRow, r.wFirstColumn);
    TblDropEditedCell();
    TjFinish();
    TjRecalculate();
    (void)TblGotoCell(r.wFirstRow, r.wFirstColumn);
    return 0;
}

// ---- Splitting cells -------------------------------------------------------------------------

namespace {

// A count parameter of a split command; 1 when it is missing or not above 0.
int TjCount(const CQMToken* pToken, UINT i)
{
    if (pToken == nullptr || !pToken->HasParam(i))
        return 1;
    const LONG l = pToken->ParamValue(i);
    return l < 1 ? 1 : int(std::min<LONG>(l, 0xFFFF));
}

// A place parameter of a split command in document units (a measure converted, an integer as it
// is); 0 when it is missing or not above 0.
LONG TjPlace(const CQMToken* pToken, UINT i)
{
    if (pToken == nullptr || !pToken->HasParam(i))
        return 0;
    // (A place lies on the page: a 16-bit measure holds it.)
    const LONG l = pToken->IsParamMeasure(i) ? LONG(pToken->GetParamMeasure(i)) : pToken->ParamValue(i);
    return std::max<LONG>(l, 0);
}

// The row boundary a split into rows is cut at (TableSplitRow's RowPos, the cell split's fourth
// parameter): its number counted from the cell's top as 1, as the ruler's split-row line gives
// it; 0 when it is missing.
int TjRowBoundary(const CQMToken* pToken, UINT i)
{
    if (pToken == nullptr || !pToken->HasParam(i))
        return 0;
    const LONG l = pToken->ParamValue(i);
    return l < 0 ? 0 : int(std::min<LONG>(l, 0xFFFF));
}

// The owner cells that start inside the rectangle, last row first and right to left in a row.
std::vector<TJOWNER> TjOwnersInside(const TBLRECT& r)
{
    std::vector<TJOWNER> v;
    for (const TJOWNER& o : TjOwners(TblScanGrid())) {
        if (TjInside(o, r))
            v.push_back(o);
    }
    std::sort(v.begin(), v.end(), [](const TJOWNER& a, const TJOWNER& b) {
        return a.wRow != b.wRow ? a.wRow > b.wRow : a.wColumn > b.wColumn;
    });
    return v;
}

// The extents of n parts of m positions: m / n each, the first m % n parts one more.
std::vector<int> TjParts(int m, int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(m / n + (i < m % n ? 1 : 0));
    return v;
}

// The row parts a cell over m rows is split into for n rows: at the row boundary nBoundary (the
// cell's top counted as 1) when it is a split in two there and the boundary lies inside the cell,
// the part above keeping nBoundary - 1 rows; else the equal parts (TjParts).
std::vector<int> TjRowParts(int m, int n, int nBoundary)
{
    if (n == 2 && nBoundary >= 2 && nBoundary <= m)
        return {nBoundary - 1, m - nBoundary + 1};
    return TjParts(m, n);
}

// The cell o, joined over several rows, is cut into cells of the rows parts give (their sum its
// row span), each as wide as o: the covered position that begins a part becomes that part's
// cell, from the last part up. Contents stay in the first part.
void TjCutRows(const TJOWNER& o, const std::vector<int>& parts)
{
    std::vector<int> starts;
    int y = o.wRow;
    for (int n : parts) {
        starts.push_back(y);
        y += n;
    }
    for (size_t i = parts.size(); i-- > 0;)
        TjWriteSpans(WORD(starts[i]), o.wColumn, BYTE(o.cColumns), BYTE(parts[i]));
}


// The cell o, joined over several columns, becomes one cell per column, each over o's rows:
// every row of it gets a code per further column (covered ones in the rows below the first), the
// codes of o lose their column span, and the rows are laid out anew. Contents stay in the first.
void TjCutColumns(const TJOWNER& o)
{
    if (o.cColumns <= 1)
        return;
    // The rows' line ends are brought up to date first: the cells are found by stepping back
    // over them.
    TblRelayRows(o.wRow, 0, WORD(o.wRow + o.cRows - 1));
    TBLCELL tmpl = TjReadCell(o.wRow, o.wColumn);
    tmpl.content.clear();
    tmpl.heldValue = 0.0;
    tmpl.calcError = 0;
    for (int y = int(o.wRow) + o.cRows - 1; y >= int(o.wRow); --y) {
        const bool fFirst = y == int(o.wRow);
        const BYTE bSpan = fFirst ? BYTE(1) : BYTE(1 | kFmtSpanFlag);
        const BYTE bRows = fFirst ? BYTE(o.cRows) : BYTE(1);
        if (TblGotoCellStartAt(WORD(y), o.wColumn) && TblAdvanceToCellEnd()) {
            for (int i = 1; i < o.cColumns; ++i)
                TblInsertCellCode(tmpl, bSpan, bRows, 0);
        }
        TjWriteSpans(WORD(y), o.wColumn, bSpan, bRows);
    }
    TblRelayRows(o.wRow, 0, WORD(o.wRow + o.cRows - 1));
}

// Rows inserted after the last row of o, so that it covers nRows rows; the cells of the other
// columns that ended in that row are joined over the new rows again, so that only o's columns
// get cells of their own there. Answers the rows inserted.
int TjGrowRows(const TJOWNER& o, int nRows)
{
    const WORD f = WORD(o.wRow + o.cRows - 1);
    const int d = nRows - o.cRows;
    if (d <= 0)
        return 0;
    (void)TblGotoCell(o.wRow, o.wColumn);
    (void)TblInsertRows(f, f, TRUE, WORD(d), TRUE);
    TblRelayRows(0, 0, WORD(f + d));
    for (const TJOWNER& x : TjOwners(TblScanGrid())) {
        const bool fMine = x.wColumn >= o.wColumn && int(x.wColumn) < int(o.wColumn) + o.cColumns;
        if (!fMine && int(x.wRow) + x.cRows - 1 == f)
            TblJoinCells({x.wRow, x.wColumn, WORD(f + d), WORD(x.wColumn + x.cColumns - 1)});
    }
    // Each new row holds one cell as wide as o.
    if (o.cColumns > 1) {
        for (int y = f + d; y > f; --y) {
            const std::vector<TJOWNER> owners = TjOwners(TblScanGrid());
            const bool fWide = std::any_of(owners.begin(), owners.end(), [&](const TJOWNER& x) {
                return x.wRow == y && x.wColumn == o.wColumn && x.cColumns == o.cColumns && x.cRows == 1;
            });
            if (!fWide)
                TblJoinCells({WORD(y), o.wColumn, WORD(y), WORD(o.wColumn + o.cColumns - 1)});
        }
    }
    return d;
}

// Columns inserted after column x, nColumns - 1 of them; the cells of the rows outside
// wFirstRow..wLastRow that ended in column x are joined over the new columns again. With
// fKeepWidths every new column first takes column x's width whatever room the page leaves (the
// caller shares the widths out). False when the 64-column limit refused the columns.
bool TjGrowColumns(WORD x, int nColumns, WORD wFirstRow, WORD wLastRow, bool fKeepWidths = false)
{
    const int d = nColumns - 1;
    if (d <= 0)
        return true;
    (void)TblGotoCell(wFirstRow, x);
    if (TblInsertColumns(x, x, WORD(d), kTblInsColAfter, nullptr, fKeepWidths ? TRUE : FALSE) != 0)
        return false;
    TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    for (const TJOWNER& o : TjOwners(TblScanGrid())) {
        const bool fMine = o.wRow >= wFirstRow && o.wRow <= wLastRow;
        if (!fMine && int(o.wColumn) + o.cColumns - 1 == x)
            TblJoinCells({o.wRow, o.wColumn, WORD(o.wRow + o.cRows - 1), WORD(x + d)});
    }
    return true;
}

// The joined cell o is cut at the edge before wColumn (inside it): the part from wColumn on
// becomes a cell of its own over the same rows, the contents stay in the left part.
void TjCutOwnerAt(const TJOWNER& o, WORD wColumn)
{
    const WORD wLastRow = WORD(o.wRow + o.cRows - 1);
    TjCutColumns(o);
    if (int(o.wColumn) + o.cColumns - 1 > wColumn)
        TblJoinCells({o.wRow, wColumn, wLastRow, WORD(o.wColumn + o.cColumns - 1)});
    if (wColumn - o.wColumn > 1)
        TblJoinCells({o.wRow, o.wColumn, wLastRow, WORD(wColumn - 1)});
    TblRelayRows(0, 0, wLastRow);
}

// A column's width set to wWidth; a stored width that is a share (relative or percentage) is
// scaled with it, any other is the width itself.
void TjSetColumnWidth(TBLCOLUMN* pColumn, WORD wWidth)
{
    if ((pColumn->widthFlags & kTblWidthKindMask) != 0 && pColumn->width != 0)
        pColumn->storedWidth = WORD(std::clamp<LONG>(
            std::lround(double(pColumn->storedWidth) * double(wWidth) / double(pColumn->width)), 1, 0xFFFF));
    else
        pColumn->storedWidth = wWidth;
    pColumn->width = wWidth;
}

// A column split at a place: the cells of owners (all over the same columns, the last row first)
// are cut at lPos, measured from their left edge, into a left and a right part. A place inside a
// column divides that column first: a column comes in after it, the two share its width at the
// place and the other rows' cells span both; with 64 columns the nearer edge of that column is
// taken instead. False, with nothing changed, when the place does not lie inside the cells or
// has no edge inside them to cut at.
bool TjSplitAtPosition(const std::vector<TJOWNER>& owners, LONG lPos)
{
    if (owners.empty() || lPos <= 0)
        return false;
    const TJOWNER& o = owners.front();
    std::array<TBLCOLUMN, kFmtTableMaxColumns>& cols = g_fmtTbl.columnDefs;
    LONG lLeft = 0;
    int c = o.wColumn;
    for (; c < int(o.wColumn) + o.cColumns; ++c) {
        if (lPos <= lLeft + cols[size_t(c)].width)
            break;
        lLeft += cols[size_t(c)].width;
    }
    if (c >= int(o.wColumn) + o.cColumns)
        return false;
    const WORD wWidth = cols[size_t(c)].width;
    const LONG lInto = lPos - lLeft;   // 1 .. the column's width
    int nEdge = c + 1;                 // the cut: the edge before this column
    const bool fDivide = lInto < wWidth && g_fmt.cTableColumns < int(kTblMaxColumns);
    if (lInto < wWidth && !fDivide)
        nEdge = lInto * 2 < wWidth ? c : c + 1;
    if (!fDivide && (nEdge <= int(o.wColumn) || nEdge >= int(o.wColumn) + o.cColumns))
        return false;
    if (fDivide) {
        WORD wFirstRow = o.wRow, wLastRow = WORD(o.wRow + o.cRows - 1);
        for (const TJOWNER& x : owners) {
            wFirstRow = std::min(wFirstRow, x.wRow);
            wLastRow = std::max(wLastRow, WORD(x.wRow + x.cRows - 1));
        }
        if (!TjGrowColumns(WORD(c), 2, wFirstRow, wLastRow, /*fKeepWidths=*/true)) {
                    return false;
        }
            TjSetColumnWidth(&cols[size_t(c)], WORD(lInto));
        TjSetColumnWidth(&cols[size_t(c) + 1], WORD(wWidth - lInto));
            TblWriteColumnDefs();
        TblRelayRows(0, 0, WORD(kTblNoCell - 1));
        }
    // Each cell, now reaching over the edge, is cut there (a cell whose last column was divided
    // already ends at it: the new column's cells are cells of their own).
    for (const TJOWNER& x : owners) {
        for (const TJOWNER& now : TjOwners(TblScanGrid())) {
            if (now.wRow == x.wRow && now.wColumn == x.wColumn && int(now.wColumn) + now.cColumns > nEdge) {
                TjCutOwnerAt(now, WORD(nEdge));
                break;
            }
        }
    }
    return true;
}

// Splits every cell of the selected rectangle (the current cell without a selection) into nRows
// x nColumns cells (a count of 1 keeps the cell's extent that way), after the checks that refuse
// the whole split: the skewed first row or outer column (0x5074), a joined cell the rectangle
// cuts (0x5064), more than 64 columns (0x505F) or a part of 255 rows or more (0x5064). A split
// into 2 columns with a place lColumnPos (document units from the cells' left edge, 0 for none)
// cuts the cells there when they all cover the same columns (TjSplitAtPosition), else in equal
// parts. A split into 2 rows with a row boundary nRowBoundary inside a cell (see TjRowParts) cuts
// that cell there.
int TjSplitCells(int nRows, int nColumns, LONG lColumnPos = 0, int nRowBoundary = 0)
{
    if (!TblInTable())
        return 0;
    TblCommitEditedCell();
    TBLCELLRANGE range{};
    (void)TblGetSelectedCellRange(&range);
    TBLRECT r{WORD(range.iFirstRow), WORD(range.iFirstCol), WORD(range.iLastRow), WORD(range.iLastCol)};
    // Without a selection the rectangle is the current cell with its spans.
    if ((g_eng.doc.wSelection & kEngSelCellKind) == 0) {
        for (const TJOWNER& o : TjOwners(TblScanGrid())) {
            if (o.wRow == r.wFirstRow && o.wColumn == r.wFirstColumn)
                r = {o.wRow, o.wColumn, WORD(o.wRow + o.cRows - 1), WORD(o.wColumn + o.cColumns - 1)};
        }
    }
    if (TblSkewForbids(r, false)) {
        (void)EngQueueNoticeCode(kTblNoticeSplitSkewed);
        return 0;
    }
    if (TblJoinCutsBlock(r) != 0)
        return 0;
    std::vector<TJOWNER> targets = TjOwnersInside(r);
    for (const TJOWNER& o : targets) {
        const std::vector<int> parts = TjRowParts(o.cRows, nRows, nRowBoundary);
        if (*std::max_element(parts.begin(), parts.end()) >= kTblJoinRowsRefused) {
            (void)EngQueueNoticeCode(kTblNoticeCutsJoin);
            return 0;
        }
    }
    // A cell joined over several columns is split into columns alone: with other cells, or
    // split into rows as well, the parts of a cut would have to follow the others' new columns
    // and rows (not built): nothing is split then.
    const bool fJoinedColumns = std::any_of(targets.begin(), targets.end(), [](const TJOWNER& o) { return o.cColumns > 1; });
    if (nColumns > 1 && fJoinedColumns && (targets.size() != 1 || nRows > 1))
        return 0;
    int cNewColumns = nColumns > 1 ? (int(r.wLastColumn) - int(r.wFirstColumn) + 1) * (nColumns - 1) : 0;
    if (nColumns > 1 && fJoinedColumns)
        cNewColumns = std::max(0, nColumns - targets.front().cColumns);
    if (g_fmt.cTableColumns + cNewColumns > int(kTblMaxColumns)) {
        (void)EngQueueNoticeCode(kTblNoticeTooManyColumns);
        return 0;
    }
    const TBLNOTEHOLD hold;
    g_eng.doc.wSelection = 0;
    // Rows first, from the last row up and from the right: what a cell inserts moves only the
    // cells still to come that lie below it.
    if (nRows > 1) {
        for (size_t i = 0; i < targets.size(); ++i) {
            TJOWNER o = targets[i];
            const int cAdded = TjGrowRows(o, nRows);
            for (size_t j = i + 1; j < targets.size(); ++j) {
                TJOWNER& t = targets[j];
                if (cAdded > 0 && int(t.wRow) + t.cRows - 1 >= o.wRow + o.cRows - 1)
                    t.cRows += cAdded;
            }
            r.wLastRow = WORD(r.wLastRow + cAdded);
            // A cell that got rows has its old rows cut one by one (the new rows are cells of
            // their own); a cell covering enough rows is cut into the parts.
            if (o.cRows > 1)
                TjCutRows(o, cAdded > 0 ? std::vector<int>(size_t(o.cRows), 1) : TjRowParts(o.cRows, nRows, nRowBoundary));
        }
    }
    // Then the columns. A cell joined over several columns is cut into its columns and they are
    // joined again into the parts (with columns coming in after its last when it covers fewer
    // than asked); the cells of single columns are taken column by column from the right, each
    // column getting its new columns.
    bool fPlaced = false;
    if (nColumns == 2 && lColumnPos > 0) {
        const std::vector<TJOWNER> owners = TjOwnersInside(r);
        const bool fSameColumns = !owners.empty() && std::all_of(owners.begin(), owners.end(), [&](const TJOWNER& o) {
            return o.wColumn == owners.front().wColumn && o.cColumns == owners.front().cColumns;
        });
            fPlaced = fSameColumns && TjSplitAtPosition(owners, lColumnPos);
    }
    if (nColumns > 1 && !fPlaced) {
        bool fJoined = false;
        for (const TJOWNER& o : TjOwnersInside(r)) {
            if (o.cColumns <= 1)
                continue;
            fJoined = true;
            TjCutColumns(o);
            const WORD e = WORD(o.wColumn + o.cColumns - 1);
            if (nColumns > o.cColumns)
                TjGrowColumns(e, nColumns - o.cColumns + 1, o.wRow, WORD(o.wRow + o.cRows - 1));
            const std::vector<int> parts = TjParts(std::max(o.cColumns, nColumns), nColumns);
            int x = int(o.wColumn) + std::max(o.cColumns, nColumns);
            for (size_t j = parts.size(); j-- > 0;) {
                x -= parts[j];
                if (parts[j] > 1) {
                    TblJoinCells({o.wRow, WORD(x), WORD(o.wRow + o.cRows - 1), WORD(x + parts[j] - 1)});
                    TblRelayRows(o.wRow, 0, WORD(o.wRow + o.cRows - 1));
                }
            }
        }
        for (int x = r.wLastColumn; !fJoined && x >= int(r.wFirstColumn); --x)
            TjGrowColumns(WORD(x), nColumns, r.wFirstRow, r.wLastRow);
    }
    // The rows' ends store the cells' spans as they are now.
    TblRelayRows(0, 0, WORD(kTblNoCell - 1));
    TblDropEditedCell();
    TjFinish();
    TjRecalculate();
    (void)TblGotoCell(r.wFirstRow, r.wFirstColumn);
    return 0;
}

}  // namespace

void TblCutJoinsAt(WORD wColumn)
{
    if (!TblInTable() || wColumn == 0 || int(wColumn) >= g_fmt.cTableColumns)
        return;
    const TBLNOTEHOLD hold;
    const BYTE hBack = EngMarkSave();
    std::vector<TJOWNER> cut;
    for (const TJOWNER& o : TjOwners(TblScanGrid())) {
        if (o.wColumn < wColumn && int(o.wColumn) + o.cColumns > wColumn)
            cut.push_back(o);
    }
    // From the last row up: a cut changes only its own rows.
    for (auto it = cut.rbegin(); it != cut.rend(); ++it)
        TjCutOwnerAt(*it, wColumn);
    if (!cut.empty())
        TblDropEditedCell();
    EngMarkReturn(hBack);
}

int TableSplitRow(CQMToken* pToken)
{
    return TjSplitCells(TjCount(pToken, 0), 1, 0, TjRowBoundary(pToken, 1));
}

int TableSplitColumn(CQMToken* pToken)
{
    return TjSplitCells(1, TjCount(pToken, 0), TjPlace(pToken, 1));
}

int TblSplitCellCommand(CQMToken* pToken)
{
    return TjSplitCells(TjCount(pToken, 0), TjCount(pToken, 1), TjPlace(pToken, 2), TjRowBoundary(pToken, 3));
}

void TblSplitBetween(POINT /*ptStart*/, POINT ptEnd)
{
    const BYTE bTool = BYTE(g_bTblTools & (kTblToolSplitRow | kTblToolSplitColumn | kTblToolSplitBoth));
    if (bTool == 0 || !TblInTable())
        return;
    // The place across the cell: the release point from the cell's left edge (the table's left
    // edge and the widths of the columns before the cell's first).
    const int iColumn = std::clamp<int>(TblCurrentColumn(), 0, int(kFmtTableMaxColumns) - 1);
    LONG lLeft = FmtTableLeftEdge();
    for (int i = 0; i < iColumn; ++i)
        lLeft += g_fmtTbl.columnDefs[size_t(i)].width;
    // (A guideline point counts the view's pixels from the text's left edge, where the table's
    // left edge is measured from: units are that many times the view's units per pixel.)
    const VIEWSTATE* pView = g_dsp.pView;
    const LONG lPerPixel = pView != nullptr && pView->scaleH.wDen != 0 ? LONG(pView->scaleH.wDen) : 1;
    const LONG lPlace = std::clamp<LONG>(LONG(ptEnd.x) * lPerPixel - lLeft, 0, 0x7FFF);
    // The split-row tool halves the cell's rows (a cell of one row gets a row of its own below);
    // the split-column tool cuts the cell at the place; the rows-and-columns tool does both.
    const WORD wNumber = bTool == kTblToolSplitRow      ? kCmdTableSplitRow
                         : bTool == kTblToolSplitColumn ? kCmdTableSplitColumn
                                                        : kTjCellSplit;
    CQMToken tok(wNumber);
    const UINT cParams = bTool == kTblToolSplitRow ? 1 : bTool == kTblToolSplitColumn ? 2 : 3;
    if (tok.SetParamCount(cParams) == 0)
        return;
    (void)tok.SetParamU16(0, 2);
    if (bTool == kTblToolSplitColumn)
        (void)tok.SetParamTypeX(1, lPlace);
    if (bTool == kTblToolSplitBoth) {
        (void)tok.SetParamU16(1, 2);
        (void)tok.SetParamTypeX(2, lPlace);
    }
    g_eng.doc.wSelection = 0;
    (void)tok.Send();
}

// ---- Splitting a table ----------------------------------------------------------------------

namespace {

// The definition code at the table's position and the column codes after it up to and with the
// column-list end, as bytes; false when they are not found.
bool TjTableHead(TBLDEFRECORD* pRec, std::vector<BYTE>* pColumns)
{
    if (g_fmt.lTablePos < 0)
        return false;
    const DWORD dwHere = EngTextCursorOffset();
    bool fOk = false;
    EngTextMoveRawTo(DWORD(g_fmt.lTablePos));
    VARCODEVIEW v{};
    if (EngCodePeek() == kTblDefinitionCode && EngVarCodeAtCursor(&v) != FALSE && v.cbData >= kTblDefSettings + 2) {
        std::copy_n(v.pData, kTblDefSettings, pRec->settings.begin());
        const UINT cbBlock = UINT(v.pData[kTblDefSettings] | v.pData[kTblDefSettings + 1] << 8);
        const UINT at = kTblDefSettings + 2;
        if (at + cbBlock + kTblDefTrailer <= v.cbData) {
            pRec->formatBlock.assign(v.pData + at, v.pData + at + cbBlock);
            std::copy_n(v.pData + at + cbBlock, kTblDefTrailer, pRec->trailer.begin());
            const UINT cbCode = v.cbTotal;
            EngTextMoveForward(cbCode);
            for (;;) {
                // The codes a change replaced stay kept for undo among them: only those in
                // force are copied.
                (void)TblPassKeptCodes();
                const WORD w = EngCodePeek();
                if (w != kTblColumnCode && w != kTblColumnsEndCode)
                    break;
                VARCODEVIEW c{};
                if (EngVarCodeAtCursor(&c) == FALSE)
                    break;
                const BYTE* p = EngCurText().pGapEnd;
                pColumns->insert(pColumns->end(), p, p + c.cbTotal);
                EngTextMoveForward(c.cbTotal);
                if (w == kTblColumnsEndCode) {
                    fOk = true;
                    break;
                }
            }
        }
    }
    EngTextMoveRawTo(dwHere);
    return fOk;
}


}  // namespace

int TblSplitTableCommand(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return 0;
    TblCommitEditedCell();
    const WORD wSplit = TblCurrentRow();
    if (wSplit == 0 || wSplit == kTblNoCell) {
        (void)EngQueueNoticeCode(kTblNoticeSplitFirstRow);
        return 0;
    }
    const WORD wFirst = TblCurrentTableNumber();
    TBLDEFRECORD head{};
    std::vector<BYTE> columns;
    if (wFirst == 0 || !TjTableHead(&head, &columns))
        return 0;
    const TBLNOTEHOLD hold;
    g_eng.doc.wSelection = 0;
    const std::vector<TBLGRIDCELL> grid = TblScanGrid();

    // No joined cell crosses the split: a position of the row covered from above becomes a cell
    // of its own over the rows left below, its owner ends above the row.
    for (const TBLGRIDCELL& c : grid) {
        if (c.wRow != wSplit || !c.fCovered)
            continue;
        for (const TBLGRIDCELL& o : grid) {
            if (o.fCovered || o.wColumn != c.wColumn || o.wRow >= wSplit || int(o.wRow) + TjRowSpan(o) <= wSplit)
                continue;
            TjWriteSpans(c.wRow, c.wColumn, BYTE(c.bColSpan & kTjSpanMask), BYTE(int(o.wRow) + TjRowSpan(o) - wSplit));
            TjWriteSpans(o.wRow, o.wColumn, o.bColSpan, BYTE(wSplit - o.wRow));
        }
    }

    const WORD wFirstNames = TblCurrentNamePacket();

    // The second table's definition: the first's settings and blocks, a packet and name of its own.
    TBLDEFRECORD rec{};
    TblBuildNewTableRecord(&rec, g_tblLayout.stylePacket);
    const WORD wNew = rec.slots[0];
    if (wNew == 0)
        return 0;
    rec.settings = head.settings;
    rec.trailer = head.trailer;
    // The first table's border and fills with the packets they name: the format block written
    // from its layout, the new slots' uses taken before the ones the new record took go.
    {
        TBLDEFRECORD formatted = rec;
        TblWriteFormatPart(&formatted, g_tblLayout.stylePacket, 0);
        for (UINT i = kTjFirstFormatSlot - 1; i < kTblDefSlots; ++i)
            if (formatted.slots[i] != 0)
                (void)incrementPrefixCount(PfxBoundArea(), formatted.slots[i]);
        for (UINT i = kTjFirstFormatSlot - 1; i < kTblDefSlots; ++i)
            if (rec.slots[i] != 0)
                (void)deletePrefix(PfxBoundArea(), rec.slots[i]);
        rec = formatted;
    }
    // In front of the row: the first table's end, the new definition, the columns.
    if (!TblGotoBeforeCell(wSplit, 0))
        return 0;
    // The names, once the split can be made: the first table keeps those before the row, the
    // new table takes the rest with its own automatic name; both packets are written anew and
    // registered.
    WORD wKeptNames = 0;
    if (wFirstNames != 0) {
        WORD wMoved = 0;
        wKeptNames = TblSplitNames(wFirst, wFirstNames, wNew, rec.slots[kTjNameSlot - 1], wSplit, &wMoved);
        if (wKeptNames != 0) {
            if (rec.slots[kTjNameSlot - 1] != 0)
                (void)deletePrefix(PfxBoundArea(), rec.slots[kTjNameSlot - 1]);
            rec.slots[kTjNameSlot - 1] = wMoved;
        }
    }
    const BYTE hSecond = EngMarkSaveBefore();
    (void)EngInsertRawBytes(columns.data(), DWORD(columns.size()));
    TblWriteTableCode(rec);
    TblInsertTableEnd();
    // The lines from here on are laid out anew, not replayed: the first table's new end gets the
    // state of the table it ends stored with it at its line end, which a step back over the end
    // needs (a replayed line would keep the single byte).
    FmtForgetLaidOutLines(g_eng.doc.aLists[kDspListLines].iCurrent);
    (void)EngMarkDirtyHere();
    TjFinish();

    // The records of the rows from the split on belong to the new table from its row 0.
    TblSplitCellData(TjDocWord(), wFirst, wNew, wSplit);

    // The first table's names, then both tables recalculated.
    if (TblGotoCell(0, 0) == 0 && TblInTable()) {
        if (wKeptNames != 0)
            TblTakeNamePacket(wKeptNames);
        TjRecalculate();
    }
    EngMarkReturn(hSecond);
    while (!TblInTable()) {
        if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
            break;
    }
    if (TblInTable()) {
        (void)TblGotoCell(0, 0);
        TjRecalculate();
        (void)TblGotoCell(0, 0);
    }
    TblDropEditedCell();
    return 0;
}

// ---- Joining two tables ---------------------------------------------------------------------

int TblJoinTableCommand(CQMToken* /*pToken*/)
{
    if (!TblInTable())
        return 0;
    TblCommitEditedCell();
    const BYTE hBack = EngMarkSave();
    const WORD wFirst = TblCurrentTableNumber();
    const int cColumns = g_fmt.cTableColumns;
    const std::vector<TBLGRIDCELL> first = TblScanGrid();
    const DWORD cFirstRows = DWORD(TjLastRow(first)) + 1;
    const WORD wFirstNames = TblCurrentNamePacket();

    // The first table's end, and a definition directly after it.
    const auto refuse = [&](WORD wNotice) {
        if (wNotice != 0)
            (void)EngQueueNoticeCode(wNotice);
        EngMarkReturn(hBack);
        return 0;
    };
    if (first.empty() || wFirst == 0 || !TblGotoCellStartAt(first.back().wRow, first.back().wColumn) ||
        !TblAdvanceToCellEnd())
        return refuse(0);
    const BYTE hEnd = EngMarkSave();
    ENGCODEAT end{};
    // The end is the single byte a new table writes, or the group a line end stored it as.
    if (TblIsNotTableEnd(EngCodePeek()) != 0 || !EngCodeAtCursor(&end)) {
        EngMarkFree(hEnd);
        return refuse(0);
    }
    EngTextMoveForward(end.cbSize);
    if (EngCodePeek() != kTblDefinitionCode) {
        EngMarkFree(hEnd);
        return refuse(kTblNoticeNoNextTable);
    }

    // Into the second table: its packet, names, style, columns and rows.
    EngMarkReturn(hEnd);
    const BYTE hJoin = EngMarkSave();
    while (!TblInTable() || TblCurrentTableNumber() == wFirst) {
        if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
            break;
    }
    if (!TblInTable() || TblGotoCell(0, 0) != 0 || !TblInTable()) {
        EngMarkFree(hJoin);
        return refuse(0);
    }
    const WORD wSecond = TblCurrentTableNumber();
    const WORD wSecondNames = TblCurrentNamePacket();
    const WORD wSecondStyle = g_tblLayout.stylePacket;
    const int cSecondColumns = g_fmt.cTableColumns;
    const DWORD cSecondRows = DWORD(TjLastRow(TblScanGrid())) + 1;
    if (cFirstRows + cSecondRows >= kTblJoinRowLimit) {
        EngMarkFree(hJoin);
        return refuse(kTblNoticeJoinTooLong);
    }
    if (cSecondColumns != cColumns) {
        EngMarkFree(hJoin);
        return refuse(kTblNoticeWidthsDiffer);
    }
    const TBLNOTEHOLD hold;
    g_eng.doc.wSelection = 0;

    // The second table's style goes before its rows join the first (the style command's
    // "none", sent while the insertion point is in that table).
    if (wSecondStyle != 0)
        (void)TokSendIntegers(kCmdTableApplyStyle, {kTjStyleNone});

    // Names merged (the second table's leave the key index), records and references moved below
    // the first table's rows.
    const WORD wJoinedNames =
        wSecondNames != 0 ? TblJoinNames(wFirst, wFirstNames, wSecond, wSecondNames, WORD(cFirstRows)) : WORD(0);
    if (wSecond != 0)
        TblJoinCellData(TjDocWord(), wFirst, wSecond, WORD(cFirstRows));

    // The first table's end, the second's definition and its column codes go.
    EngMarkReturn(hJoin);
    for (;;) {
        const WORD w = EngCodePeek();
        ENGCODEAT at{};
        if (!EngCodeAtCursor(&at))
            break;
        const bool fHead = TblIsNotTableEnd(w) == 0 || w == kTblDefinitionCode || w == kTblColumnCode ||
                           w == kTblColumnsEndCode;
        if (!fHead || EngDeleteCodeSilentNested() == 0)
            break;
        if (w == kTblColumnsEndCode)
            break;
    }
    // The rows that followed the second table's head carry that table's state at their line
    // ends: they are laid out anew, not replayed.
    FmtForgetLaidOutLines(g_eng.doc.aLists[kDspListLines].iCurrent);
    (void)EngMarkDirtyHere();
    TjFinish();

    // Back in the joined table: its name packet, then its calculation.
    EngMarkReturn(hBack);
    if (TblInTable()) {
        const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
        if (wJoinedNames != 0)
            TblTakeNamePacket(wJoinedNames);
        TjRecalculate();
        (void)TblGotoCell(wRow, wColumn);
    }
    return 0;
}

int TableSplit(CQMToken* /*pToken*/)
{
    CmdBeginWaitCursor();
    const int n = TokSendIntegers(kTjTableSplitProduct, {});
    CmdEndWaitCursor();
    (void)TblUpdatePropertyBarState(0);
    return n;
}

int TableJoin(CQMToken* /*pToken*/)
{
    return TokSendIntegers(kCmdTableSplitRowCol, {});
}

int TableJoinCells(CQMToken* /*pToken*/)
{
    const int n = TokSendIntegers(kCmdTableCellsJoin, {});
    (void)TblUpdatePropertyBarState(0);
    return n;
}
