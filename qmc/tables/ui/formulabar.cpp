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
#include "tables/fmlcmds.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"
#include "tables/tblnames.h"
#include "tables/tblnav.h"
#include "tables/tblpos.h"
#include "tables/recalc.h"
#include "tables/tblstruct.h"
#include "tables/ui/dlgsupport.h"
#include "tables/toolkeyseams.h"
#include "tables/ui/xcmds.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"

#include <algorithm>

// Decides what the formula bar shows and turns cells picked in a table into references while a
// formula is being edited. The texts, the edit's selection and the edit state live in
// g_tblFormulaBar, and the point bit of g_bTblTools tells whether picking is on. An edit begins
// when the edit field gets the focus: a marker keeps the position and point mode goes on. As the
// insertion point moves, the update compares it with the last noted place and puts a new reference
// over the edit's selected text. Accepting goes back to the marker before the formula is sent;
// outside an edit the bar follows the current cell.
TBLFORMULABAR g_tblFormulaBar{};

namespace {

constexpr WORD kFbNoCell = 0xFFFF;

// A cell to show needs a current text (none while a document is being set up or torn down).
bool FbInTable()
{
    return g_eng.pText != nullptr && (g_eng.doc.bTableState & kEngTableIn) != 0;
}

bool FbInFloatingCell()
{
    return g_eng.pText != nullptr && (g_eng.doc.bTableState & kEngTableFloatingCell) != 0;
}

// Widens byte by byte, which is right for ASCII alone. It is used here for cell addresses; table
// names arrive as UTF-16 already.
std::u16string FbWide(const std::string& s)
{
    return std::u16string(s.begin(), s.end());
}

bool FbCellSelection()
{
    return (g_eng.doc.wSelection & kEngSelCellKind) != 0;
}

// The cell and selection point mode stands on, so that only a move inserts a reference.
void FbNotePointed()
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    // Without a current cell the three numbers become 0xFFFF, so the next real cell counts as a
    // move.
    const bool fCell = FbInTable() && TblCurrentRow() != kTblNoCell;
    b.wPointTable = fCell ? TblCurrentTableNumber() : WORD(0xFFFF);
    b.wPointRow = fCell ? TblCurrentRow() : WORD(0xFFFF);
    b.wPointColumn = fCell ? TblCurrentColumn() : WORD(0xFFFF);
    b.wPointSelection = WORD(g_eng.doc.wSelection & kEngSelCellKind);
}

// Being outside a table is no move: nothing can be referenced there, and the noted cell stays for
// the return. The selection kind is compared too, so starting a cell selection without leaving the
// cell still gives a new reference.
bool FbPointMoved()
{
    const TBLFORMULABAR& b = g_tblFormulaBar;
    if (!FbInTable() || TblCurrentRow() == kTblNoCell)
        return false;
    return TblCurrentTableNumber() != b.wPointTable || TblCurrentRow() != b.wPointRow ||
           TblCurrentColumn() != b.wPointColumn || WORD(g_eng.doc.wSelection & kEngSelCellKind) != b.wPointSelection;
}

// The decimal separator counts as an operator even when the list lacks it: with ',' as separator a
// comma answers true, with '.' it answers false. A chDecimal of 0 means no separator and matches
// nothing.
bool FbOperatorChar(char16_t ch, char16_t chDecimal)
{
    static constexpr char16_t kOperators[] = u" !%&()*+-./:<=>[]^|";
    if (ch == chDecimal && ch != 0)
        return true;
    for (const char16_t* p = kOperators; *p != 0; ++p)
        if (*p == ch)
            return true;
    return false;
}

void FbShow(int nHow = 0)
{
    // The hook may be unset; the controller's state is then kept up without a window to show it.
    if (g_tblBarHooks.pfnShowFormulaBar != nullptr)
        g_tblBarHooks.pfnShowFormulaBar(nHow);
}

bool FbIndicatorsAvailable()
{
    return EngCallHook(g_wndUpHooks.pfnFrmIndicatorsAvailable, FALSE) != FALSE;
}

