// tblpos.cpp: the table moves, built on the cell steps of the table state (tblnav.*): each step
// passes positions covered by a join and, for the next and previous-cell moves, locked cells.
#include "tables/tblpos.h"

#include "cmdnumbers.h"
#include "display/viewstate.h"
#include "commands/history.h"
#include "commands/moves.h"
#include "commands/screenmoves.h"
#include "commands/selection.h"
#include "commands/selextend.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/cmdseams.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/cursorx.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "engine/notices.h"
#include "engine/reformat.h"
#include "engine/selkinds.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/state/refresh.h"
#include "engine/tokenparam.h"
#include "tables/calc/compile.h"
#include "tables/tblcreate.h"
#include "tables/tblnames.h"
#include "tables/tblnav.h"
#include "tables/editedcell.h"
#include "tables/floatcell.h"
#include "tables/tblrows.h"
#include "tools/moveseams.h"
#include "display/dspstate.h"

#include <algorithm>
#include <array>

TBLPOSSTATE g_tblPos;

namespace {


constexpr LONG kTpOneRow = 1;              // TableInsertRow: NumberOfRows 1,
constexpr LONG kTpAfter = 1;               // InsertPosition 1 (after the current row)
constexpr BYTE kTpItemFormat = 0x84;       // a cell start's format item; its flag byte:
constexpr BYTE kTpCellLocked = 0x80;       //   the cell is locked
constexpr WORD kTpBeyondLastRow = 0x7FFF;  // a row below every table's last
constexpr WORD kTpLastColumn = 0xFFFE;     // a column beyond every table's last
constexpr WORD kTpNoticeNoCell = 20556;    // a cell name or address that resolves to no cell

// TableInsertRow with one row after the current one.
void TpInsertRowBelow()
{
    CQMToken t(kCmdTableInsertRow);
    if (t.SetParamCount(2)) {
        t.SetParamInteger(0, kTpOneRow);
        t.SetParamInteger(1, kTpAfter);
    }
    (void)t.Send();
}

// A row Tab added takes the header flag over from the row it follows: clear it (the row item then
// keeps the other flags and the height, or goes when no flag is left).
void TpClearHeaderRow()
{
    const BYTE hBack = EngMarkSave();
    FmtGotoCellStart();
    FMTCODEATTRS a{};
    const FMTCODEITEM* p = FmtReadCodeAttrs(&a) ? FmtFindCodeAttr(a, kTblItemRow) : nullptr;
    const bool fHeader = p != nullptr && p->bytes.size() > 1 && (p->bytes[1] & kTblRowHeader) != 0;
    EngMarkReturn(hBack);
    if (!fHeader)
        return;
    CQMToken t(kCmdTableHeader);
    if (t.SetParamCount(1))
        t.SetParamInteger(0, 0);
    (void)TableHeader(&t);
    TblWriteRowAttrs();
}

// Whether the insertion point stands on a cell of a table (not on its definition codes).
bool TpOnCell()
{
    return TblInTable() && TblCurrentRow() != kTblNoCell && TblCurrentColumn() != kTblNoCell;
}

// The start of every table move but the vertical ones: the cursor history, and the goal column
// is free again.
bool TpBegin()
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
    g_tblPos.fGoalKept = false;
    return TpOnCell();
}

// The current table's last row: the row reached from beyond the table's end, stepped back into it.
WORD TpLastRow()
{
    const BYTE hBack = EngMarkSave();
    (void)TblGotoCell(kTpBeyondLastRow, 0);
    (void)TblBackIntoTable();
    const WORD wRow = TblCurrentRow();
    EngMarkReturn(hBack);
    return wRow;
}

// The cell a text names in the current table: an address ("B3"), else a cell name of the table.
bool TpResolveCell(const std::u16string& text, WORD* pwRow, WORD* pwColumn)
{
    CALCADDR a{};
    if (CalcParseAddress(text, &a) && !a.fRange && a.nRow1 >= 0 && a.nColumn1 >= 0) {
        *pwRow = WORD(a.nRow1);
        *pwColumn = WORD(a.nColumn1);
        return true;
    }
    TBLNAMEENTRY entry{};
    return TblLookupCellName(text, pwRow, pwColumn, &entry) != 0;
}

