// tbldeldlg.h: the table's row and column insertion dialog and its deletion dialogs: part of a table (columns or rows from the current
// one, the cells' contents or only their formulas), the whole table (with its contents, only its
// structure, only its formulas, or converted to text), and the conversion of a table to delimited
// text or a merge data file. They change the document only by sending table commands.
#pragma once

#include "dialogs/21/qmdialog.h"

// The delete-range dialog's template and controls.
inline constexpr UINT kTdrTemplate = 222;
enum : int {
    kTdrIdColumnsRadio = 11,   // delete columns (TableDeleteColumn)
    kTdrIdColumns = 12,        // how many
    kTdrIdRowsRadio = 13,      // delete rows
    kTdrIdRows = 14,           // how many
    kTdrIdContents = 15,       // the cells' contents (TableDeleteBlock)
    kTdrIdFormulas = 16,       // the formulas only (TableDeleteCellFormula)
    kTdrIdRowCount = 17,       // the table's rows and columns, as text
    kTdrIdColumnCount = 18,
    kTdrIdHeading = 8000,      // the section headings
    kTdrIdSizeHeading = 8003,
};
// The product command that deletes rows from the current one (its count 16-bit).
inline constexpr WORD kTdrCmdDeleteRows = 0x02A3;
// Error recorded when as many rows or columns as the table has would go.
inline constexpr int kTdrErrWholeTable = 3783;
inline constexpr int kTdrErrClass = 4;

// The insert dialog's template and controls.
inline constexpr UINT kTinTemplate = 227;
enum : int {
    kTinIdColumnsRadio = 10,   // insert columns
    kTinIdRowsRadio = 11,      // insert rows (checked at start)
    kTinIdRows = 12,           // how many rows
    kTinIdColumns = 13,        // how many columns
    kTinIdBefore = 14,         // before the current row or column (checked at start)
    kTinIdAfter = 15,
    kTinIdRowCount = 16,       // the table's rows and columns, as text
    kTinIdColumnCount = 17,
    kTinIdKeepWidths = 19,     // keep the column widths (columns only)
    kTinIdHeading = 8000,      // the section headings
    kTinIdPlaceHeading = 8003,
    kTinIdSizeHeading = 8004,
};
// The count fields' largest values for a table of cRows x cColumns: with a selection of
// cSelRows x cSelColumns cells each selected row (column) gets as many new ones.
struct TINLIMITS {
    int nRowsMax, nColumnsMax;
};
[[nodiscard]] TINLIMITS DlgInsertLimits(bool fSelection, int cSelRows, int cSelColumns, int cRows, int cColumns);

// The delete-table dialog's template and controls.
inline constexpr UINT kTdtTemplate = 223;
enum : int {
    kTdtIdEntire = 11,      // the table and its contents (DelWhat 0)
    kTdtIdStructure = 12,   // only the structure, the text kept (DelWhat 1)
    kTdtIdConvert = 14,     // converted to text or a merge data file (the table-to-text dialog)
    kTdtIdFormulas = 16,    // only the formulas
    kTdtIdHeading = 8001,   // the section heading
};

// The table-to-text dialog's template and controls.
inline constexpr UINT kTttTemplate = 233;
enum : int {
    kTttIdComma = 31,
    kTttIdTab = 32,
    kTttIdLineEnd = 33,
    kTttIdUser = 36,          // the character of edit 37
    kTttIdUserChar = 37,
    kTttIdDelimited = 40,     // delimited text (DelWhat 2)
    kTttIdMerge = 41,         // a merge data file (DelWhat 3, or 4 with field names)
    kTttIdFieldNames = 42,    // the first row holds the field names
};
// TableDeleteTable's DelWhat.
enum : LONG {
    kTblDelEntire = 0,
    kTblDelStructure = 1,
    kTblDelToText = 2,
    kTblDelToMerge = 3,
    kTblDelToMergeNames = 4,
};

// The limits of the delete-range dialog's count fields for a table of cRows x cColumns with the
// insertion point in (iRow, iColumn): a field of maximum 0 cannot be chosen.
struct TDRLIMITS {
    int nRowsMax, nColumnsMax;
};
[[nodiscard]] TDRLIMITS DlgDeleteRangeLimits(int cRows, int cColumns, int iRow, int iColumn);

class CTableDelRangeNewDlg : public CQMDialog {
    DECLARE_DYNAMIC(CTableDelRangeNewDlg)
public:
    explicit CTableDelRangeNewDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void ChooseField(int nOn);   // enables count field nOn (0: none), disables the other
    bool m_fSelection = false;   // a table selection was active at the start
};

class CTableInsertNewDlg : public CQMDialog {
    DECLARE_DYNAMIC(CTableInsertNewDlg)
public:
    explicit CTableInsertNewDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void ChooseDirection(bool fRows);
};

class CTableDelTableNewDlg : public CQMDialog {
    DECLARE_DYNAMIC(CTableDelTableNewDlg)
public:
    explicit CTableDelTableNewDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;

    DWORD m_dwCancelOutside = 1;   // cancel when the insertion point cannot get into a table

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void DeleteFormulas();
    // Where the insertion point stood before the dialog stepped into the table after it (the
    // Delete key at a table's definition code); 255 none.
    BYTE m_hBefore = 255;
};

class CTableToTextNewDlg : public CQMDialog {
    DECLARE_DYNAMIC(CTableToTextNewDlg)
public:
    explicit CTableToTextNewDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    void ChooseKind(bool fMerge);
};

// Delete over the whole table: the delete-table dialog, modal on the active window.
void TblDeleteTableDialog();
// Delete over part of a table: the delete-range dialog, modal on the active window.
void TblDeleteRangeDialog();
// Launchers of TableDeleteTableDlg (0x8028) and of the delete-range dialog command (0x8031);
// 1 always.
int DlgLaunchTableDeleteTable(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
int DlgLaunchTableDeleteRange(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Launcher of TableConvertDlg (0x8073): in a table the table-to-text dialog, 1; outside a table
// the text-to-table dialog, which is not built yet: 0 (the command reports it did not run).
int DlgLaunchTableConvert(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// Launcher of TableInsertDlg (0x802A); 1 always.
int DlgLaunchTableInsert(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
