// reformat.cpp: the values of the number cells written again (see reformat.h).
#include "tables/reformat.h"

#include "codes/cellindex.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/engstate.h"
#include "engine/keyindex.h"
#include "engine/markers.h"
#include "engine/seamlog.h"
#include "format/breaks/tblstate.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/codestep.h"
#include "format/markgoto.h"
#include "tables/calc/calcrec.h"
#include "tables/floatcell.h"
#include "tables/recalc.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"

#include <algorithm>
#include <iterator>


namespace {

// Whether any cell of the table has a calculation record. The cell codes do not carry copies of
// the records yet, so a rebuild from the codes would drop the records (formulas among them) of a
// table that has some: such a table is only marked indexed.
bool RfHasCellRecords(WORD wDoc, WORD wTable)
{
    KEYRANGE range{};
    const WORD awLow[kKeyWords] = {wDoc, wTable, 0, 0};
    const WORD awHigh[kKeyWords] = {wDoc, wTable, 0xFFFF, 0xFFFF};
    std::copy(std::begin(awLow), std::end(awLow), range.awLow);
    std::copy(std::begin(awLow), std::end(awLow), range.awCur);
    std::copy(std::begin(awHigh), std::end(awHigh), range.awHigh);
    KEYRESULT result{};
    return EngKeyIndexNext(&range, &result) == kKeyNextFound;
}

// The table's cells indexed once, then every record of the table written back into its cell.
void RfTable()
{
    if (TblGotoCell(0, 0) != 0 || !TblInTable())
        return;
    const WORD wTable = g_fmtTbl.packetIds[0];
    if (wTable == 0)
        return;
    const WORD wDoc = g_eng.doc.bDocNumber;
    const CALCKEY key{WORD(wDoc | kCalcClassTables), 0, kCalcTableRow, wTable};
    DWORD dwFlags = 0;
    if (CalcSeekKey(key, &dwFlags)) {
        CalcWriteKey(key, dwFlags | kTblKeyIndexed, kCalcKeyWriteMode);
        if ((dwFlags & kTblKeyIndexed) == 0 && !RfHasCellRecords(wDoc, wTable))
            TblRebuildCellIndex(wDoc, wTable);
    }
    const WORD awLow[kKeyWords] = {wDoc, wTable, 0, 0};
    const WORD awHigh[kKeyWords] = {wDoc, wTable, kCalcLast, kCalcLast};
    TblWriteBackResults(awLow, awHigh, 0);
    (void)TblGotoCell(0, 0);
}

// The floating cell the insertion point is in shows its result again from its record.
void RfFloatingCell()
{
    WORD wPacket = 0, wNames = 0;
    if (!TblFloatingCellIds(&wPacket, &wNames) || wPacket == 0)
        return;
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, 0, 0, wPacket};
    TblWriteBackFloatingCell(awKey);
}

// Back to the top of the text by the formatter's steps, so that the table state it keeps is the
// one of the place reached.
void RfBackToTop()
{
    while (EngTextCursorOffset() > 0) {
        const DWORD dwBefore = EngTextCursorOffset();
        (void)EngSkipBackChars();
        if (EngTextCursorOffset() == 0)
            break;
        (void)FmtCodeRetreat();
        if (EngTextCursorOffset() >= dwBefore)
            break;
    }
    // Nothing is open at the top of the text.
    if (EngTextCursorOffset() == 0) {
        if (TblInTable())
            TblLeaveTable();
        g_eng.doc.bTableState &= BYTE(~kEngTableFloatingCell);
    }
}

}  // namespace

int TableReformatAll(CQMToken* pToken)
{
    if (g_eng.doc.wEditState == kTblEditStateModal) {
        g_eng.bTableEditFlags |= kTblReformatDeferred;
        return 0;
    }
    // Without a current text (no document open) there is nothing to show again.
    if (g_eng.pText == nullptr)
        return 0;
    const BYTE hBack = EngMarkSave();
    const bool fInternal = pToken == nullptr || pToken->m_wNumber == 0;
    if (!fInternal)
        RfBackToTop();
    // The table the insertion point is in first (internal), then every table after it, each
    // entered by the formatter's steps and left past its end.
    if (TblInTable()) {
        RfTable();
        (void)TblGotoCell(kTblNoCell, 0);
    }
    while (!EngTextCursorAtEnd()) {
        const bool fWasInTable = TblInTable();
        const bool fWasFloating = (g_eng.doc.bTableState & kEngTableFloatingCell) != 0;
        const DWORD dwBefore = EngTextCursorOffset(), cbBefore = EngTextLength();
        (void)FmtAdvanceCharRun();
        (void)FmtCodeAdvance();
        // A step that neither moved nor changed the text would repeat for ever.
        if (EngTextCursorOffset() == dwBefore && EngTextLength() == cbBefore)
            break;
        // A floating cell entered shows its result again from its record.
        if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0 && !fWasInTable && !fWasFloating)
            RfFloatingCell();
        if (!fWasInTable && TblInTable()) {
            RfTable();
            (void)TblGotoCell(kTblNoCell, 0);
        }
    }
    // Back by the formatter's steps to the top and forward to the place the walk began, so that
    // the table state is the one of that place again.
    RfBackToTop();
    EngMarkGoto(hBack);
    EngMarkFree(hBack);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

void TblApplyTokenToCells(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->m_wNumber == 0) {
        (void)TableReformatAll(pToken);
        return;
    }
    // SEAM: a command token applied at every cell of a cell selection (the language of a cell
    // selection) is recorded; the cells' own language is not kept yet.
    EngSeamRecord("TblApplyTokenToCells", pToken->m_wNumber);
}