// Goes to (row, column) of the current table: true when the move ends on that row in the table
// and the column exists in it; otherwise the insertion point is back where it was.
bool TpGotoExisting(WORD wRow, WORD wColumn)
{
    const BYTE hBack = EngMarkSave();
    // A column beyond the last lands in the row's last cell: the cell reached must cover it.
    if (TblGotoCell(wRow, wColumn) == 0 && TpOnCell() && TblCurrentRow() == wRow) {
        const int cSpan = std::max(1, g_fmt.tblCellSpan & ~kFmtSpanFlag);
        if (TblCurrentColumn() <= wColumn && int(wColumn) < TblCurrentColumn() + cSpan) {
            EngMarkFree(hBack);
            return true;
        }
    }
    EngMarkReturn(hBack);
    return false;
}

// The vertical position of the current line: its top from the top of the document, in the
// view's measure.
LONG TpLineTop()
{
    LONG x = 0, y = 0;
    DWORD dwPlacement = 0;
    FmtCaretPosition(&x, &y, &dwPlacement);
    return y;
}

// One line end further (EngForwardToLineEnd) when that stays in the current cell and moves on;
// otherwise the insertion point stays and the answer is false.
bool TpNextLineInCell()
{
    const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
    const DWORD dwFrom = EngTextCursorOffset();
    const BYTE hBack = EngMarkSave();
    if (EngForwardToLineEnd() == kEngLineEndAtTextEnd || !TpOnCell() || TblCurrentRow() != wRow || TblCurrentColumn() != wColumn ||
        EngTextCursorOffset() <= dwFrom) {
        EngMarkReturn(hBack);
        return false;
    }
    EngMarkFree(hBack);
    return true;
}

// The next and previous-cell moves: the cell step, then down the cell's lines to the one at the
// vertical position of the line left; the selection is brought up to the cell reached. A cell
// selection that the backward step turns back into a text selection (the insertion point is back
// in the anchor's cell) runs on to the end of that cell, so that its text from the anchor on stays
// selected.
int TpCellStep(bool fNext)
{
    if (!TpBegin())
        return 0;
    const LONG yLine = TpLineTop();
    const WORD wKindBefore = g_eng.doc.wSelection;
    if ((fNext ? TblNextEditableCell() : TblPrevEditableCell()) == 0) {
        TblGotoLinePosition(yLine);
        EngReformatLine();
    }
    TblFinishMove();
    TblCellSelectExtend();
    if (!fNext && (wKindBefore & kEngSelCellKind) != 0 && g_eng.doc.wSelection == kSelChar) {
        (void)PosTableCellBottom(nullptr);
        (void)PosLineEnd(nullptr);
    }
    return 0;
}

// Whether the current cell is one the line moves stop in for column wColumn: a cell (not a
// position covered by a join) that covers the column and is not passed.
bool TpLineStopsIn(WORD wColumn)
{
    if (!TpOnCell() || TblIsCellCovered() || TblIsCellSkipped())
        return false;
    const int cSpan = std::max(1, g_fmt.tblCellSpan & ~kFmtSpanFlag);
    return TblCurrentColumn() <= wColumn && int(wColumn) < TblCurrentColumn() + cSpan;
}

}  // namespace

void TblGotoLinePosition(LONG yLine)
{
    // The cell steps land on a cell's first line: the walk goes down while the position lies below.
    while (TpLineTop() < yLine && TpNextLineInCell()) {
    }
}

int TblCellSelMode()
{
    switch (g_eng.doc.wSelection & kEngSelCellKind) {
    case kSelCell: return kSelTableCell;
    case kSelColumn: return kSelTableColumn;
    case kSelRow: return kSelTableRow;
    case kSelTable: return kSelTableWhole;
    default: return 0;
    }
}

void TblCellSelectExtend()
{
    if (g_eng.doc.wSelection != 0)
        EdtExtendSelection();
}

WORD TblRememberCell()
{
    g_tblPos.wPrevRow = TblCurrentRow();
    g_tblPos.wPrevColumn = TblCurrentColumn();
    return g_tblPos.wPrevRow;
}