// Editing ends: point mode off, the insertion point back where editing began, nothing remembered.
void FbLeaveEdit()
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    // Point mode has to end first. Ending it can still insert the selected cells, which reads the
    // selection where it stands now and needs kFbEditRemembered to decide on a table name; going
    // to the marker or clearing the bit earlier would change that reference.
    if ((g_bTblTools & kTblToolPointMode) != 0)
        TblFormulaPointMode(false);
    if (b.hEditMark != 255) {
        EngMarkReturn(b.hEditMark);
        // 255 marks the handle as used up, so a second call does not return to the same marker
        // again.
        b.hEditMark = 255;
    }
    b.wState &= WORD(~kFbEditRemembered);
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
    // The floating cell is asked for first because it has no row or column to add to its name.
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

// The table, row and column last shown serve as the key: an unforced call for the same cell
// returns early, which keeps text being typed from being overwritten. When the content changed but
// the cell did not, fForce is needed.
void TblFormulaBarRefresh(int nHow, bool fForce)
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    if (!FbInTable() && !FbInFloatingCell()) {
        b.strCellName.clear();
        b.strEdit.clear();
        b.iSelStart = b.iSelEnd = 0;
        // Forgetting the shown cell makes the next entry into a table refresh the bar, even into
        // the same cell.
        b.wShownTable = b.wShownRow = b.wShownColumn = kFbNoCell;
        return;
    }
    const WORD wTable = TblCurrentTableNumber();
    // A floating cell is told apart by its table number alone, so row and column are set to 0.
    const WORD wRow = FbInTable() ? TblCurrentRow() : WORD(0);
    const WORD wColumn = FbInTable() ? TblCurrentColumn() : WORD(0);
    if (!fForce && wTable == b.wShownTable && wRow == b.wShownRow && wColumn == b.wShownColumn)
        return;
    b.strCellName = TblFormulaCellName();
    if (nHow != 1) {
        // A formula cell shows its formula after "+", any other its content as it shows; cut to
        // what the edit takes.
        std::u16string s;
        if (FbInTable()) {
            const std::u16string formula = TblCellFormulaText(wTable, wRow, wColumn);
            s = formula.empty() ? TblReadCellText(kFbEditMax) : u"+" + formula;
        }
        b.strEdit = s.substr(0, kFbEditMax);
        b.iSelStart = b.iSelEnd = b.strEdit.size();
        // The text now comes from the cell and not from the user, so accepting it would have
        // nothing to send.
        b.wState &= WORD(~kFbTextChanged);
    }
    b.wShownTable = wTable;
    b.wShownRow = wRow;
    b.wShownColumn = wColumn;
}

// Switching off with cells still selected inserts them as a last reference, so callers that must
// leave the edit text alone use TblFormulaPointModeEnd. Switching on ends a cell selection and
// notes the current cell, so a reference goes in only after a move.
void TblFormulaPointMode(bool fOn)
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    if (fOn) {
        // A tool switched on replaces the byte: point mode is the only one now. The command
        // (which sets it too) is what a recorded macro replays.
        TblSetPointMode(true);
        (void)TokSendIntegers(kCmdTablePointMode, {1});
        b.fPointIndicator = true;
        b.fCalcIndicator = false;
        FbEndCellSelection();
        FbNotePointed();
        return;
    }
    // Read before the mode is switched off, so the commands below cannot affect the answer.
    const bool fSelection = FbCellSelection();
    TblSetPointMode(false);
    (void)TokSendIntegers(kCmdTablePointMode, {0});
    b.fPointIndicator = false;
    b.fCalcIndicator = (g_bTblFormulaFlags & kTblCalcAutomatic) != 0;
    if (fSelection)
        TblFormulaInsertReference();
}

// Unlike TblFormulaPointMode(false) it inserts no reference for selected cells. The marker and
// kFbEditRemembered stay, so the edit itself is not over.
void TblFormulaPointModeEnd()
{
    if ((g_bTblTools & kTblToolPointMode) == 0)
        return;
    TBLFORMULABAR& b = g_tblFormulaBar;
    TblSetPointMode(false);
    (void)TokSendIntegers(kCmdTablePointMode, {0});
    b.fPointIndicator = false;
    b.fCalcIndicator = (g_bTblFormulaFlags & kTblCalcAutomatic) != 0;
    FbShow(1);
}

