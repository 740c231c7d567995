// tblcutcopydlg.h: the table cut/copy dialog, which Cut and Copy run while table cells are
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