void TblKeepGoalColumn()
{
    if (!g_tblPos.fGoalKept)
        g_tblPos.wGoalColumn = TblCurrentColumn();
    g_tblPos.fGoalKept = true;
}

bool TblIsCellCovered()
{
    return TblInTable() && (g_fmt.tblCellSpan & kFmtSpanFlag) != 0;
}

bool TblIsCellSkipped()
{
    if (!TpOnCell() || (g_fmtTbl.tableFlags & kTblOptLocksOff) != 0 || g_eng.doc.wSelection != 0)
        return false;
    return TblIsCellLocked();
}

bool TblIsCellLocked()
{
    if (!TpOnCell())
        return false;
    const BYTE hBack = EngMarkSave();
    FmtGotoCellStart();
    FMTCODEATTRS a{};
    bool fLocked = false;
    if (FmtReadCodeAttrs(&a)) {
        const FMTCODEITEM* p = FmtFindCodeAttr(a, kTpItemFormat);
        fLocked = p != nullptr && p->bytes.size() > 1 && (p->bytes[1] & kTpCellLocked) != 0;
    }
    EngMarkReturn(hBack);
    return fLocked;
}

BYTE TblCurrentCellFlags()
{
    if (!TpOnCell())
        return 0;
    return TblIsCellCovered() || TblIsCellSkipped() ? kTblCellPassed : BYTE(0);
}

const std::vector<TBLROWCELL>& TblCurrentRowCells()
{
    static std::vector<TBLROWCELL> s_cells;
    s_cells.clear();
    if (!TpOnCell())
        return s_cells;
    const WORD wRow = TblCurrentRow();
    const BYTE hBack = EngMarkSave();
    if (TblGotoCell(wRow, 0) == 0) {
        while (TpOnCell() && TblCurrentRow() == wRow) {
            if (!TblIsCellCovered()) {
                TBLROWCELL c{TblCurrentColumn(), std::max(1, g_fmt.tblCellSpan & ~kFmtSpanFlag), EdtScreenLineTop(),
                             EdtScreenLineBottom(), FmtCursorLineX()};
                // Down the cell's lines: its last one ends the extent.
                while (TpNextLineInCell())
                    c.yBottom = std::max(c.yBottom, EdtScreenLineBottom());
                s_cells.push_back(c);
            }
            if (TblNextCell() != 0)
                break;
        }
    }
    EngMarkReturn(hBack);
    return s_cells;
}

int TblNextEditableCell()
{
    const BYTE hStart = EngMarkSave();
    for (;;) {
        if (TblNextCell() != 0 || !TpOnCell())
            break;
        if (!TblIsCellCovered() && !TblIsCellSkipped()) {
            EngMarkFree(hStart);
            return 0;
        }
    }
    EngMarkReturn(hStart);
    return 1;
}

int TblPrevEditableCell()
{
    const BYTE hStart = EngMarkSave();
    while (TpOnCell() && !(TblCurrentRow() == 0 && TblCurrentColumn() == 0)) {
        if (TblPrevCell() != 0 || !TpOnCell())
            break;
        if (!TblIsCellCovered() && !TblIsCellSkipped()) {
            EngMarkFree(hStart);
            return 0;
        }
    }
    EngMarkReturn(hStart);
    return 1;
}

int TblHasNextEditableCell()
{
    const BYTE hBack = EngMarkSave();
    const int iResult = TblNextEditableCell();
    EngMarkReturn(hBack);
    return iResult;
}

int TblSkipToNextCell()
{
    if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0) {
        const BYTE hBack = EngMarkSave();
        if (EngFindCodeForward(kTblFloatEnd) != 0) {
            EngMarkReturn(hBack);
            return 1;
        }
        EngMarkFree(hBack);
        (void)FmtCodeRetreat();   // the range ends before the end code
        return 0;
    }
    if (!TblInTable())
        return 1;
    return TblNextCell();
}

namespace {

// The packet of the table or floating cell the insertion point is in, which its name is
// registered under (0 in neither).
WORD TpObjectHere()
{
    if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0) {
        WORD wPacket = 0, wNames = 0;
        return TblFloatingCellIds(&wPacket, &wNames) ? wPacket : WORD(0);
    }
    return TblInTable() ? TblCurrentTableNumber() : WORD(0);
}

