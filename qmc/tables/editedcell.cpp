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
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/calc/recalc.h"
#include "tables/floatcell.h"
#include "tables/fmlcmds.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "tables/recalc.h"

#include <string>
#include <vector>

EDITEDCELL& g_tblEditedCell = g_eng.doc.editedCell;
BYTE g_bTblCellTracking = 0;
BYTE g_cTblCellNoteHold = 0;

namespace {

constexpr BYTE kEcNoMark = 64;
constexpr BYTE kEcTablePacketType = 102;

void EcClear()
{
    EDITEDCELL& e = g_tblEditedCell;
    // The record is the current document's, and so is its marker.
    if (e.hMark != kEcNoMark)
        EngMarkFree(e.hMark);
    e.bKind = 0;
    e.bByTyping = 0;
    e.hMark = kEcNoMark;
}

// Gives the table at the insertion point its packet when it has none: the packet made, the
// definition rewritten to name it (the definition's reference its only use) and the table's
// key-index entry stored. The packet id, 0 when none could be made.
WORD EcEnsureTablePacket()
{
    WORD& wTable = g_fmtTbl.packetIds[0];
    if (wTable != 0)
        return wTable;
    wTable = WORD(newPrefix(g_eng.pfx.pArea, kEcTablePacketType, 0, 2));
    if (wTable == 0)
        return 0;
    (void)TblRewriteTableCode();
    (void)deletePrefix(g_eng.pfx.pArea, wTable);
    (void)TblAddTableKey(g_eng.doc.bDocNumber, wTable, 1);
    return wTable;
}

// Whether a cell's text asks for a formula: its first character other than a space is the
// formula sign "=" or "+".
bool EcTextIsFormula(const std::u16string& text)
{
    for (char16_t ch : text) {
        if (ch == u' ' || ch == char16_t(kCsSpace))
            continue;
        return ch == u'=' || ch == u'+';
    }
    return false;
}

// Whether a cell's text holds nothing but spaces.
bool EcTextIsBlank(const std::u16string& text)
{
    for (char16_t ch : text)
        if (ch != u' ' && ch != char16_t(kCsSpace))
            return false;
    return true;
}

// Whether the record of the key holds a formula.
bool EcHoldsFormula(const WORD* pawKey)
{
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(pawKey, rec.data()) == 0)
        return false;
    return (CalcRecFlags(rec.data()) & kCalcHasFormula) != 0 && CalcFindSubEntry(rec.data(), kCalcSubFormula) != nullptr;
}

// The committed cell's text goes to the formula engine, which stores it as a number, a formula
// or nothing (plain text) in the cell's record and calculates a formula, whose result is written
// back into the cell.
void EcCommitText(const WORD* pawKey, std::u16string text)
{
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
    TblSetCellContentAndRecalc(pawKey, &s, kCalcEntryKeyCell);
}


// Commits a cell that ordinary editing changed; the insertion point stands at its start.
void EcCommitTypedCell()
{
    if (!TblInTable())
        return;
    const WORD wRow = TblCurrentRow();
    const WORD wColumn = TblCurrentColumn();
    if (wRow == kTblNoCell || wColumn == kTblNoCell)
        return;
    const WORD wTable = EcEnsureTablePacket();
    if (wTable == 0)
        return;
    (void)FmtGotoCellStart();
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, wRow, wColumn};
    std::u16string text = TblReadCellText(kCalcSourceMax + 1);
    // The cell's text is its formula's result, which the user may have typed over: the formula
    // stays and shows its result again. A cell emptied by the user loses its formula with its text.
    if (!EcTextIsFormula(text) && !EcTextIsBlank(text) && EcHoldsFormula(awKey)) {
        (void)CalcRecalculateCell(awKey);
        TblWriteBackResults(awKey, awKey, 0);
        TblDropEditedCell();
        return;
    }
    EcCommitText(awKey, std::move(text));
}

// The packet of the floating cell the insertion point is in (not in a table); 0 outside one.
WORD EcFloatingPacket()
{
    if ((g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell)) != kEngTableFloatingCell)
        return 0;
    WORD wPacket = 0, wNames = 0;
    return TblFloatingCellIds(&wPacket, &wNames) ? wPacket : WORD(0);
}

// Records the floating cell the insertion point is in as the edited cell (its packet in the
// column word), by typing when bByTyping; nothing when it is recorded already.
void EcNoteFloatingCell(BYTE bByTyping)
{
    const WORD wPacket = EcFloatingPacket();
    if (wPacket == 0)
        return;
    EDITEDCELL& e = g_tblEditedCell;
    if (e.bKind == kTblEditedFloatingCell && e.wColumn == wPacket)
        return;
    EcClear();
    e.bKind = kTblEditedFloatingCell;
    e.bByTyping = bByTyping;
    e.wTable = 0;
    e.wRow = 0;
    e.wColumn = wPacket;
    e.hMark = EngMarkHere();
}

