// editedcell.cpp: the tracking of the cell being edited (see editedcell.h).
#include "tables/editedcell.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/seamlog.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/markgoto.h"
#include "platform/maker/wds/wds.h"
#include "tables/calc/compile.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "tables/recalc.h"

EDITEDCELL g_tblEditedCell{};
BYTE g_bTblCellTracking = 0;

namespace {

constexpr BYTE kEcNoMark = 64;
constexpr BYTE kEcTablePacketType = 102;

void EcClear()
{
    EDITEDCELL& e = g_tblEditedCell;
    e.bKind = 0;
    if (e.hMark != kEcNoMark)
        EngMarkFree(e.hMark);
    e.hMark = kEcNoMark;
}

// The committed cell's text goes to the formula engine, which stores it as a number, a formula
// or nothing (plain text) in the cell's record and calculates a formula, whose result is written
// back into the cell.
void EcCommitCellContent(WORD wTable, WORD wRow, WORD wColumn)
{
    // One character past what the compiler reads, so that a longer text is refused, never cut.
    std::u16string text = TblReadCellText(kCalcSourceMax + 1);
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, wRow, wColumn};
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
    TblSetCellContentAndRecalc(awKey, &s, kCalcEntryKeyCell);
}

}  // namespace

void TblEnsureTablePacket()
{
    const BYTE bState = g_eng.doc.bTableState;
    if (g_bTblCellTracking != 1 || (bState & (kEngTableIn | kEngTableFloatingCell)) == 0)
        return;
    if ((bState & kEngTableIn) == 0) {
        // SEAM: a floating cell's packet and tracking come with the floating cells.
        return;
    }
    WORD& wTable = g_fmtTbl.packetIds[0];
    if (wTable == 0) {
        wTable = WORD(newPrefix(g_eng.pfx.pArea, kEcTablePacketType, 0, 2));
        if (wTable == 0)
            return;
        (void)TblRewriteTableCode();
        (void)deletePrefix(g_eng.pfx.pArea, wTable);
        (void)TblAddTableKey(g_eng.doc.bDocNumber, wTable, 1);
    }
    const WORD wRow = TblCurrentRow();
    const WORD wColumn = TblCurrentColumn();
    if (wRow == kTblNoCell || wColumn == kTblNoCell)
        return;
    EcClear();
    EDITEDCELL& e = g_tblEditedCell;
    e.bKind = kTblEditedTableCell;
    e.wTable = wTable;
    e.wRow = wRow;
    e.wColumn = wColumn;
    e.hMark = EngMarkHere();
}

void TblCheckEditedCell()
{
    EDITEDCELL& e = g_tblEditedCell;
    if (g_bTblCellTracking == 0 || e.bKind == 0) {
        EcClear();
        return;
    }
    if ((e.bKind & kTblEditedTableCell) != 0) {
        if (TblInTable() && g_fmtTbl.packetIds[0] == e.wTable && TblCurrentRow() == e.wRow &&
            TblCurrentColumn() == e.wColumn)
            return;
    }
    TblRestoreCellSelection();
}

void TblRestoreCellSelection()
{
    EDITEDCELL& e = g_tblEditedCell;
    if (e.bKind == 0) {
        EcClear();
        return;
    }
    if ((e.bKind & kTblEditedTableCell) == 0 || e.wColumn == kTblEditedUnset || e.wRow == kTblEditedUnset ||
        e.hMark == kEcNoMark) {
        // SEAM: a floating cell's commit comes with the floating cells; dropped here.
        EcClear();
        return;
    }
    const BYTE hHere = EngMarkHere();
    const WORD wTable = e.wTable;
    const WORD wRow = e.wRow;
    const WORD wColumn = e.wColumn;
    EngMarkGoto(e.hMark);
    FmtGotoCellStart();
    e.bKind = 0;
    if (TblInTable())
        EcCommitCellContent(wTable, wRow, wColumn);
    EcClear();
    EngMarkReturn(hHere);
}

void TblDropEditedCell() { EcClear(); }

void TblCommitEditedCell()
{
    if (g_tblEditedCell.bKind != 0)
        TblRestoreCellSelection();
}