// The code that begins the table or floating cell of packet wObject, sought backward, then
// forward: true with the insertion point just after it.
bool TpSeekObjectCode(WORD wObject)
{
    const std::array<WORD, 2> codes{kTblDefinitionCode, kTblFloatBegin};
    const BYTE hBack = EngMarkSave();
    while (EngFindCodesBack(codes.data(), UINT(codes.size())) == 0) {
        (void)FmtCodeAdvance();
        if (TpObjectHere() == wObject) {
            EngMarkFree(hBack);
            return true;
        }
        (void)FmtCodeRetreat();
    }
    EngMarkReturn(hBack);
    const BYTE hAgain = EngMarkSave();
    for (;;) {
        const DWORD dwAt = EngTextCursorOffset();
        if (EngFindCodeInListForward(codes.data(), UINT(codes.size())) != 0 || EngTextCursorOffset() == dwAt)
            break;
        if (TpObjectHere() == wObject) {
            EngMarkFree(hAgain);
            return true;
        }
    }
    EngMarkReturn(hAgain);
    return false;
}

}  // namespace

BYTE TblGotoNamedTable(const std::u16string& text)
{
    std::u16string key, its;
    if (TblNameKey('Q', text.c_str(), &key) == 0)
        return 0;
    for (const TBLNAMEREC& rec : TblListNames(0)) {
        if (rec.bKind != kTblRefTable && rec.bKind != kTblRefFloat)
            continue;
        if (TblNameKey('Q', rec.wzName, &its) == 0 || its != key)
            continue;
        // The name is registered under the table's (floating cell's) packet.
        const WORD wObject = rec.awRef[0];
        if (wObject == 0)
            continue;
        const WORD wHere = TpObjectHere();
        if (wHere != wObject && !TpSeekObjectCode(wObject))
            return 0;
        if (rec.bKind == kTblRefTable && wHere != wObject)
            (void)TblGotoCell(0, 0);
        return rec.bKind;
    }
    return 0;
}

void TblGotoCellSkipCovered(WORD wRow, WORD wColumn)
{
    (void)TblGotoCell(wRow, wColumn);
    while (TblIsCellCovered() && TblCurrentRow() != kTblNoCell && TblCurrentRow() > 0) {
        const WORD wAt = TblCurrentColumn();
        if (TblGotoCell(WORD(TblCurrentRow() - 1), wAt) != 0 || !TpOnCell())
            break;
    }
    TblFinishMove();
}

WORD TblBackIntoTable()
{
    WORD w = 0xFFFF;
    while (!TblInTable()) {
        w = FmtCodeRetreat();
        if (w == 0)
            break;
    }
    return w;
}

WORD TblForwardOutOfTable()
{
    WORD w = 0;
    while (TblInTable()) {
        w = WORD(TblNextCell());
        if (w != 0)
            break;
    }
    return w;
}

void TblCellUp()
{
    if (!TpOnCell())
        return;
    const BYTE hStart = EngMarkSave();
    WORD wRow = TblCurrentRow();
    while (wRow > 0) {
        --wRow;
        if (TblGotoCell(wRow, g_tblPos.wGoalColumn) != 0 || !TpOnCell())
            break;
        if (!TblIsCellCovered() && !TblIsCellSkipped()) {
            EngMarkFree(hStart);
            return;
        }
        wRow = TblCurrentRow();
    }
    EngMarkReturn(hStart);
}

void TblCellDown()
{
    if (!TpOnCell())
        return;
    const BYTE hStart = EngMarkSave();
    for (WORD wRow = WORD(TblCurrentRow() + 1); wRow < kTpBeyondLastRow; ++wRow) {
        if (TblGotoCell(wRow, g_tblPos.wGoalColumn) != 0 || !TpOnCell() || TblCurrentRow() != wRow)
            break;
        if (!TblIsCellCovered() && !TblIsCellSkipped()) {
            EngMarkFree(hStart);
            return;
        }
    }
    EngMarkReturn(hStart);
}

