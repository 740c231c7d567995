// tblnumfmt.h: the number-type sheet of table cells: its launcher (TableNumberTypeDlg), its page
// (one class, shown for the selected cells, their columns and the whole table, or alone for a
// floating cell) and the two options dialogs of a number type (numbers and currency; the date
// format). The pages edit the family records of tables/ui/numlist.h and send them as the
// family's number-type commands on OK or Apply.
#pragma once

#include "dialogs/21/qmdialog.h"
#include "platform/afx/propsheet.h"
#include "tables/ui/numlist.h"

class CQMToken;

// The sheet's caption, its pages' templates and the options dialogs' templates.
inline constexpr UINT kTnfCaption = 4598;
inline constexpr UINT kTnfCellTemplate = 279;
inline constexpr UINT kTnfColumnTemplate = 517;
inline constexpr UINT kTnfTableTemplate = 518;
inline constexpr UINT kTnnTemplate = 298;   // numbers and currency
inline constexpr UINT kTndTemplate = 296;   // date format

// The page's controls: the ten type radios (29 general .. 38 text only, in format-type order),
// the disabled radio of differing types, the digits, the default and options buttons, the
// preview and (cell page only) following the column's type.
enum : int {
    kTnfIdTypeFirst = 29, kTnfIdTypeLast = 38, kTnfIdMixed = 39, kTnfIdDigitsLabel = 40, kTnfIdDigits = 41,
    kTnfIdDefault = 42, kTnfIdOptions = 43, kTnfIdPreview = 44, kTnfIdUseColumn = 47,
};
// The numbers dialog's controls.
enum : int {
    kTnnIdMinus = 13, kTnnIdParentheses = 14, kTnnIdCrDr = 15, kTnnIdRound = 17, kTnnIdSymbol = 19,
    kTnnIdAlign = 20, kTnnIdCurrencyLabel = 21, kTnnIdCurrency = 22, kTnnIdThousands = 23, kTnnIdPreview = 51,
};
// The date dialog's controls.
enum : int { kTndIdFormat = 28, kTndIdPreview = 53 };
// The question of the default button.
inline constexpr UINT kIdsTnfAskDefault = 4026;

// While the sheet runs (a second request does nothing).
struct TBLNUMFMTSTATE {
    BOOL fRunning = FALSE;
};
extern TBLNUMFMTSTATE g_tblNumFmtState;

// TableNumberTypeDlg (0x85C0): runs the sheet over the table cell or floating cell at the
// insertion point. In a table the sheet has the cell, column and table pages and opens on the
// table page when every cell is selected, on the column page for whole columns, else on the cell
// page; in a floating cell it has the one page. Answers 0, also when nothing is shown (outside
// tables and floating cells, or while the sheet runs).
int TableNumberTypeDlg(CQMToken* pToken);

// The page: its family (kTblNumFamily*: the cells, columns, table or the floating cell) picks
// the template, the cells it reads and the commands it sends. The number type being edited is
// the family's record g_tblNumEdits[family].
class CTableNumFmtBase : public CPropertyPage {
public:
    explicit CTableNumFmtBase(int nFamily);
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL OnApply() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    [[nodiscard]] int Family() const { return m_nFamily; }

private:
    void Fill();
    // The type radio checked (kTnfIdMixed for differing types), the digits shown, the controls
    // enabled for the type, the preview.
    void Show(bool fMixed);
    void ShowPreview();
    void ChooseType(int nType);
    void ToggleUseColumn();
    void AskDefault();
    void RunOptions();
    void Changed();
    [[nodiscard]] TBLNUMEDIT& Edit() const;
    [[nodiscard]] bool CellPage() const { return m_nFamily == kTblNumFamilyCell; }

    int m_nFamily;
    bool m_fFilled = false;
    bool m_fFilling = false;
    bool m_fUseColumnChanged = false;
    bool m_fFormatChanged = false;
    TBLNUMEDIT m_own{};      // the first cell's own number type (its column's when it has none)
    TBLNUMEDIT m_column{};   // the first cell's column's
};

// What the two options dialogs share: the number type *pEdit they change at once, control by
// control, which Cancel puts back as the dialog started with it; OK keeps it.
class CTableNumFmtOptions : public CQMDialog {
public:
    CTableNumFmtOptions(UINT nTemplate, TBLNUMEDIT* pEdit, CWnd* pParent)
        : CQMDialog(nTemplate, pParent), m_pEdit(pEdit), m_saved(*pEdit)
    {
    }
    void OnCancel() override;

protected:
    // The preview of the type in control nId.
    void ShowPreview(int nId);
    TBLNUMEDIT* m_pEdit;
    TBLNUMEDIT m_saved;
};

// The numbers dialog: negative numbers, rounding, thousands separators and the currency.
class CTableNumFmtNum : public CTableNumFmtOptions {
public:
    explicit CTableNumFmtNum(TBLNUMEDIT* pEdit, CWnd* pParent = nullptr)
        : CTableNumFmtOptions(kTnnTemplate, pEdit, pParent)
    {
    }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void EnableCurrency();
};

// The date dialog: the date format of the date number type (its low byte), each format shown as
// today's date in it.
class CTableNumFmtDate : public CTableNumFmtOptions {
public:
    explicit CTableNumFmtDate(TBLNUMEDIT* pEdit, CWnd* pParent = nullptr)
        : CTableNumFmtOptions(kTndTemplate, pEdit, pParent)
    {
    }
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

// The date formats the date dialog lists, in its order: 0 (the default), then 13 to 17, then 1
// to 12, each only when the language has that format.
[[nodiscard]] std::vector<int> DlgNumberDateFormats();
