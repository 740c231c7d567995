// fmlcmds.cpp: the formula cell commands (see fmlcmds.h).
#include "tables/fmlcmds.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/handlers/cellgoto.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/colname.h"
#include "tables/editedcell.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <string>
#include <vector>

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

namespace {

constexpr WORD kFcFilled = kCalcHasText | kCalcHasValue | kCalcHasFormula;

// The flags of the cell's record (0 when it has none).
WORD FcCellFlags(WORD wTable, int iRow, int iColumn)
{
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, WORD(iRow), WORD(iColumn)};
    std::vector<BYTE> rec(kCalcWorkSize);
    return CalcReadRecord(awKey, rec.data()) != 0 ? CalcRecFlags(rec.data()) : 0;
}

std::u16string FcCellName(int iRow, int iColumn)
{
    char sz[16] = {};
    TblColumnName(iColumn, sz, sizeof sz);
    const std::string s = std::string(sz) + std::to_string(iRow + 1);
    return std::u16string(s.begin(), s.end());
}

// Gives the cell (iRow, iColumn) the sum of the block from (iRow1, iCol1) to (iRow2, iCol2).
void FcSetSum(WORD wTable, int iRow, int iColumn, int iRow1, int iCol1, int iRow2, int iCol2)
{
    std::u16string text = u"sum(" + FcCellName(iRow1, iCol1) + u":" + FcCellName(iRow2, iCol2) + u")";
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, WORD(iRow), WORD(iColumn)};
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
    TblSetCellContentAndRecalc(awKey, &s, kTfFlags);
}

}  // namespace

int TableInsertSum(CQMToken* /*pToken*/)
{
    TblCommitEditedCell();
    if (!TblInTable())
        return 0;
    const WORD wTable = TblCurrentTableNumber();
    if (wTable == 0)
        return 0;   // no cell of the table has a record yet: nothing to add up
    TBLCELLRANGE r{};
    const BOOL fSelection = TblGetSelectedCellRange(&r);
    const BYTE hHere = EngMarkHere();
    if (fSelection != FALSE && r.iLastRow > r.iFirstRow) {
        for (int c = r.iFirstCol; c <= r.iLastCol; ++c) {
            if ((FcCellFlags(wTable, r.iLastRow, c) & kFcFilled) != 0)
                continue;
            bool fAny = false;
            for (int row = r.iFirstRow; row < r.iLastRow && !fAny; ++row)
                fAny = (FcCellFlags(wTable, row, c) & kFcFilled) != 0;
            if (fAny)
                FcSetSum(wTable, r.iLastRow, c, r.iFirstRow, c, r.iLastRow - 1, c);
        }
    } else if (fSelection != FALSE && r.iLastCol > r.iFirstCol) {
        for (int row = r.iFirstRow; row <= r.iLastRow; ++row) {
            if ((FcCellFlags(wTable, row, r.iLastCol) & kFcFilled) != 0)
                continue;
            bool fAny = false;
            for (int c = r.iFirstCol; c < r.iLastCol && !fAny; ++c)
                fAny = (FcCellFlags(wTable, row, c) & kFcFilled) != 0;
            if (fAny)
                FcSetSum(wTable, row, r.iLastCol, row, r.iFirstCol, row, r.iLastCol - 1);
        }
    } else {
        const int iRow = TblCurrentRow();
        const int iColumn = TblCurrentColumn();
        auto isNumber = [&](int row, int c) { return (FcCellFlags(wTable, row, c) & kCalcHasValue) != 0; };
        if (iRow > 0 && isNumber(iRow - 1, iColumn)) {
            int iTop = iRow - 1;
            while (iTop > 0 && isNumber(iTop - 1, iColumn))
                --iTop;
            FcSetSum(wTable, iRow, iColumn, iTop, iColumn, iRow - 1, iColumn);
        } else if (iColumn > 0 && isNumber(iRow, iColumn - 1)) {
            int iLeft = iColumn - 1;
            while (iLeft > 0 && isNumber(iRow, iLeft - 1))
                --iLeft;
            FcSetSum(wTable, iRow, iColumn, iRow, iLeft, iRow, iColumn - 1);
        }
    }
    EngMarkReturn(hHere);
    return 0;
}
