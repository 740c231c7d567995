// fmlcmds.cpp: the formula cell commands (see fmlcmds.h).
#include "tables/fmlcmds.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/calc/fmltext.h"
#include "tables/colname.h"
#include "tables/editedcell.h"
#include "tables/floatcell.h"
#include "tables/tblinsdel.h"
#include "tables/tblpos.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <string>
#include <utility>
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

void TblSetFloatingCellContent(std::u16string text, BYTE bFlags)
{
    WORD wPacket = 0, wNames = 0;
    if ((g_eng.doc.bTableState & kEngTableFloatingCell) == 0 || !TblFloatingCellIds(&wPacket, &wNames) ||
        wPacket == 0)
        return;
    // A floating cell's record is keyed by its packet (table 0, row 0); its result is written
    // back by the floating cell's own writer, into its text and its begin code.
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, 0, 0, wPacket};
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
    TBLNOTEHOLD hold;
    const BYTE bEntry = BYTE(bFlags | (g_bTblFormulaFlags & kTblCalcFormulaEntry));
    (void)CalcSetCellContent(awKey, &s, bEntry);
    TblWriteBackFloatingCell(awKey);
    // The cells whose formulas name the floating cell follow when calculation is automatic.
    if ((g_bTblFormulaFlags & kTblCalcAutomatic) != 0) {
        TblRecalcDependents(awKey, awKey);
        TblRecalcTables(awKey, awKey, kTblWbAnyChange, kTblRtWriteBack);
    }
}

int TableFormula(CQMToken* pToken)
{
    if (pToken == nullptr || pToken->HasParam(0) == 0 || pToken->ParamIsString(0) == 0)
        return 0;
    std::u16string text;
    for (auto p = static_cast<LPCWSTR16>(pToken->ParamPointer(0)); p != nullptr && *p != 0; ++p)
        text.push_back(char16_t(*p));
    if ((g_eng.doc.bTableState & kEngTableFloatingCell) != 0) {
        TblSetFloatingCellContent(std::move(text), kTfFlags);
        return 0;
    }
    WORD awKey[4] = {};
    if (!TfCellKey(awKey))
        return 0;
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
    const std::string s = TblCellAddressText(iRow, iColumn);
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

namespace {

// Directions of TableCopyFormula.
enum : int { kCfDown = 0, kCfUp = 1, kCfLeft = 2, kCfRight = 3, kCfToCell = 4 };
constexpr UINT kCfTextRoom = kCalcSourceMax + 1;

// The compiled formula of the cell's record; empty when it holds none.
std::vector<BYTE> CfSourceFormula(const WORD* pawKey)
{
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(pawKey, rec.data()) == 0)
        return {};
    const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubFormula);
    if (p == nullptr)
        return {};
    const UINT cb = KeyGetWord(p + 1);
    return std::vector<BYTE>(p + kCalcSubHead, p + kCalcSubHead + cb);
}

}  // namespace

std::u16string TblCellFormulaText(WORD wTable, WORD wRow, WORD wColumn)
{
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, wRow, wColumn};
    const std::vector<BYTE> source = CfSourceFormula(awKey);
    if (source.empty())
        return {};
    std::vector<WCHAR16> text(kCfTextRoom);
    const UINT cb = CalcFormulaToText(source.data(), UINT(source.size()), text.data(), kCfTextRoom, wRow, wColumn);
    return std::u16string(text.begin(), text.begin() + cb / 2);
}

namespace {

// Sets the cell (the insertion point stands in it) from the source formula re-based for it: its
// relative references keep their distance from the cell.
void CfSetCopy(WORD wTable, WORD wRow, WORD wColumn, const std::vector<BYTE>& source)
{
    std::vector<WCHAR16> text(kCfTextRoom);
    const UINT cb = CalcFormulaToText(source.data(), UINT(source.size()), text.data(), kCfTextRoom, wRow, wColumn);
    std::u16string formula(text.begin(), text.begin() + cb / 2);
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, wRow, wColumn};
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(formula.data()), DWORD(formula.size() * 2));
    (void)CalcSetCellContent(awKey, &s, BYTE(kTfFlags | (g_bTblFormulaFlags & kTblCalcFormulaEntry)));
}

// Recalculates and writes back what the copies from one starting cell changed.
void CfFinishRun(WORD wTable, WORD wRow1, WORD wColumn1, WORD wRow2, WORD wColumn2)
{
    const WORD awFirst[kKeyWords] = {g_eng.doc.bDocNumber, wTable, std::min(wRow1, wRow2), std::min(wColumn1, wColumn2)};
    const WORD awLast[kKeyWords] = {g_eng.doc.bDocNumber, wTable, std::max(wRow1, wRow2), std::max(wColumn1, wColumn2)};
    if ((g_bTblFormulaFlags & kTblCalcAutomatic) != 0) {
        TblRecalcDependents(awFirst, awLast);
        TblRecalcTables(awFirst, awLast, kTblWbResultChange, kTblRtWriteBack);
        return;
    }
    TblWriteBackResults(awFirst, awLast, 0);
}

// Whether the cell at the insertion point keeps its content from a copy: it is locked while the
// table's cell locks are enabled. The first such cell of a command queues the locked-cell notice.
bool CfTargetLocked(bool* pfNoticed)
{
    if ((g_fmtTbl.tableFlags & kTblOptLocksOff) != 0 || !TblIsCellLocked())
        return false;
    if (!*pfNoticed)
        (void)EngQueueNoticeCode(kTblNoticeLockedCell);
    *pfNoticed = true;
    return true;
}

