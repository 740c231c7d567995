// tblfmtsheet.h: the table format sheet: its launcher (TableFormatDlg), the state its pages share
// while it runs, and its five pages: the cells (template 220), the columns (519), the rows (520),
// the whole table (516) and the skew (581). Each page reads the table when it is first shown,
// marks the groups of settings the user changes, and on OK or Apply sends one table format command
// per changed group, closed by one TableFormat.
#pragma once

#include "dialogs/21/qmdialog.h"
#include "platform/afx/propsheet.h"
#include "tables/ui/fmtgather.h"

class CQMToken;

// The sheet's caption and the pages' templates.
inline constexpr UINT kTfsCaption = 4596;
inline constexpr UINT kTfcTemplate = 220;
inline constexpr UINT kTfkTemplate = 519;   // columns
inline constexpr UINT kTfrTemplate = 520;
inline constexpr UINT kTftTemplate = 516;
inline constexpr UINT kTfsTemplate = 581;   // skew

// The pages by their index in the sheet.
enum : int { kTfsPageCell = 0, kTfsPageColumn = 1, kTfsPageRow = 2, kTfsPageTable = 3, kTfsPageSkew = 4 };
// Start requests (the launcher's parameter): the skew page, the table page.
inline constexpr BYTE kTfsRequestSkew = 4;
inline constexpr BYTE kTfsRequestTable = 5;

// Cell page controls.
enum : int {
    kTfcIdVAlign = 202, kTfcIdJust = 204, kTfcIdUseColumn = 205, kTfcIdLock = 207, kTfcIdIgnore = 208,
    kTfcIdDiagNone = 210, kTfcIdDiagUp = 211, kTfcIdDiagDown = 212, kTfcIdDiagBoth = 213, kTfcIdRotation = 220,
};
// Column and table page controls.
enum : int {
    kTfkIdJust = 402, kTfkIdDigitsMode = 403, kTfkIdDistanceMode = 404, kTfkIdDigits = 405, kTfkIdDistance = 406,
    kTfkIdMarginLeft = 409, kTfkIdMarginRight = 411, kTfkIdWidth = 414, kTfkIdFixed = 415,
    kTftIdLocksOff = 500, kTftIdPosition = 502, kTftIdOffset = 503, kTftIdAutoRows = 504, kTftIdColumns = 507,
    kTftIdRows = 509,
};
// Row page controls.
enum : int {
    kTfrIdSingle = 101, kTfrIdMulti = 102, kTfrIdAuto = 104, kTfrIdFixed = 105, kTfrIdHeight = 106,
    kTfrIdTop = 109, kTfrIdBottom = 111, kTfrIdHeader = 112, kTfrIdSpan = 113,
};
// Skew page controls.
enum : int { kTfsIdList = 700, kTfsIdEdit = 701 };
// The skew edit dialog (template 653) and its controls.
inline constexpr UINT kTesTemplate = 653;
enum : int {
    kTesIdRow = 100, kTesIdRowAngle = 102, kTesIdRowText = 103, kTesIdSquareFirst = 104, kTesIdSquareLast = 105,
    kTesIdJoin = 106, kTesIdColumnAngle = 108, kTesIdColumn = 109, kTesIdColumnText = 110,
};
// The edit dialog's choices: no skew; the top row; the first or the last column.
inline constexpr UINT kIdsTesNone = 4540;
inline constexpr UINT kIdsTesTopRow = 5416;
inline constexpr UINT kIdsTesFirstColumn = 5349;
inline constexpr UINT kIdsTesLastColumn = 5350;

// The first entries of the pages' combo boxes; each entry's item data is its string number.
inline constexpr UINT kIdsTfcJustFirst = 5409;     // 5409 .. 5414, 5415 the cells differ
inline constexpr UINT kIdsTfcVAlignFirst = 5416;   // 5416 .. 5418, 5419
inline constexpr UINT kIdsTfkJustFirst = 5420;     // 5420 .. 5425, 5426
inline constexpr UINT kIdsTftPositionFirst = 5427; // 5427 .. 5431
inline constexpr UINT kIdsTfcRotationFirst = 5432; // 5432 .. 5435, 5436
inline constexpr UINT kIdsTfsCurrent = 4549;       // the table's own skew
inline constexpr UINT kIdsTfsPresetFirst = 4540;   // 4540 .. 4548

// What the pages share while the sheet runs (reset by each page as it fills).
struct TBLFMTSTATE {
    BOOL fRunning = FALSE;
    BOOL fPositionPending = FALSE;   // the first page made places the sheet
    BYTE bStartRequest = 0;          // kTfsRequestSkew, kTfsRequestTable or 0
    BYTE bMixed = 0;                 // the settings that differ (per page kind)
    BYTE bFixedMixed = 0;            // bit 0: the fixed-width flag differs among the columns
    BYTE bCellJust = 0;              // 0 to 5, 255 mixed
    BYTE bColumnJustOfCell = 0;      // 0 to 5, 0x80 set: mixed
    SHORT nVAlign = 0;               // 0 top, 1 bottom, 2 centre, -1 mixed
    BYTE bRotation = 0;              // 0 to 3, 255 mixed
    BYTE bDiagonals = 0;             // 0x00, 0x40, 0x80, 0xC0; 255 mixed
    BYTE bColumnJust = 0;            // column page, 0 to 5, 255 mixed
    BYTE bTableJust = 0;             // table page
    WORD wColumnWidth = 0;           // width of the first column
    BOOL fSkewChosen = FALSE;        // the skew page has chosen a skew (skew below)
    TBLSKEWSETTINGS skew;            // the skew the skew page shows
};
extern TBLFMTSTATE g_tblFmtState;

