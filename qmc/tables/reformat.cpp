// reformat.cpp: the values of the number cells written again (see reformat.h).
#include "tables/reformat.h"

#include "codes/cellindex.h"
#include "core/token.h"
#include "display/driver/redrawflags.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/seamlog.h"
#include "format/breaks/tblstate.h"
#include "format/codefind.h"
#include "tables/calc/calcrec.h"
#include "tables/recalc.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"

#include <array>

namespace {

constexpr WORD kRfTableDefinition = 0x2AD4;
constexpr WORD kRfFloatingBegin = 0x44D4;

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
        if ((dwFlags & kTblKeyIndexed) == 0)
            TblRebuildCellIndex(wDoc, wTable);
    }
    const WORD awLow[kKeyWords] = {wDoc, wTable, 0, 0};
    const WORD awHigh[kKeyWords] = {wDoc, wTable, kCalcLast, kCalcLast};
    TblWriteBackResults(awLow, awHigh, 0);
    (void)TblGotoCell(0, 0);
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
    if (fInternal) {
        // From the start of the table or floating cell the insertion point is in.
        if (TblInTable())
            (void)EngFindCodeBack(kRfTableDefinition);
        else if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0)
            (void)EngFindCodeBack(kRfFloatingBegin);
    } else {
        (void)EngGotoTop();
    }
    const std::array<WORD, 2> codes{kRfTableDefinition, kRfFloatingBegin};
    while (EngFindCodeInListForward(codes.data(), UINT(codes.size())) == 0) {
        // A floating cell shows its value as its own text, which its formula writes.
        if (TblInTable())
            RfTable();
    }
    EngMarkReturn(hBack);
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
