// tblformula.cpp: setting a table cell from a formula text or from its own text.
#include "tables/tblformula.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "format/handlers/cellgoto.h"
#include "tables/calc/compile.h"
#include "tables/editedcell.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"
#include "tables/recalc.h"

#include <string>

namespace {

// Formula-entry mode, row and column from the key, failed formulas kept without a notice.
constexpr BYTE kTfFlags = kCalcEntryFormulaMode | kCalcEntryKeepFailed | kCalcEntryKeyCell;

// The key of the current table cell: false outside a table cell. A table without a packet gets
// one, as the cell tracking gives it while the command runs.
bool TfCellKey(WORD* pawKey)
{
    if (!TblInTable())
        return false;
    if (TblCurrentTableNumber() == 0) {
        const BYTE bSaved = g_bTblCellTracking;
        g_bTblCellTracking = 1;
        TblEnsureTablePacket();
        TblDropEditedCell();
        g_bTblCellTracking = bSaved;
    }
    const WORD wTable = TblCurrentTableNumber();
    const WORD wRow = TblCurrentRow();
    const WORD wColumn = TblCurrentColumn();
    if (wTable == 0 || wRow == kTblNoCell || wColumn == kTblNoCell)
        return false;
    pawKey[0] = g_eng.doc.bDocNumber;
    pawKey[1] = wTable;
    pawKey[2] = wRow;
    pawKey[3] = wColumn;
    return true;
}

void TfSetCell(const WORD* pawKey, std::u16string text)
{
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
    TblSetCellContentAndRecalc(pawKey, &s, kTfFlags);
}

}  // namespace

int TableFormula(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->HasParam(0) == 0 || pToken->ParamIsString(0) == 0)
        return 0;
    WORD awKey[4] = {};
    if (!TfCellKey(awKey))
        return 0;
    std::u16string text;
    for (auto p = static_cast<LPCWSTR16>(pToken->ParamPointer(0)); p != nullptr && *p != 0; ++p)
        text.push_back(char16_t(*p));
    FmtGotoCellStart();
    TfSetCell(awKey, std::move(text));
    return 0;
}

int TableTextToFormula(CQMToken* /*pToken*/)
{
    TblDropEditedCell();
    WORD awKey[4] = {};
    if (!TfCellKey(awKey))
        return 0;
    FmtGotoCellStart();
    // One character past what the compiler reads, so that a longer text is refused, never cut.
    TfSetCell(awKey, TblReadCellText(kCalcSourceMax + 1));
    return 0;
}
