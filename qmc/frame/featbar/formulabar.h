// formulabar.h: the table formula bar's window (feature bar 290): its controls show what the
// formula bar's controller (tables/ui/formulabar.h) keeps, and its edit, buttons and keys drive
// the controller.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The bar's controls.
enum : int {
    kFbCtlCellName = 20,       // the cell's name
    kFbCtlEdit = 21,           // the formula
    kFbCtlPointIndicator = 22, // point mode is on
    kFbCtlCalcIndicator = 23,  // the tables calculate automatically
    kFbCtlSum = 25,
    kFbCtlUndo = 26,           // the edit back from the cell
    kFbCtlAccept = 27,
    kFbCtlIndicators = 28,     // row and column indicators
    kFbCtlDataFill = 29,
    kFbCtlCopyFormula = 30,
    kFbCtlCalculate = 34,
};

// The bar's procedure (FrmShowFeatureBar).
INT_PTR FrmFormulaBarProc(HWND hBar, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Shows the controller's state in the current window's bar when the formula bar is the shown
// one; nHow 1 leaves the edit's text as it is.
void FrmShowFormulaBar(int nHow);
// TableFormulaCBar (0x8149): closes the current window's formula bar when it is open (point
// mode ended, the insertion point back where editing began), else shows it; -1 when it cannot
// be shown.
int TableFormulaCBar(CQMToken* pToken);
