// tblnav.cpp: cell moves over the current table and the break-property tests (see tblnav.h).
#include "tables/tblnav.h"

#include "cmdnumbers.h"
#include "commands/cmdframe.h"
#include "commands/moves.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "core/token.h"
#include "engine/breaks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/selkinds.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "tables/breaktests.h"
#include "tables/tablemodel.h"

#include <algorithm>

namespace {

// Moves the insertion point through a table by stepping over codes, and reads the row, column and
// spans that the formatter state holds at each stop. TblNextCell and TblPrevCell make the single
// steps; TblGotoCell repeats them until the row matches, then TblGotoColumnInRow finds the column,
// and the range walk and the text selection build on that. The position lives in the shared g_fmt,
// g_fmtTbl and g_eng, so a step changes what the readers return. Callers therefore copy the row
// and column before a move and compare them afterwards, since a result of 0 can also mean that the
// table was left.
constexpr BYTE kTnSpanMask = 0x7F;   // columns a cell covers, in its column-span byte

// The columns the current cell covers (at least 1).
WORD TnCellSpan()
{
    // The mask drops the byte's top bit: 0x83 gives 3, while 0x80 gives 0, which the next line
    // raises to 1.
    const WORD w = WORD(g_fmt.tblCellSpan & kTnSpanMask);
    return w == 0 ? WORD(1) : w;
}

bool TnAtEnd(WORD wStep)
{
    return wStep == 0 && g_eng.bAtEnd != 0;
}

}  // namespace

DWORD TblSelectionAnchor()
{
    const SELSNAPSHOT& a = g_eng.doc.selAnchor;
    return a.fInTable != 0 ? (kTblAnchorInTable | a.wCellId) : 0;
}

DWORD TblCurrentAnchor()
{
    // The flag lies above the 16 bits of the number, so a table numbered 0 gives 0x10000 and still
    // differs from the 0 for no table.
    return TblInTable() ? (kTblAnchorInTable | TblCurrentTableNumber()) : 0;
}

void TblCursorCell(WORD* pwCellId, SHORT* pnColumn, SHORT* pnRow)
{
    *pwCellId = 0;
    *pnColumn = -1;
    *pnRow = -1;
    if (!TblInTable())
        return;
    *pwCellId = TblCurrentTableNumber();
    *pnColumn = SHORT(TblCurrentColumn());
    *pnRow = SHORT(TblCurrentRow());
}

int TblAnchorCurrentCell()
{
    if ((g_eng.doc.wSelection & kEngSelCellKind) != 0 || !TblInTable() || TblCurrentRow() == kTblNoCell ||
        TblCurrentColumn() == kTblNoCell)
        return 0;
    g_fmt.iAnchorRow = g_fmt.iCellRow;
    g_fmt.iAnchorColumn = g_fmt.iCellColumn;
    g_fmtTbl.anchorRowSpan = BYTE(std::max(g_fmt.tblRowSpan & kTnSpanMask, 1));
    g_fmtTbl.anchorColumnSpan = BYTE(TnCellSpan());
    return 1;
}

void TblCurrentCellSpans(BYTE* pbRowSpan, BYTE* pbColumnSpan)
{
    *pbRowSpan = *pbColumnSpan = 1;
    if (!TblInTable() || TblCurrentRow() == kTblNoCell)
        return;
    *pbRowSpan = BYTE(std::max(g_fmt.tblRowSpan & kTnSpanMask, 1));
    *pbColumnSpan = BYTE(TnCellSpan());
}

WORD TblCurrentRow()
{
    // A state value of -1 turns into 0xFFFF here, which is what makes the comparison with
    // kTblNoCell work.
    return WORD(g_fmt.iCellRow);
}

WORD TblCurrentColumn()
{
    return WORD(g_fmt.iCellColumn);
}

bool TblInTable()
{
    return (g_eng.doc.bTableState & kEngTableIn) != 0;
}

WORD TblCurrentColumnWidth()
{
    const WORD wColumn = TblCurrentColumn();
    // The column has to pass both the table's count and the length of the record list, because it
    // indexes that list below.
    if (!TblInTable() || wColumn == kTblNoCell || wColumn >= WORD(g_fmt.cTableColumns) ||
        wColumn >= g_fmtTbl.columnDefs.size())
        return 0;
    return g_fmtTbl.columnDefs[wColumn].width;
}

