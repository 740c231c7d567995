// fmlcmds.cpp: the sum command (see fmlcmds.h).
#include "tables/fmlcmds.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/colname.h"
#include "tables/editedcell.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"

#include <string>
#include <vector>

namespace {

constexpr WORD kFcFilled = kCalcHasText | kCalcHasValue | kCalcHasFormula;
constexpr BYTE kFcFlags = kCalcEntryFormulaMode | kCalcEntryKeepFailed | kCalcEntryKeyCell;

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
    TblSetCellContentAndRecalc(awKey, &s, kFcFlags);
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