void TblFormulaInsertReference()
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    if (!FbInTable() || TblCurrentRow() == kTblNoCell)
        return;
    TBLCELLRANGE r{};
    std::u16string ref;
    // A range of one cell is written as a single address, without the colon.
    if (TblGetSelectedCellRange(&r) != FALSE && (r.iFirstRow != r.iLastRow || r.iFirstCol != r.iLastCol))
        ref = FbWide(TblCellAddressText(r.iFirstRow, r.iFirstCol)) + u":" + FbWide(TblCellAddressText(r.iLastRow, r.iLastCol));
    else
        ref = FbWide(TblCellAddressText(TblCurrentRow(), TblCurrentColumn()));
    // The two ends may come in either order and may lie past a text that has since become shorter,
    // so they are sorted and held within it.
    const size_t iStart = std::min(std::min(b.iSelStart, b.iSelEnd), b.strEdit.size());
    const size_t iEnd = std::min(std::max(b.iSelStart, b.iSelEnd), b.strEdit.size());
    const WORD wTable = TblCurrentTableNumber();
    const char16_t chBefore = iStart > 0 ? b.strEdit[iStart - 1] : u'\0';
    // A ':' before the caret means the second corner of a range is being added and a '.' that a
    // table name already stands there; a name would break both.
    if ((b.wState & kFbEditRemembered) != 0 && wTable != b.wEditTable && chBefore != u':' && chBefore != u'.')
        ref = TblCurrentTableName() + u"." + ref;
    // The new reference replaces the selected text, which is how moving on swaps the last one.
    // With 5 characters, 1 to 3 selected and a reference of 5, the text grows to 8 and the
    // selection becomes 1 to 6, ready for the next swap.
    b.strEdit.replace(iStart, iEnd - iStart, ref);
    if (b.strEdit.size() > kFbEditMax)
        b.strEdit.resize(kFbEditMax);
    b.iSelStart = iStart;
    // The cut above may have shortened the reference: inserted at 318 with 5 characters, it ends
    // at 320 and not at 323.
    b.iSelEnd = std::min(iStart + ref.size(), b.strEdit.size());
    b.wState |= kFbOperatorEndsPoint | kFbPointLeftByFocus | kFbTextChanged;
}

BOOL TblFormulaEditFocus()
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    // The focus coming back during point mode must not start a new edit, which would move the
    // marker to a cell being pointed at.
    if ((g_bTblTools & kTblToolPointMode) != 0)
        return TRUE;
    if (FbInTable() && (g_fmtTbl.tableFlags & kTblOptLocksOff) == 0) {
        // The place is taken before the cell record is read and gone back to afterwards, whether
        // the cell is locked or not.
        const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
        TBLCELL cell{};
        const bool fLocked = TblReadCellRecord(&cell) != FALSE && (cell.flags & kTblCellLocked) != 0;
        (void)TblGotoCell(wRow, wColumn);
        if (fLocked) {
            (void)EngQueueNoticeCode(kFbNoticeLocked);
            return FALSE;
        }
    }
    // The selection ends before the marker is set, so the cells selected earlier do not end up in
    // the formula.
    FbEndCellSelection();
    // A marker left from an earlier edit is freed without going back to it; the new edit starts at
    // the present place.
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
    // The formula goes into the cell where editing began.
    FbLeaveEdit();
    // Tested after the edit is left, because ending point mode may insert a reference and set this
    // bit itself.
    if ((b.wState & kFbTextChanged) == 0)
        return 0;
    b.wState |= kFbSending;
    std::basic_string<WCHAR16> text(b.strEdit.begin(), b.strEdit.begin() + long(std::min(b.strEdit.size(), kFbEditMax)));
    CQMToken tok(FbInFloatingCell() ? kCmdFloatingCellFormula : kCmdTableFormula);
    // This stays the answer when the token cannot take its parameter; TableFormat is then not sent
    // either.
    int n = kTokFailed;
    if (tok.SetParamCount(1) != 0) {
        (void)tok.SetParamString(0, text.c_str());
        n = tok.Send();
        (void)TokSendIntegers(kCmdTableFormat, {});
    }
    b.wState &= WORD(~(kFbSending | kFbTextChanged));
    (void)TblUpdatePropertyBarState(2);
    // The bar shows what the cell holds now.
    TblFormulaBarRefreshShown();
    return n;
}

void TblUpdatePositionDisplay()
{
    g_tblFormulaBar.strCellName = TblFormulaCellName();
}