int TblRememberColumn()
{
    g_tblPos.wLineColumn = TpOnCell() ? TblCurrentColumn() : 0;
    return g_tblPos.wLineColumn;
}

int TblRememberColumnAtX(LONG x)
{
    if (!TpOnCell()) {
        g_tblPos.wLineColumn = 0;
        return 0;
    }
    int iColumn = -1;
    for (const TBLROWCELL& c : TblCurrentRowCells()) {
        if (iColumn < 0 || c.xLeft <= x)
            iColumn = c.iColumn;
        if (c.xLeft > x)
            break;
    }
    g_tblPos.wLineColumn = WORD(std::max(iColumn, 0));
    return g_tblPos.wLineColumn;
}

int TblMoveDownCell()
{
    if (!TpOnCell())
        return 0;
    const WORD wColumn = g_tblPos.wLineColumn;
    const BYTE hStart = EngMarkSave();
    for (;;) {
        const DWORD dwFrom = EngTextCursorOffset();
        if (EngForwardToLineEnd() == kEngLineEndAtTextEnd || EngTextCursorOffset() <= dwFrom) {
            EngMarkReturn(hStart);   // no line below: the insertion point stays
            return 0;
        }
        if (!TblInTable() || TpLineStopsIn(wColumn))
            break;
    }
    EngMarkFree(hStart);
    TblCheckEditedCell();
    return 0;
}

int TblMoveUpCell()
{
    const WORD wColumn = g_tblPos.wLineColumn;
    const BYTE hEntry = EngMarkSave();
    const WORD wPairDepth = g_eng.wPairDepth;
    const BYTE bPairFlags = g_eng.bPairFlags;
    while (TblInTable() && !TpLineStopsIn(wColumn)) {
        (void)EngBackToLineStart();
        if (FmtCodeRetreat() == 0) {
            // A table at the top of the text has no line above: back where the walk began, and
            // the paired regions around the cursor counted as they were there (the way to the
            // top and back by the marker counts a region at the text's start again).
            EngMarkReturn(hEntry);
            (void)FmtCodeAdvance();
            g_eng.wPairDepth = wPairDepth;
            g_eng.bPairFlags = bPairFlags;
            return 1;
        }
    }
    EngMarkFree(hEntry);
    TblCheckEditedCell();
    return 0;
}

bool TblNeedsFurtherMove()
{
    return TblInTable() && (TblCurrentRow() == kTblNoCell || TblCurrentColumn() == kTblNoCell || TblIsCellCovered());
}

void TblFinishMove()
{
    FmtRepeatUpdateFromHere();
    (void)FmtRefreshAtCursor(0);
    FndResetWrapStart();   // a running search wraps from the new position
}

// ---- Commands -----------------------------------------------------------------------------

int PosTableGoPrevious(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    // The previous position and the one left change places, so that a second use comes back.
    const WORD wRow = g_tblPos.wPrevRow, wColumn = g_tblPos.wPrevColumn;
    (void)TblRememberCell();
    TblGotoCellSkipCovered(wRow, wColumn);
    return 0;
}

