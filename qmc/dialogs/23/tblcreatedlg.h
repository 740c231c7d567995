// tblcreatedlg.h: the create-table dialog (Insert > Table): a table of so many columns and rows,
// optionally with a table style, or a floating cell; in drag mode it only asks the size of the
// table that a dragged-out rectangle receives. Everything it does to the document it does by
// sending command tokens.
#pragma once

#include "dialogs/21/qmdialog.h"

#include "platform/afx/dialog.h"

class CQMToken;

// The dialog's template and controls.
inline constexpr UINT kTcdTemplate = 225;
enum : int {
    kTcdIdTableRadio = 20,       // create a table
    kTcdIdCellRadio = 21,        // create a floating cell
    kTcdIdRowsLabel = 11,
    kTcdIdRows = 12,             // 1..32767 (minimum 2 for the styles strings 4593 and 4594 name)
    kTcdIdColumnsLabel = 13,
    kTcdIdColumns = 14,          // 1..64
    kTcdIdDragToCreate = 15,     // the table is placed by dragging after OK
    kTcdIdStyles = 16,           // opens the table styles dialog
    kTcdIdStyleLabel = 17,
    kTcdIdStyleName = 18,
    kTcdIdHeading = 8000,
};
inline constexpr LONG kTcdRowsMax = 32767;
inline constexpr LONG kTcdColumnsMax = 64;
inline constexpr WORD kTcdColumnsDefault = 3;
// The field names of the range message.
inline constexpr UINT kIdsTcdRows = 4748;
inline constexpr UINT kIdsTcdColumns = 5470;
// The two built-in styles whose tables need at least two rows.
inline constexpr UINT kIdsTcdTwoRowStyleA = 4593;
inline constexpr UINT kIdsTcdTwoRowStyleB = 4594;
// The commands that run the template's trigger macros before and after a table is made.
inline constexpr WORD kTcdCmdBeforeTables = 0x8331;
inline constexpr WORD kTcdCmdAfterTables = 0x8332;

class CTableCreateNewDlg : public CQMDialog {
    DECLARE_DYNAMIC(CTableCreateNewDlg)
public:
    explicit CTableCreateNewDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    BOOL m_fDragToCreate = FALSE;    // mirrors box 15 while the dialog is open
    BOOL m_fStyleChosen = FALSE;     // the Styles button was used in this run
    BOOL m_fClosing = FALSE;         // the fields' edits end with the window: nothing to check

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    // The starting style into g_tblStyleChoice: the "Default Table Style" setting when it names a
    // known style, else none (an unknown setting is emptied and the settings saved).
    void ChooseStartingStyle();
    // Sets up the rows field with minimum lMin, keeping its value (raised to lMin when below).
    void SetRowsMinimum(LONG lMin);
    void ShowStyleName();
    void EnableTableControls(BOOL fEnable);
    void OnStyles();
    // Runs a field's validator; a refused value makes the next OK do nothing.
    void ValidateField(int nId, UINT uNameId);
    void SendDragToCreate() const;
    // After a table or floating cell was made: the after-tables trigger and the refreshes.
    static void FinishCreation();
};

// Launcher of TableCreateNewDlg (0x8030): runs the dialog modally on the active window; 1 always.
int DlgLaunchTableCreateNew(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// TableDragToCreate (State: 1 on, 0 off): stores the "Drag to Create Table" setting and saves the
// Tables settings. 0; -1 without a State.
int TableDragToCreate(CQMToken* pToken);
