// formulabar.cpp: the table formula bar's controller.
#include "tables/ui/formulabar.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/notices.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/barstate.h"
#include "tables/colname.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tblnames.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/tblstruct.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/xcmds.h"

#include <algorithm>

TBLFORMULABAR g_tblFormulaBar{};

namespace {

constexpr WORD kFbNoCell = 0xFFFF;

bool FbInTable()
{
    return (g_eng.doc.bTableState & kEngTableIn) != 0;
}

bool FbInFloatingCell()
{
    return (g_eng.doc.bTableState & kEngTableFloatingCell) != 0;
}

std::u16string FbWide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

bool FbCellSelection()
{
    return (g_eng.doc.wSelection & kEngSelCellKind) != 0;
}

void FbEndCellSelection()
{
    if (!FbCellSelection())
        return;
    CQMToken off(kCmdTableSelectOff);
    (void)off.Send();
}

}  // namespace

std::u16string TblFormulaCellName()
{
    if (FbInFloatingCell())
        return TblCurrentTableName();
    if (!FbInTable() || TblCurrentRow() == kTblNoCell)
        return {};
    int iRow = TblCurrentRow(), iColumn = TblCurrentColumn();
    if (FbCellSelection()) {
        iRow = g_fmt.iAnchorRow;
        iColumn = g_fmt.iAnchorColumn;
    }
    return TblCurrentTableName() + u"." + FbWide(TblCellAddressText(iRow, iColumn));
}

void TblFormulaBarRefresh(int nHow, bool fForce)
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    if (!FbInTable() && !FbInFloatingCell()) {
        b.strCellName.clear();
        b.strEdit.clear();
        b.iSelStart = b.iSelEnd = 0;
        b.wShownTable = b.wShownRow = b.wShownColumn = kFbNoCell;
        return;
    }
    const WORD wTable = TblCurrentTableNumber();
    const WORD wRow = FbInTable() ? TblCurrentRow() : WORD(0);
    const WORD wColumn = FbInTable() ? TblCurrentColumn() : WORD(0);
    if (!fForce && wTable == b.wShownTable && wRow == b.wShownRow && wColumn == b.wShownColumn)
        return;
    b.strCellName = TblFormulaCellName();
    if (nHow != 1) {
        // The cell's content as it shows, cut to what the edit takes.
        std::u16string s = FbInTable() ? TblReadCellText(kFbEditMax) : std::u16string();
        b.strEdit = s.substr(0, kFbEditMax);
        b.iSelStart = b.iSelEnd = b.strEdit.size();
        b.wState &= WORD(~kFbTextChanged);
    }
    b.wShownTable = wTable;
    b.wShownRow = wRow;
    b.wShownColumn = wColumn;
}

void TblFormulaPointMode(bool fOn)
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    if (fOn) {
        // A tool switched on replaces the byte: point mode is the only one now.
        g_bTblTools = kTblToolPointMode;
        (void)TokSendIntegers(kCmdTablePointMode, {1});
        b.fPointIndicator = true;
        FbEndCellSelection();
        return;
    }
    const bool fSelection = FbCellSelection();
    g_bTblTools = BYTE(g_bTblTools & ~kTblToolPointMode);
    (void)TokSendIntegers(kCmdTablePointMode, {0});
    b.fPointIndicator = false;
    if (fSelection)
        TblFormulaInsertReference();
}

void TblFormulaInsertReference()
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    if (!FbInTable() || TblCurrentRow() == kTblNoCell)
        return;
    TBLCELLRANGE r{};
    std::u16string ref;
    if (TblGetSelectedCellRange(&r) != FALSE && (r.iFirstRow != r.iLastRow || r.iFirstCol != r.iLastCol))
        ref = FbWide(TblCellAddressText(r.iFirstRow, r.iFirstCol)) + u":" + FbWide(TblCellAddressText(r.iLastRow, r.iLastCol));
    else
        ref = FbWide(TblCellAddressText(TblCurrentRow(), TblCurrentColumn()));
    const size_t iStart = std::min(std::min(b.iSelStart, b.iSelEnd), b.strEdit.size());
    const size_t iEnd = std::min(std::max(b.iSelStart, b.iSelEnd), b.strEdit.size());
    const WORD wTable = TblCurrentTableNumber();
    const char16_t chBefore = iStart > 0 ? b.strEdit[iStart - 1] : u'\0';
    if ((b.wState & kFbEditRemembered) != 0 && wTable != b.wEditTable && chBefore != u':' && chBefore != u'.')
        ref = TblCurrentTableName() + u"." + ref;
    b.strEdit.replace(iStart, iEnd - iStart, ref);
    if (b.strEdit.size() > kFbEditMax)
        b.strEdit.resize(kFbEditMax);
    b.iSelStart = iStart;
    b.iSelEnd = std::min(iStart + ref.size(), b.strEdit.size());
    b.wState |= kFbOperatorEndsPoint | kFbPointLeftByFocus | kFbTextChanged;
}

BOOL TblFormulaEditFocus()
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    if ((g_bTblTools & kTblToolPointMode) != 0)
        return TRUE;
    if (FbInTable() && (g_fmtTbl.tableFlags & kTblOptLocksOff) == 0) {
        const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
        TBLCELL cell{};
        const bool fLocked = TblReadCellRecord(&cell) != FALSE && (cell.flags & kTblCellLocked) != 0;
        (void)TblGotoCell(wRow, wColumn);
        if (fLocked) {
            (void)EngQueueNoticeCode(kFbNoticeLocked);
            return FALSE;
        }
    }
    FbEndCellSelection();
    if (b.hEditMark != 255)
        EngMarkFree(b.hEditMark);
    b.hEditMark = EngMarkHere();
    b.wEditTable = TblCurrentTableNumber();
    b.wState |= kFbEditRemembered;
    TblFormulaPointMode(true);
    return TRUE;
}

int TblFormulaAccept()
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    if ((g_bTblTools & kTblToolPointMode) != 0)
        TblFormulaPointMode(false);
    if (b.hEditMark != 255) {
        // The formula goes into the cell where editing began.
        EngMarkReturn(b.hEditMark);
        b.hEditMark = 255;
    }
    b.wState &= WORD(~kFbEditRemembered);
    if ((b.wState & kFbTextChanged) == 0)
        return 0;
    b.wState |= kFbSending;
    std::basic_string<WCHAR16> text(b.strEdit.begin(), b.strEdit.begin() + long(std::min(b.strEdit.size(), kFbEditMax)));
    CQMToken tok(FbInFloatingCell() ? kCmdFloatingCellFormula : kCmdTableFormula);
    int n = kTokFailed;
    if (tok.SetParamCount(1) != 0) {
        (void)tok.SetParamString(0, text.c_str());
        n = tok.Send();
        (void)TokSendIntegers(kCmdTableFormat, {});
    }
    b.wState &= WORD(~(kFbSending | kFbTextChanged));
    (void)TblUpdatePropertyBarState(2);
    return n;
}

void TblUpdatePositionDisplay()
{
    g_tblFormulaBar.strCellName = TblFormulaCellName();
}
