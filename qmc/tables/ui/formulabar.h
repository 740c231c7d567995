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