int PosTableCell(CQMToken* pToken)
{
    const bool fOnCell = TpBegin();
    if (pToken == nullptr || !pToken->HasParam(0))
        return 0;
    const WORD wFromRow = TblCurrentRow(), wFromColumn = TblCurrentColumn();
    WORD wRow = 0, wColumn = 0;
    if (pToken->ParamIsString(0)) {
        const auto* pwz = static_cast<LPCWSTR16>(pToken->Param(0).GetPointer());
        std::u16string text;
        for (const WCHAR16* pw = pwz; pw != nullptr && *pw != 0; ++pw)
            text += char16_t(*pw);
        // A table's or floating cell's name: the move is complete there.
        const BYTE bKind = TblGotoNamedTable(text);
        if (bKind != 0) {
            if (bKind == kTblRefTable) {
                if (fOnCell) {
                    g_tblPos.wPrevRow = wFromRow;
                    g_tblPos.wPrevColumn = wFromColumn;
                }
                TblFinishMove();
            }
            return 0;
        }
        if (!fOnCell) {
            // Outside a table an address names no cell; any other name resolves to none here.
            CALCADDR a{};
            if (!CalcParseAddress(text, &a))
                (void)EngQueueNoticeCode(kTpNoticeNoCell);
            return 0;
        }
        if (!TpResolveCell(text, &wRow, &wColumn)) {
            (void)EngQueueNoticeCode(kTpNoticeNoCell);
            return 0;
        }
    } else {
        if (!fOnCell)
            return 0;
        // Row and column counted from 1, as envRow and envColumn answer them.
        if (!pToken->HasParam(1) || pToken->ParamValue(0) < 1 || pToken->ParamValue(1) < 1) {
            (void)EngQueueNoticeCode(kTpNoticeNoCell);
            return 0;
        }
        wRow = WORD(pToken->ParamValue(0) - 1);
        wColumn = WORD(pToken->ParamValue(1) - 1);
    }
    if (!TpGotoExisting(wRow, wColumn)) {
        (void)EngQueueNoticeCode(kTpNoticeNoCell);
        return 0;
    }
    g_tblPos.wPrevRow = wFromRow;
    g_tblPos.wPrevColumn = wFromColumn;
    TblFinishMove();
    return 0;
}

int PosTableCellTop(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    FmtGotoCellStart();
    TblFinishMove();
    return 0;
}

int PosTableCellBottom(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    FmtGotoCellStart();
    while (TpNextLineInCell()) {
    }
    (void)EngBackToLineStart();
    TblFinishMove();
    return 0;
}

int PosTableCellNext(CQMToken* /*pToken*/)
{
    return TpCellStep(true);
}

int PosTableCellPrevious(CQMToken* /*pToken*/)
{
    return TpCellStep(false);
}

int PosTableBlockBeg(CQMToken* /*pToken*/)
{
    if (!TpBegin() || (g_eng.doc.wSelection & kEngSelCellKind) == 0 || g_fmt.iAnchorRow < 0 || g_fmt.iAnchorColumn < 0)
        return 0;
    TblGotoCellSkipCovered(WORD(g_fmt.iAnchorRow), WORD(g_fmt.iAnchorColumn));
    return 0;
}

int PosTableTopCellNext(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    if (TblNextEditableCell() == 0) {
        TblFinishMove();
        return 0;
    }
    // None after this cell: a table without automatic rows is left; otherwise a row goes below
    // and the move goes on into its first cell.
    if ((g_fmtTbl.tableFlags & kTblOptNoAutoRow) != 0) {
        (void)TblForwardOutOfTable();
        TblFinishMove();
        return 0;
    }
    if (g_eng.doc.wSelection == 0) {
        const WORD wNewRow = WORD(TblCurrentRow() + 1);
        TpInsertRowBelow();
        const BYTE hBack = EngMarkSave();
        if (TblGotoCell(wNewRow, 0) == 0 && TpOnCell() && TblCurrentRow() == wNewRow) {
            EngMarkFree(hBack);
            TpClearHeaderRow();
            (void)TblGotoCell(wNewRow, 0);
        } else {
            EngMarkReturn(hBack);
        }
    }
    TblFinishMove();
    return 0;
}

int PosTableTopCellPrevious(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    (void)TblPrevEditableCell();
    TblFinishMove();
    return 0;
}

int PosTableCellUp(CQMToken* /*pToken*/)
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
    if (!TpOnCell())
        return 0;
    const WORD wKindBefore = g_eng.doc.wSelection;
    TblKeepGoalColumn();
    TblCellUp();
    TblFinishMove();
    TblCellSelectExtend();
    // Back in the anchor's cell a cell selection is text again: it runs to that cell's end.
    if ((wKindBefore & kEngSelCellKind) != 0 && g_eng.doc.wSelection == kSelChar) {
        (void)PosTableCellBottom(nullptr);
        (void)PosLineEnd(nullptr);
    }
    return 0;
}

int PosTableCellDown(CQMToken* /*pToken*/)
{
    EdtRecordCursorHistory(kEdtHistoryCursor);
    if (!TpOnCell())
        return 0;
    TblKeepGoalColumn();
    TblCellDown();
    TblFinishMove();
    TblCellSelectExtend();
    return 0;
}