// Commits the recorded floating cell: its text, read from its start, becomes its content (a
// typed formula is calculated and shows its result). A text typed over a formula's result keeps
// the formula, which shows its result again. The insertion point comes back.
void EcCommitFloatingCell()
{
    EDITEDCELL& e = g_tblEditedCell;
    const WORD wPacket = e.wColumn;
    const BYTE hHere = EngMarkHere();
    if (e.hMark != kEcNoMark)
        EngMarkGoto(e.hMark);
    e.bKind = 0;
    if (wPacket != 0 && EcFloatingPacket() == wPacket) {
        TBLNOTEHOLD hold;
        FmtGotoCellStart();
        std::u16string text = TblReadCellText(kCalcSourceMax + 1);
        const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, 0, 0, wPacket};
        if (!EcTextIsFormula(text) && !EcTextIsBlank(text) && EcHoldsFormula(awKey)) {
            (void)CalcRecalculateCell(awKey);
            TblWriteBackFloatingCell(awKey);
        } else {
            TblSetFloatingCellContent(std::move(text), kCalcEntryKeyCell);
        }
    }
    EcClear();
    EngMarkReturn(hHere);
}

}  // namespace

void TblNoteCellEdited()
{
    if (g_bTblCellTracking != 0 || g_cTblCellNoteHold != 0)
        return;
    if ((g_eng.doc.bTableState & (kEngTableIn | kEngTableFloatingCell)) == kEngTableFloatingCell) {
        EcNoteFloatingCell(1);
        return;
    }
    if ((g_eng.doc.bTableState & kEngTableIn) == 0)
        return;
    const WORD wRow = TblCurrentRow();
    const WORD wColumn = TblCurrentColumn();
    if (wRow == kTblNoCell || wColumn == kTblNoCell)
        return;
    EDITEDCELL& e = g_tblEditedCell;
    const WORD wTable = g_fmtTbl.packetIds[0];
    if (e.bKind == kTblEditedTableCell && e.wTable == wTable && e.wRow == wRow &&
        e.wColumn == wColumn && (wTable != 0 || e.lTablePos == g_fmt.lTablePos))
        return;
    // A record of another cell that no move committed is dropped: committing it here, in the
    // middle of an edit, would rewrite text around the edit under way.
    EcClear();
    e.bKind = kTblEditedTableCell;
    e.bByTyping = 1;
    e.lTablePos = g_fmt.lTablePos;
    e.wTable = wTable;
    e.wRow = wRow;
    e.wColumn = wColumn;
    e.hMark = EngMarkHere();
}

void TblNoteTextChanged() { TblNoteCellEdited(); }

void TblEnsureTablePacket()
{
    const BYTE bState = g_eng.doc.bTableState;
    if ((bState & (kEngTableIn | kEngTableFloatingCell)) == 0)
        return;
    if (g_bTblCellTracking != 1) {
        TblNoteCellEdited();
        return;
    }
    if ((bState & kEngTableIn) == 0) {
        // A floating cell has its packet from its making: only the tracking is recorded.
        EcNoteFloatingCell(0);
        return;
    }
    const WORD wTable = EcEnsureTablePacket();
    if (wTable == 0)
        return;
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
    if (e.bKind == 0 || (g_bTblCellTracking == 0 && e.bByTyping == 0)) {
        EcClear();
        return;
    }
    if (e.bByTyping != 0 && e.hMark != kEcNoMark && EngMarkSlot(e.hMark) == nullptr) {
        e.hMark = kEcNoMark;
        EcClear();
        return;
    }
    if ((e.bKind & kTblEditedFloatingCell) != 0 && e.wColumn != 0 && EcFloatingPacket() == e.wColumn)
        return;
    if ((e.bKind & kTblEditedTableCell) != 0) {
        if (TblInTable() && g_fmtTbl.packetIds[0] == e.wTable && TblCurrentRow() == e.wRow &&
            TblCurrentColumn() == e.wColumn && (e.wTable != 0 || e.lTablePos == g_fmt.lTablePos))
            return;
    }
    TblRestoreCellSelection();
}

// Commits the recorded cell (set): TblRestoreCellSelection without the hand-over after it.
static void EcCommitRecorded()
{
    EDITEDCELL& e = g_tblEditedCell;
    if ((e.bKind & kTblEditedFloatingCell) != 0) {
        EcCommitFloatingCell();
        return;
    }
    if ((e.bKind & kTblEditedTableCell) == 0 || e.wColumn == kTblEditedUnset || e.wRow == kTblEditedUnset ||
        e.hMark == kEcNoMark) {
        EcClear();
        return;
    }
    const BYTE hHere = EngMarkHere();
    const WORD wTable = e.wTable;
    const WORD wRow = e.wRow;
    const WORD wColumn = e.wColumn;
    const bool fTyped = e.bByTyping != 0;
    TBLNOTEHOLD hold;
    EngMarkGoto(e.hMark);
    FmtGotoCellStart();
    e.bKind = 0;
    if (fTyped)
        EcCommitTypedCell();
    else if (TblInTable())
        TblCommitCellText(wTable, wRow, wColumn);
    EcClear();
    EngMarkReturn(hHere);
}

void TblRestoreCellSelection()
{
    if (g_tblEditedCell.bKind == 0) {
        EcClear();
        return;
    }
    EcCommitRecorded();
    if (g_pfnTblCellCommitted != nullptr)
        g_pfnTblCellCommitted();
}

void TblDropEditedCell() { EcClear(); }

void TblCommitEditedCell()
{
    if (g_tblEditedCell.bKind != 0)
        TblRestoreCellSelection();
}

void TblCommitCellText(WORD wTable, WORD wRow, WORD wColumn)
{
    // One character past what the compiler reads, so that a longer text is refused, never cut.
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, wRow, wColumn};
    EcCommitText(awKey, TblReadCellText(kCalcSourceMax + 1));
}
