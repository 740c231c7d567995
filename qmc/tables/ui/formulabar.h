// formulabar.h: the table formula bar's controller: its state word, the cell name and the formula
// text it shows, point mode (cells picked with the mouse or the keys go into the formula as
// references) and the accept command. It keeps the bar's texts itself, so its logic runs without
// the bar's window; the window shows what it keeps.
#pragma once

#include "platform/win/wintypes.h"
#include "tables/tblnames.h"   // TblCurrentTableName, the bar's table name

#include <string>

// Bits of the state word.
enum : WORD {
    kFbPendingEntry = 0x01,
    kFbPointLeftByFocus = 0x02,
    kFbNameListOpen = 0x04,
    kFbSending = 0x08,
    kFbEditRemembered = 0x10,    // the position and the table being edited are remembered
    kFbOperatorEndsPoint = 0x20, // the next operator typed ends point selection
    kFbTextChanged = 0x40,
    kFbDialogInserted = 0x80,
    kFbCalcRegistered = 0x100,
};
// The longest formula the edit takes; the notice of a locked cell.
inline constexpr size_t kFbEditMax = 320;
inline constexpr WORD kFbNoticeLocked = 20588;

struct TBLFORMULABAR {
    WORD wState = 0;
    // The cell last shown: table packet, row and column.
    WORD wShownTable = 0xFFFF, wShownRow = 0xFFFF, wShownColumn = 0xFFFF;
    BYTE hEditMark = 255;          // where editing began; 255 none
    WORD wEditTable = 0;           // the table whose formula is edited
    std::u16string strCellName;    // control 20
    std::u16string strEdit;        // control 21 and its selection
    size_t iSelStart = 0, iSelEnd = 0;
    bool fPointIndicator = false;  // control 22
    bool fCalcIndicator = false;   // control 23: the document's tables calculate
    // Controls the selection enables: 28 row and column indicators, 29 data fill, 30 copy formula;
    // 25 sum (not in a floating cell).
    bool fIndicators = false, fDataFill = false, fCopyFormula = false, fSum = false;
    // The selection the last reference of point mode was inserted for (a click or a drag that
    // does not change it inserts nothing again).
    WORD wPointTable = 0xFFFF, wPointRow = 0xFFFF, wPointColumn = 0xFFFF, wPointSelection = 0;
};
extern TBLFORMULABAR g_tblFormulaBar;

// The name the bar shows for the insertion point: the table's name, "." and the cell's address
// (the selection's anchor cell during a selection); a floating cell's name; empty outside.
[[nodiscard]] std::u16string TblFormulaCellName();
// Refreshes the cell name and, unless nHow is 1, the formula text from the current cell when the
// cell changed since it was last shown (or fForce); outside tables both are emptied.
void TblFormulaBarRefresh(int nHow, bool fForce);
// Point mode on (TablePointMode 1, the tool byte's point bit, the indicator, any cell selection
// ended) or off (TablePointMode 0).
void TblFormulaPointMode(bool fOn);
// Point mode off for a command that uses the cells itself (a chart of them): nothing goes into
// the edit, the indicator goes.
void TblFormulaPointModeEnd();
// Inserts the selected range ("first:last") or the current cell's address at the edit's caret and
// selects it; a cell of another table than the one edited gets that table's name and "." first
// unless ":" or "." stands before the caret.
void TblFormulaInsertReference();
// The edit got the focus: a locked cell (locks on) gives notice 20588 and FALSE; otherwise the
// position and table are remembered and point mode goes on.
BOOL TblFormulaEditFocus();
// Accept: point mode ends; a changed text goes out as TableFormula (FloatingCellFormula in a
// floating cell) and TableFormat. The command's answer, 0 when nothing was sent.
int TblFormulaAccept();
// The table position display of the idle work: the bar's cell name for the insertion point.
void TblUpdatePositionDisplay();

// The bar's refresh as the insertion point moves (the bars' table upkeep calls it while the bar
// is shown): in point mode a cell or selection pointed at goes into the edit as a reference;
// otherwise the cell name and, unless nHow is 1, the text follow the cell. Then the controls'
// states, and the bar's window shows it all (g_tblBarHooks.pfnShowFormulaBar).
void TblUpdateFormulaBar(int nHow);
// The same from the cell's content whatever was shown last (the bar built, reloaded, accepted).
void TblFormulaBarRefreshShown();
// The states of controls 28, 29 and 30 from the selection; fIndicatorsAvailable: the window
// can show row and column indicators (not split, no style editor open).
void TblFormulaBarEnable(bool fIndicatorsAvailable);
// The edit's text and selection as the user left them: the text changed (state 0x40) and, while
// a position is remembered and point mode is off, point mode goes on again.
void TblFormulaTextChanged(const std::u16string& strText, size_t iSelStart, size_t iSelEnd);
// A character typed in the edit, before it goes in: after a reference was inserted, an operator
// (space ! % & ( ) * + - . / : < = > [ ] ^ | or the decimal separator chDecimal) ends the point
// selection: the caret goes to the end of the edit's selection so the reference stays. TRUE
// when it did.
BOOL TblFormulaTypedChar(char16_t ch, char16_t chDecimal);
// The edit lost the focus to another window than the document's and the bar's: point mode off.
void TblFormulaFocusLeft();
// The bar goes (its toggle, its Cancel or the window's close): point mode ends, the insertion
// point goes back where editing began, the remembered state is dropped. fWindowGoing: the
// document window closes with its bar: nothing is sent and the insertion point is not moved (its
// marker goes with the document).
void TblFormulaBarClosing(bool fWindowGoing = false);