void TblFormulaBarEnable(bool fIndicatorsAvailable)
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    b.fIndicators = fIndicatorsAvailable;
    b.fSum = FbInTable();
    const bool fCell = FbInTable() && TblCurrentRow() != kTblNoCell;
    TBLCELLRANGE r{};
    if (fCell && FbCellSelection() && TblGetSelectedCellRange(&r) != FALSE) {
        // Data fill needs more than the current cell: more rows than it spans, or within them
        // more columns.
        const TBLCELLSHAPE shape = TblCellShape(TblCurrentRow(), TblCurrentColumn());
        // For a cell spanning 2 rows and 1 column, a selection of rows 3 to 4 gives cRows 2 and no
        // data fill, while rows 3 to 5 give 3 and enable it.
        const int cRows = r.iLastRow - r.iFirstRow + 1;
        const int cColumns = r.iLastCol - r.iFirstCol + 1;
        b.fDataFill = cRows > shape.cRowSpan || cColumns > shape.cColumnSpan;
        return;
    }
    b.fDataFill = false;
    b.fCopyFormula = fCell;
}

void TblUpdateFormulaBar(int nHow)
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    // Both bits are needed: point mode without a remembered edit has no formula to put references
    // in, so the bar then just follows the cell.
    const bool fPointing = (g_bTblTools & kTblToolPointMode) != 0 && (b.wState & kFbEditRemembered) != 0;
    if (fPointing) {
        // The cell or the cells pointed at go into the formula in place of the last reference,
        // which stays selected until an operator is typed.
        if (FbPointMoved()) {
            TblFormulaInsertReference();
            FbNotePointed();
        }
    } else {
        TblFormulaBarRefresh(nHow, false);
        b.fCalcIndicator = (g_bTblFormulaFlags & kTblCalcAutomatic) != 0 && (g_bTblTools & kTblToolPointMode) == 0;
    }
    TblFormulaBarEnable(FbIndicatorsAvailable());
    FbShow(nHow);
}

void TblFormulaBarRefreshShown()
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    TblFormulaBarRefresh(0, true);
    b.fCalcIndicator = (g_bTblFormulaFlags & kTblCalcAutomatic) != 0 && (g_bTblTools & kTblToolPointMode) == 0;
    TblFormulaBarEnable(FbIndicatorsAvailable());
    FbShow();
}

void TblFormulaTextChanged(const std::u16string& strText, size_t iSelStart, size_t iSelEnd)
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    b.strEdit = strText.substr(0, kFbEditMax);
    b.iSelStart = std::min(iSelStart, b.strEdit.size());
    b.iSelEnd = std::min(iSelEnd, b.strEdit.size());
    b.wState |= kFbTextChanged;
    // Typing during an edit resumes point mode after it was ended, for instance by
    // TblFormulaFocusLeft. Text changed with no edit remembered leaves it off.
    if ((b.wState & kFbEditRemembered) != 0 && (g_bTblTools & kTblToolPointMode) == 0) {
        TblFormulaPointMode(true);
        FbShow();
    }
}

BOOL TblFormulaTypedChar(char16_t ch, char16_t chDecimal)
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    // The bit is set by an inserted reference and cleared here, so further operators go in as
    // plain characters until the next reference.
    if ((b.wState & kFbOperatorEndsPoint) == 0 || !FbOperatorChar(ch, chDecimal))
        return FALSE;
    b.wState &= WORD(~kFbOperatorEndsPoint);
    const size_t iEnd = std::min(std::max(b.iSelStart, b.iSelEnd), b.strEdit.size());
    // With "+b2:c3" and 1 to 6 selected, typing '*' puts the caret at 6, so the star follows the
    // reference and does not replace it.
    b.iSelStart = b.iSelEnd = iEnd;
    // The next cell pointed at starts a new reference after the operator.
    FbNotePointed();
    return TRUE;
}

// The marker and the remembered table are kept, so the edit can go on or still be accepted in the
// cell where it began.
void TblFormulaFocusLeft()
{
    if ((g_bTblTools & kTblToolPointMode) == 0)
        return;
    TblFormulaPointMode(false);
    FbShow();
}

void TblFormulaBarClosing(bool fWindowGoing)
{
    TBLFORMULABAR& b = g_tblFormulaBar;
    if (fWindowGoing) {
        TblSetPointMode(false);
        b.fPointIndicator = false;
        // The handle is just forgotten; going back to it would move the insertion point in a
        // document that is closing.
        b.hEditMark = 255;
        b.wState &= WORD(~kFbEditRemembered);
    } else {
        FbLeaveEdit();
    }
    // Cleared last, because leaving the edit may insert a reference and set both bits again.
    b.wState &= WORD(~(kFbOperatorEndsPoint | kFbTextChanged));
}