WORD TblCurrentTableNumber()
{
    return g_fmtTbl.packetIds[0];
}

BOOL TblGetSelectedCellRange(TBLCELLRANGE* pRange)
{
    WORD wFirstRow = 0, wFirstColumn = 0, wLastRow = 0, wLastColumn = 0;
    EngTableSelBounds(&wFirstRow, &wFirstColumn, &wLastRow, &wLastColumn);
    pRange->iFirstCol = wFirstColumn;
    pRange->iLastCol = wLastColumn;
    pRange->iFirstRow = wFirstRow;
    pRange->iLastRow = wLastRow;
    pRange->cCols = g_fmt.cTableColumns;
    pRange->cRows = g_fmt.cTableRows;
    return (g_eng.doc.wSelection & kEngSelCellKind) != 0 ? TRUE : FALSE;
}

BOOL TblCellMode()
{
    return (g_eng.doc.wSelection & kSelColumn) != 0 ? TRUE : FALSE;
}

void TblForEachCellIn(const TBLCELLRANGE& range, const std::function<void()>& fn)
{
    for (int iRow = range.iFirstRow; iRow <= range.iLastRow; ++iRow) {
        for (int iCol = range.iFirstCol; iCol <= range.iLastCol; ++iCol) {
            // Outside the table TblGotoCell returns 0 without moving, so the in-table test is what
            // ends this row and the remaining ones.
            if (TblGotoCell(WORD(iRow), WORD(iCol)) != 0 || !TblInTable())
                break;
            // Keeps fn to one call per cell: with a cell joined over columns 1 and 2, asking for
            // column 2 lands on column 1, and the mismatch passes it.
            if (TblCurrentRow() != WORD(iRow) || TblCurrentColumn() != WORD(iCol) ||
                (g_fmt.tblCellSpan & kTblSpanCovered) != 0)
                continue;
            fn();
        }
    }
}

BOOL TblSelectedBlock(TBLSELBLOCK* pBlock)
{
    TBLCELLRANGE r{};
    const BOOL fBlock = TblGetSelectedCellRange(&r);
    *pBlock = TBLSELBLOCK{r.iFirstCol, r.iLastCol, r.iFirstRow, r.iLastRow, r.cCols - 1, r.cRows - 1};
    return fBlock;
}

int TblNextCell()
{
    // From the definition codes both values are 0xFFFF, so arriving in the first real cell already
    // counts as a change.
    const WORD wRow = TblCurrentRow();
    const WORD wColumn = TblCurrentColumn();
    for (;;) {
        (void)FmtAdvanceCharRun();
        const WORD wStep = FmtCodeAdvance();
        if (TnAtEnd(wStep))
            return 1;
        if (!TblInTable())
            return 0;
        if (TblCurrentRow() != wRow || TblCurrentColumn() != wColumn)
            break;
    }
    EngSkipLeadingCodes();
    return 0;
}

int TblPrevCell()
{
    const WORD wRow = TblCurrentRow();
    const WORD wColumn = TblCurrentColumn();
    for (;;) {
        (void)EngSkipBackChars();
        if (EngTextCursorOffset() == 0)
            return 1;
        const WORD wStep = FmtCodeRetreat();
        if (TnAtEnd(wStep))
            return 1;
        // Leaving the table backward gives 1, whereas TblNextCell gives 0 for leaving it forward;
        // after a forward step a caller must test TblInTable itself.
        if (!TblInTable())
            return 1;
        if (TblCurrentRow() != wRow || TblCurrentColumn() != wColumn)
            break;
    }
    // Stepping back over a break arrives at the end of the previous cell, so its start still has
    // to be sought.
    FmtGotoCellStart();
    EngSkipLeadingCodes();
    return 0;
}

