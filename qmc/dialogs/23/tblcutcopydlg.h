// tblcutcopydlg.h: the table cut/copy dialog and the copy-formula dialog. The cut/copy dialog, which Cut and Copy run while table cells are
// selected: the selection, the current row or the current column moved (cut) or copied, to be
// placed elsewhere afterwards; or, in copy mode, the current cell copied once, down or to the
// right a number of times. It changes the document only through TableMove, TableCopy and
// TableCellCopy.
#pragma once

#include "dialogs/21/qmdialog.h"

// The dialog's template and controls.
inline constexpr UINT kTccTemplate = 230;
enum : int {
    kTccIdSelection = 11,   // the selection (block)
    kTccIdRow = 12,         // the current row
    kTccIdColumn = 13,      // the current column
    kTccIdCell = 14,        // the current cell, copied (copy mode only)
    kTccIdOnce = 15,        // the cell copied once
    kTccIdDown = 16,        // the cell copied down so many times (field 18, label 20)
    kTccIdRight = 17,       // the cell copied right so many times (field 19, label 21)
    kTccIdDownCount = 18,
    kTccIdRightCount = 19,
    kTccIdDownLabel = 20,
    kTccIdRightLabel = 21,
    kTccIdHeading = 8000,
};
// The count fields' names in the range message.
inline constexpr UINT kIdsTccDown = 4761;
inline constexpr UINT kIdsTccRight = 4762;

class CTableCutCopyNewDlg : public CQMDialog {
    DECLARE_DYNAMIC(CTableCutCopyNewDlg)
public:
    // fCut: move (TableMove) rather than copy.
    explicit CTableCutCopyNewDlg(BOOL fCut, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DWORD m_dwMode = 0;   // 1 cut (move), 0 copy

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void EnableRange(int nFirst, int nLast, BOOL fEnable);
    // The copies down and to the right the current cell has room for.
    int m_cDownRoom = 0;
    int m_cRightRoom = 0;
};

// Cut (fCut) or Copy over selected cells: runs the dialog modally on the active window; after a
// cut the table status box and the property bar's table state are refreshed.
void TblCutCopyDialog(BOOL fCut);

// The copy-formula dialog (Table > Copy Formula): the current cell's formula copied to a cell
// named by its address, or a number of times up, down, left or right. It sends TableCopyFormula
// and TableFormat; the formula bar's sending bit is set while it is open.
inline constexpr UINT kTcfTemplate = 229;
enum : int {
    kTcfIdSource = 14,      // the source cell (or cells)
    kTcfIdToCell = 15,      // to a cell
    kTcfIdTimes = 16,       // a number of times in a direction
    kTcfIdDirection = 17,   // the direction: strings 7177 to 7180
    kTcfIdTarget = 18,      // the target cell's address
    kTcfIdCount = 19,       // the number of times
};
inline constexpr UINT kIdsTcfUp = 7177;
inline constexpr UINT kIdsTcfDown = 7178;
inline constexpr UINT kIdsTcfLeft = 7179;
inline constexpr UINT kIdsTcfRight = 7180;

// How many times the current cell's formula can be copied in the direction (a string id of
// kIdsTcfUp to kIdsTcfRight) within a table of cRows x cColumns from (iRow, iColumn).
[[nodiscard]] int DlgCopyFormulaRoom(UINT uDirection, int iRow, int iColumn, int cRows, int cColumns);

class CTableCopyFormulaNewDlg : public CQMDialog {
    DECLARE_DYNAMIC(CTableCopyFormulaNewDlg)
public:
    explicit CTableCopyFormulaNewDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    UINT Direction() const;     // the string id chosen in the combo box
    void SetCountRange();
    int m_cRows = 0;
};

// Launcher of TableMoveCopyDlg (0x802D): the copy-formula dialog on the active window; 1 always.
int DlgLaunchTableMoveCopy(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
