// tblsplitdlg.h: the split-cell dialog (Table > Split Cell): the current cell, or each selected
// cell, split into so many columns or so many rows. It changes the document only by sending
// TableSplitColumn or TableSplitRow.
#pragma once

#include "dialogs/21/qmdialog.h"

#include "platform/afx/dialog.h"

// The dialog's template and controls.
inline constexpr UINT kTsdTemplate = 232;
enum : int {
    kTsdIdColumnsRadio = 10,     // split into columns
    kTsdIdColumns = 11,          // the number of columns
    kTsdIdRowsRadio = 12,        // split into rows
    kTsdIdRows = 13,             // the number of rows
    kTsdIdHeading = 15,
};
// The field names of the range message.
inline constexpr UINT kIdsTsdRows = 4748;
inline constexpr UINT kIdsTsdColumns = 5470;

// The fields' ranges and starting values for a table of cRows rows and cColumns columns: with a
// cell selection of cSelRows x cSelColumns cells, or else for the current cell of those spans.
struct TSDLIMITS {
    WORD wRowsStart, wRowsMax;
    WORD wColumnsStart, wColumnsMax;
    bool fRows;                  // the dialog opens on rows
};
[[nodiscard]] TSDLIMITS DlgSplitCellLimits(bool fSelection, int cSelRows, int cSelColumns, int cRowSpan,
                                           int cColumnSpan, int cRows, int cColumns);

class CTableSplitCellNewDlg : public CQMDialog {
    DECLARE_DYNAMIC(CTableSplitCellNewDlg)
public:
    explicit CTableSplitCellNewDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    // Enables the field of the direction chosen (rows when fRows), disables the other and gives
    // the enabled one the focus with its text selected.
    void ChooseDirection(bool fRows);
};

// Launcher of TableSplitCellsDlg (0x8029): runs the dialog modally on the active window; 1 always.
int DlgLaunchTableSplitCell(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