// The start page for the selection: the table page for a request or every cell selected, the
// column page for whole columns, the row page for whole rows, else the cell page; a skew request
// opens the skew page unless the skew page is left out (fNoSkew: a style is being edited), when
// it opens the table page.
[[nodiscard]] int DlgTableFormatStartPage(BYTE bRequest, bool fSelection, int iFirstRow, int iLastRow,
                                          int iFirstColumn, int iLastColumn, int cRows, int cColumns, bool fNoSkew);

// TableFormatDlg (0x85BF): runs the sheet over the table at the insertion point, the optional
// integer parameter a start request. A second request while the sheet runs does nothing. Answers
// 0 (also outside a table, where nothing is shown).
int TableFormatDlg(CQMToken* pToken);

// What every page keeps: its change mask (0x0001 filled, the other bits its groups), and the
// batch each Apply sends.
class CTableFormatPage : public CPropertyPage {
public:
    explicit CTableFormatPage(UINT nTemplate) : CPropertyPage(nTemplate) {}
    BOOL OnSetActive() override;
    BOOL OnApply() override;
    [[nodiscard]] WORD Mask() const { return m_wMask; }

protected:
    // Fills the controls from the table; the mask becomes 1.
    virtual void Fill() = 0;
    // Sends the tokens of the changed groups, in the page's order.
    virtual void SendChanges() = 0;
    // Whether the page's fields hold valid values (a refused field is clamped and focused).
    virtual bool Validate() { return true; }
    // Whether the batch also refreshes the property bar's table controls and the status box.
    virtual bool RefreshesBar() const { return true; }
    // Marks a group changed and tells the sheet.
    void Mark(WORD wBit);
    void Unmark(WORD wBit) { m_wMask = WORD(m_wMask & ~wBit); }
    void FillNow();
    void PlaceSheet();
    WORD m_wMask = 0;
    bool m_fFilling = false;
};

class CTableFormatCellPP : public CTableFormatPage {
public:
    CTableFormatCellPP() : CTableFormatPage(kTfcTemplate) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

protected:
    void Fill() override;
    void SendChanges() override;
};

// The column page and, with fWhole, the table page: one set of handlers over the selected columns
// or all of them.
class CTableFormatColumnPP : public CTableFormatPage {
public:
    explicit CTableFormatColumnPP(bool fWhole = false) : CTableFormatPage(fWhole ? kTftTemplate : kTfkTemplate), m_fWhole(fWhole) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnKillActive() override;

protected:
    void Fill() override;
    void SendChanges() override;
    bool Validate() override;
    void ChooseMode(bool fDistance);
    bool m_fWhole;
};

class CTableFormatTablePP : public CTableFormatColumnPP {
public:
    CTableFormatTablePP() : CTableFormatColumnPP(true) {}
};

class CTableFormatRowPP : public CTableFormatPage {
public:
    CTableFormatRowPP() : CTableFormatPage(kTfrTemplate) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnKillActive() override;

protected:
    void Fill() override;
    void SendChanges() override;
    bool Validate() override;
    bool RefreshesBar() const override { return false; }
    // The header-row box was clicked: asks before a header run is split or left apart.
    void CheckHeaderRun();
};

class CTableFormatSkewPP : public CTableFormatPage {
public:
    CTableFormatSkewPP() : CTableFormatPage(kTfsTemplate) {}
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnApply() override;

protected:
    void Fill() override;
    void SendChanges() override;
};

// The joined corners of a skew: the skewed row and column meet, so one angle follows the other.
// Whether they can join: a column leaning back (negative angle) with a row leaning back over the
// first column or forward over the last.
[[nodiscard]] bool DlgSkewCanJoin(int nRowAngle, int nColumnAngle, bool fLastColumn);
// The column angle that meets a row angle: |row| - 90, held to -70 .. 70.
[[nodiscard]] int DlgSkewJoinedColumnAngle(int nRowAngle);
// The row angle that meets a column angle: 90 - |column| for the last column, |column| - 90 for
// the first, held to -70 .. 70.
[[nodiscard]] int DlgSkewJoinedRowAngle(int nColumnAngle, bool fLastColumn);

// The skew edit dialog: edits a skew record in detail (the row, its angle, text and square ends;
// the column, its angle and text; the joined corners). OK writes the record; Cancel leaves it.
class CTableFormatEditSkewNewDlg : public CQMDialog {
public:
    explicit CTableFormatEditSkewNewDlg(TBLSKEWSETTINGS* pSkew, CWnd* pParent = nullptr)
        : CQMDialog(kTesTemplate, pParent), m_pSkew(pSkew)
    {
    }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;

private:
    int RowAngle() const;
    int ColumnAngle() const;
    bool LastColumn() const;
    // 106's enabling from the angles, and the joined angle derived from the row's (fFromRow) or
    // the column's when 106 is checked.
    void Join(bool fFromRow);
    void ShowAngle(int nId, int nAngle);
    TBLSKEWSETTINGS* m_pSkew;
    bool m_fFilling = false;
};
