// propsheet.h: property sheets and their pages. A sheet is a dialog window of its own making: a
// tab strip with one tab per page, OK, Cancel and Apply; each page is a child dialog made from
// its template when it is first shown. The sheet tells its pages what happens through WM_NOTIFY
// (PSN_SETACTIVE, PSN_KILLACTIVE, PSN_APPLY, PSN_RESET, PSN_QUERYCANCEL), which
// CPropertyPage turns into its virtuals; pages tell the sheet through PSM_ messages.
//
// Ownership: pages belong to the caller (usually members of the sheet's derived class or on the
// caller's stack); the sheet only points at them. A modal sheet lives on its caller's stack.
#pragma once

#include "platform/afx/colltempl.h"
#include "platform/afx/dialog.h"
#include "platform/win/dialogtabs.h"

#include <vector>

// Notifications to pages (WM_NOTIFY codes) and their answers.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)
#define PSN_KILLACTIVE (PSN_FIRST - 1)
#define PSN_APPLY (PSN_FIRST - 2)
#define PSN_RESET (PSN_FIRST - 3)
#define PSN_HELP (PSN_FIRST - 5)
#define PSN_QUERYCANCEL (PSN_FIRST - 9)
#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1
#define PSNRET_INVALID_NOCHANGEPAGE 2

// Messages to the sheet.
#define PSM_SETCURSEL (WM_USER + 101)
#define PSM_REMOVEPAGE (WM_USER + 102)
#define PSM_ADDPAGE (WM_USER + 103)
#define PSM_CHANGED (WM_USER + 104)
#define PSM_CANCELTOCLOSE (WM_USER + 107)
#define PSM_QUERYSIBLINGS (WM_USER + 108)
#define PSM_UNCHANGED (WM_USER + 109)
#define PSM_APPLY (WM_USER + 110)
#define PSM_SETTITLEA (WM_USER + 111)
#define PSM_PRESSBUTTON (WM_USER + 113)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

// PSM_PRESSBUTTON's buttons.
#define PSBTN_OK 3
#define PSBTN_APPLYNOW 4
#define PSBTN_CANCEL 5
#define PSBTN_HELP 6

#define PSH_PROPTITLE 0x00000001
#define PSH_HASHELP 0x00000200      // the sheet shows a Help button (IDHELP)

// The sheet's own controls.
inline constexpr UINT ID_APPLY_NOW = 0x3021;
inline constexpr UINT AFX_IDC_TAB_CONTROL = 0x3020;

// A notification to a page: the header and a value (unused here).
struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    explicit CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // The first activation keeps what OnInitDialog showed; later ones show the members again.
    virtual BOOL OnSetActive();
    // Reads the members back with their checks; FALSE keeps the page.
    virtual BOOL OnKillActive();
    // OK or Apply: OnOK, and TRUE. FALSE keeps the sheet open on this page.
    virtual BOOL OnApply();
    // Cancel: OnCancel.
    virtual void OnReset();
    // Whether Cancel may close the sheet.
    virtual BOOL OnQueryCancel();
    void OnOK() override {}
    void OnCancel() override {}

    // Enables (or, when no page is changed any more, disables) the sheet's Apply button.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bChanged; }
    // Asks every other page of the sheet; the first nonzero answer, or 0.
    LRESULT QuerySiblings(WPARAM wParam, LPARAM lParam);
    // After a change that cannot be undone: OK becomes Close and Cancel is disabled.
    void CancelToClose();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    CString m_strCaption;                    // the tab's label (the template's caption by default)
    BOOL m_bFirstSetActive = TRUE;
    BOOL m_bChanged = FALSE;
    std::vector<BYTE> m_childTemplate;       // the template made into a child dialog

protected:
    CPropertySheet* GetSheet() const;
    DECLARE_MESSAGE_MAP()
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet() = default;
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    // Shows another page: the current page may refuse to be left (OnKillActive FALSE).
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCTSTR lpszText, UINT nStyle = 0);
    CWnd* GetTabControl() const;

    // Runs the sheet modally: IDOK, IDCANCEL (or EndDialog's code), -1 when it cannot be made.
    virtual int DoModal();
    // A modeless sheet.
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = DWORD(-1), DWORD dwExStyle = 0);
    // As if the user pressed PSBTN_OK, PSBTN_CANCEL or PSBTN_APPLYNOW.
    void PressButton(int nButton);
    void EndDialog(int nResult);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CString m_strCaption;
    CWnd* m_pParentWnd = nullptr;
    UINT m_nStartPage = 0;
    BOOL m_bModeless = FALSE;
    DWORD m_dwFlags = 0;                       // PSH_HASHELP adds a Help button

protected:
    void OnOK();
    void OnCancel();
    void OnApplyNow();
    // Help, unless a derived sheet maps IDHELP itself: the shown page hears PSN_HELP.
    void OnHelp();
    void OnTabSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageUnchanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnQuerySiblings(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelToClose(WPARAM wParam, LPARAM lParam);
    LRESULT OnPressButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetCurSel(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetCurrentPageHwnd(WPARAM wParam, LPARAM lParam);

    // The sheet's own template, sized for the largest page.
    bool BuildTemplate(DWORD dwStyle, std::vector<BYTE>& bytes);
    // After the window exists: the tabs, and the start page shown.
    void BuildPages();
    // Makes a page's window the first time it is shown; false when it cannot be made.
    bool MakePageWindow(CPropertyPage* pPage);
    // A notification to a page, answering its result.
    LRESULT NotifyPage(CPropertyPage* pPage, UINT nCode);
    // Applies every page that has a window; false when one refused (it is shown).
    bool ApplyAll();
    void UpdateApply();
    RECT PageRect() const;

    std::vector<CPropertyPage*> m_pages;
    std::vector<CPropertyPage*> m_changed;     // pages that called SetModified(TRUE)
    int m_nCurPage = -1;
    std::vector<BYTE> m_template;
    short m_cxPage = 0;                        // the largest page, in dialog units
    short m_cyPage = 0;

    friend class CPropertyPage;
    DECLARE_MESSAGE_MAP()
};