int PosTableColTop(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    (void)TblRememberCell();
    TblGotoCellSkipCovered(0, TblCurrentColumn());
    return 0;
}

int PosTableColBottom(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    (void)TblRememberCell();
    TblGotoCellSkipCovered(TpLastRow(), TblCurrentColumn());
    return 0;
}

int PosTableRowBeg(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    (void)TblRememberCell();
    TblGotoCellSkipCovered(TblCurrentRow(), 0);
    return 0;
}

int PosTableRowEnd(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    (void)TblRememberCell();
    TblGotoCellSkipCovered(TblCurrentRow(), kTpLastColumn);
    return 0;
}

int PosTableBeg(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    (void)TblRememberCell();
    TblGotoCellSkipCovered(0, 0);
    return 0;
}

int PosTableEnd(CQMToken* /*pToken*/)
{
    if (!TpBegin())
        return 0;
    (void)TblRememberCell();
    TblGotoCellSkipCovered(TpLastRow(), kTpLastColumn);
    return 0;
}

namespace {

// PosTableScreenUp and PosTableScreenDown: the general move's handler runs directly with a fresh
// token (no dispatch); then back into the table the move started in.
int TpScreenMove(bool fDown)
{
    if (!TpBegin())
        return 0;
    const LONG lTable = g_fmt.lTablePos;
    constexpr WORD kScreenDown = 0x003C, kScreenUp = 0x003D;   // the general moves' numbers
    CQMToken t(fDown ? kScreenDown : kScreenUp);
    (void)(fDown ? PosScreenDown(&t) : PosScreenUp(&t));
    const auto inTheTable = [lTable] { return TpOnCell() && !TblIsCellCovered() && g_fmt.lTablePos == lTable; };
    const BYTE hBack = EngMarkSave();
    bool fFound = inTheTable();
    while (!fFound) {
        const DWORD dwAt = EngTextCursorOffset();
        const WORD w = fDown ? FmtCodeRetreat() : FmtCodeAdvance();
        if (w == 0 || EngTextCursorOffset() == dwAt)
            break;
        fFound = inTheTable();
    }
    if (fFound) {
        EngMarkFree(hBack);
        FmtGotoCellStart();
    } else {
        EngMarkReturn(hBack);
    }
    TblFinishMove();
    return 0;
}

}  // namespace

int PosTableScreenUp(CQMToken* /*pToken*/)
{
    return TpScreenMove(false);
}

int PosTableScreenDown(CQMToken* /*pToken*/)
{
    return TpScreenMove(true);
}

namespace {

// PosTableScreenRight and PosTableScreenLeft: column by column along the current row while the
// cell's start stays inside the window.
int TpScreenAcross(bool fRight)
{
    if (!TpBegin())
        return 0;
    const VIEWSTATE* pView = g_dsp.pView;
    const LONG xLeft = pView != nullptr ? pView->lLeftPos : 0;
    const LONG xRight = xLeft + (pView != nullptr ? pView->lVisibleWidth : 0);
    const WORD wRow = TblCurrentRow();
    const int cColumns = std::clamp(g_fmt.cTableColumns, 1, int(kFmtTableMaxColumns));
    WORD wGoal = TblCurrentColumn();
    const BYTE hBack = EngMarkSave();
    for (int c = int(wGoal) + (fRight ? 1 : -1); c >= 0 && c < cColumns; c += fRight ? 1 : -1) {
        if (TblGotoCell(wRow, WORD(c)) != 0 || !TpOnCell() || TblCurrentRow() != wRow)
            break;
        if (TblCurrentColumn() != c)
            continue;   // a joined cell's later columns
        const LONG x = FmtCursorX();
        if (fRight ? x >= xRight : x < xLeft)
            break;
        wGoal = WORD(c);
    }
    EngMarkReturn(hBack);
    (void)TblRememberCell();
    TblGotoCellSkipCovered(wRow, wGoal);
    return 0;
}

}  // namespace

int PosTableScreenRight(CQMToken* /*pToken*/)
{
    return TpScreenAcross(true);
}

int PosTableScreenLeft(CQMToken* /*pToken*/)
{
    return TpScreenAcross(false);
}