// Copies the starting cell's formula nCount times in the direction: a step past the columns or
// out of the table ends the run; a position covered by a joined cell is passed over uncounted; a
// locked cell counts but keeps its content.
void CfCopyFrom(WORD wTable, WORD wRow, WORD wColumn, int nDirection, int nCount, bool* pfNoticed)
{
    const WORD awKey[kKeyWords] = {g_eng.doc.bDocNumber, wTable, wRow, wColumn};
    const std::vector<BYTE> source = CfSourceFormula(awKey);
    if (source.empty())
        return;
    const int dRow = nDirection == kCfDown ? 1 : (nDirection == kCfUp ? -1 : 0);
    const int dColumn = nDirection == kCfRight ? 1 : (nDirection == kCfLeft ? -1 : 0);
    const int cColumns = g_fmt.cTableColumns > 0 ? int(g_fmt.cTableColumns) : int(kFmtTableMaxColumns);
    int iRow = wRow;
    int iColumn = wColumn;
    WORD wLastRow = wRow;
    WORD wLastColumn = wColumn;
    for (int n = 0; n < nCount;) {
        iRow += dRow;
        iColumn += dColumn;
        if (iRow < 0 || iColumn < 0 || iColumn >= cColumns)
            break;
        (void)TblGotoCell(WORD(iRow), WORD(iColumn));
        if (!TblInTable() || TblCurrentTableNumber() != wTable) {
            (void)TblGotoCell(wRow, wColumn);   // back into the table
            break;
        }
        if (TblCurrentRow() != WORD(iRow) || TblCurrentColumn() != WORD(iColumn))
            continue;   // covered by a joined cell, or a short row: not counted
        ++n;
        if (CfTargetLocked(pfNoticed))
            continue;
        CfSetCopy(wTable, WORD(iRow), WORD(iColumn), source);
        wLastRow = WORD(iRow);
        wLastColumn = WORD(iColumn);
    }
    CfFinishRun(wTable, wRow, wColumn, wLastRow, wLastColumn);
}

}  // namespace

int TableCopyFormula(CQMToken* pToken)
{
    TblCommitEditedCell();
    if (pToken == nullptr || pToken->HasParam(0) == 0)
        return 0;
    WORD awKey[kKeyWords] = {};
    if (!TfCellKey(awKey))
        return 0;
    const WORD wTable = awKey[1];
    const int nDirection = pToken->GetParamShort(0);
    const BYTE hHere = EngMarkHere();
    bool fNoticed = false;   // the locked-cell notice is queued once per command
    if (nDirection == kCfToCell) {
        // The target named by a cell address ("C4"); an address that names no cell of the
        // table copies nothing.
        std::u16string name;
        if (pToken->HasParam(1) != 0 && pToken->ParamIsString(1) != 0)
            for (auto p = static_cast<LPCWSTR16>(pToken->ParamPointer(1)); p != nullptr && *p != 0; ++p)
                name.push_back(char16_t(*p));
        CALCADDR a{};
        if (!CalcParseAddress(name, &a) || a.nRow1 < 0 || a.nColumn1 < 0) {
            EngMarkReturn(hHere);
            return 0;
        }
        const std::vector<BYTE> source = CfSourceFormula(awKey);
        (void)TblGotoCell(WORD(a.nRow1), WORD(a.nColumn1));
        if (!source.empty() && TblInTable() && TblCurrentTableNumber() == wTable &&
            TblCurrentRow() == WORD(a.nRow1) && TblCurrentColumn() == WORD(a.nColumn1) && !CfTargetLocked(&fNoticed)) {
            CfSetCopy(wTable, WORD(a.nRow1), WORD(a.nColumn1), source);
            CfFinishRun(wTable, awKey[2], awKey[3], WORD(a.nRow1), WORD(a.nColumn1));
        }
        EngMarkReturn(hHere);
        return 0;
    }
    if (nDirection < kCfDown || nDirection > kCfRight || pToken->HasParam(1) == 0) {
        EngMarkReturn(hHere);
        return 0;
    }
    const int nCount = WORD(pToken->GetParamShort(1));
    if (nCount == 0) {
        EngMarkReturn(hHere);
        return 0;
    }
    // The starting cells: the current one, or with a selection one in each selected column of
    // its last row (down and up) or in each selected row of its last column (left and right).
    TBLCELLRANGE r{};
    const BOOL fSelection = TblGetSelectedCellRange(&r);
    std::vector<std::pair<WORD, WORD>> starts;
    if (fSelection == FALSE) {
        starts.emplace_back(awKey[2], awKey[3]);
    } else if (nDirection == kCfDown || nDirection == kCfUp) {
        for (int c = r.iFirstCol; c <= r.iLastCol; ++c)
            starts.emplace_back(WORD(r.iLastRow), WORD(c));
    } else {
        for (int row = r.iFirstRow; row <= r.iLastRow; ++row)
            starts.emplace_back(WORD(row), WORD(r.iLastCol));
    }
    for (const auto& [wRow, wColumn] : starts)
        CfCopyFrom(wTable, wRow, wColumn, nDirection, nCount, &fNoticed);
    EngMarkReturn(hHere);
    return 0;
}