int TblGotoCell(WORD wRow, WORD wColumn)
{
    // On the definition codes the column codes are not read yet (count 0): the column is clamped
    // once the row is reached (TblGotoColumnInRow), not against that count.
    const WORD cColumns = WORD(g_fmt.cTableColumns);
    if (cColumns != 0 && wColumn > cColumns)
        wColumn = WORD(cColumns - 1);
    while (TblInTable()) {
        int iResult = 0;
        // On the definition codes the current row is 0xFFFF, which wRow can't exceed; without the
        // column test the walk would turn back instead of entering the first cell.
        if (wRow > TblCurrentRow() || TblCurrentColumn() == kTblNoCell)
            iResult = TblNextCell();
        else if (wRow == TblCurrentRow())
            return TblGotoColumnInRow(wColumn);
        else
            iResult = TblPrevCell();
        if (iResult != 0)
            return iResult;
    }
    return 0;
}

BOOL TblSelectCellText(int iColumn, int iRow)
{
    if (iColumn < 0 || iRow < 0 || !TblInTable())
        return FALSE;
    const WORD wRow = WORD(iRow);
    const WORD wColumn = WORD(iColumn);
    // A result of 0 is not enough, as the move may have left the table or landed in a joined cell
    // that starts at a lower column. When this fails, the insertion point stays where the walk
    // ended.
    if (TblGotoCell(wRow, wColumn) != 0 || !TblInTable() || TblCurrentRow() != wRow ||
        TblCurrentColumn() != wColumn)
        return FALSE;
    CQMToken off(kCmdSelectOff);
    CmdEndCommand(&off);
    EdtRefreshCursor();
    (void)EdtSelectOn(0, 1, 0, 0);
    // Forward code by code; the step that leaves the cell went over its break and is taken back.
    for (;;) {
        const WORD wStep = FmtCodeAdvance();
        if (TnAtEnd(wStep))
            break;
        if (!TblInTable() || TblCurrentRow() != wRow || TblCurrentColumn() != wColumn) {
            (void)FmtCodeRetreat();
            break;
        }
    }
    EdtExtendSelection();
    EdtRefreshCursor();
    return TRUE;
}

int TblGotoColumnInRow(int iColumn)
{
    WORD wColumn = WORD(iColumn);
    const WORD cColumns = WORD(g_fmt.cTableColumns);
    // The index counts from 0: in a table of 3 columns, a request for column 7 becomes 2.
    if (wColumn >= cColumns)
        wColumn = WORD(cColumns - 1);
    while (TblInTable()) {
        const WORD wCurrent = TblCurrentColumn();
        const WORD wRow = TblCurrentRow();
        if (wCurrent == kTblNoCell || wRow == kTblNoCell) {
            // On the definition codes: into the first cell first.
            if (const int i = TblNextCell(); i != 0)
                return i;
            continue;
        }
        if (wColumn < wCurrent) {
            if (const int i = TblPrevCell(); i != 0)
                return i;
            continue;
        }
        // A cell at column 1 with a span of 2 covers columns 1 and 2, so column 2 stops here and
        // column 3 goes on.
        if (DWORD(wColumn) >= DWORD(wCurrent) + TnCellSpan()) {
            // On to the next cell of the row; past the row's last cell (the column lies beyond
            // the row's cells) back to the start of that last cell.
            const int i = TblNextCell();
            // The row is compared with the one saved before the step, because the first cell of
            // the next row also returns 0 and would pass for a further column.
            if (i == 0 && TblInTable() && TblCurrentRow() == wRow)
                continue;
            if (i != 0 && !TblInTable())
                return i;
            (void)TblPrevCell();
            return 0;
        }
        // The insertion point may already have been in the middle of this cell's text, with no
        // step made.
        FmtGotoCellStart();
        return 0;
    }
    return 0;
}

int EngBreakKindsDisjoint(WORD wCode, BYTE bClassMask, BYTE bPropMask)
{
    const UINT i = EngBreakIndex(wCode);
    if (i == kEngNoBreak)
        return 1;
    // A mask of 0 shares no bit with anything, so passing 0 leaves that half out of the test.
    return ((EngBreakKind(i) & bClassMask) == 0 && (EngBreakFlags(i) & bPropMask) == 0) ? 1 : 0;
}

int TblRowTest(WORD wCode)
{
    // Both helpers answer in the negative: 0 from the first means a row break, nonzero from the
    // second means no table end.
    return (TblIsNotRowBreak(wCode) == 0 && TblIsNotTableEnd(wCode) != 0) ? 1 : 0;
}
