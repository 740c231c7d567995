// propsheet.cpp: CPropertySheet, a dialog of its own making around a tab strip, and
// CPropertyPage, the child dialogs it shows one at a time.
#include "platform/afx/propsheet.h"

#include "platform/afx/afxstate.h"
#include "platform/afx/internal.h"
#include "platform/afx/winapp.h"
#include "platform/win/codepage.h"
#include "platform/win/dlgwrite.h"

#include <algorithm>
#include <cstring>

// Builds a tabbed dialog in memory from the templates of its pages and runs it, modal or modeless.
// BuildTemplate must come first, as it makes the child template of each page and the sheet's own;
// once the sheet window exists, BuildPages fills the tab strip and shows the start page. The
// window of a page is made when the page is first shown. The sheet speaks to pages with PSN_
// notifications through NotifyPage, which CPropertyPage::OnNotify turns into virtual calls, and
// pages answer back with PSM_ messages to their parent. The shared state is m_nCurPage, the shown
// page, and m_changed, the pages that keep Apply enabled.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

BEGIN_MESSAGE_MAP(CPropertyPage, CDialog)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CPropertySheet, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
    ON_COMMAND(ID_APPLY_NOW, OnApplyNow)
    ON_COMMAND(IDHELP, OnHelp)
    ON_NOTIFY(TCN_SELCHANGING, AFX_IDC_TAB_CONTROL, OnTabSelChanging)
    ON_NOTIFY(TCN_SELCHANGE, AFX_IDC_TAB_CONTROL, OnTabSelChange)
    ON_MESSAGE(PSM_CHANGED, OnPageChanged)
    ON_MESSAGE(PSM_UNCHANGED, OnPageUnchanged)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuerySiblings)
    ON_MESSAGE(PSM_CANCELTOCLOSE, OnCancelToClose)
    ON_MESSAGE(PSM_PRESSBUTTON, OnPressButton)
    ON_MESSAGE(PSM_SETCURSEL, OnSetCurSel)
    ON_MESSAGE(PSM_GETCURRENTPAGEHWND, OnGetCurrentPageHwnd)
END_MESSAGE_MAP()

namespace {

// The sheet's layout in dialog units: margins, the tab row, the inset of a page inside the tab
// strip, and the buttons.
constexpr short kMargin = 7;
constexpr short kTabRow = 14;
constexpr short kPageInset = 4;
constexpr short kButtonCx = 50;
constexpr short kButtonCy = 14;
constexpr short kButtonGap = 4;
// The styles a page template loses and gains to become a child of the sheet.
constexpr DWORD kPageStylesRemoved = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME |
                                     WS_VISIBLE | WS_DISABLED | DS_MODALFRAME | DS_CENTER | DS_ABSALIGN | DS_SYSMODAL;
// DS_CONTROL lets the dialog keyboard handling treat the controls of a page as part of the sheet
// around it.
constexpr DWORD kPageStylesAdded = WS_CHILD | DS_CONTROL | DS_3DLOOK;

// The class ordinal that a dialog template stores for a button in place of a class name.
constexpr WORD kButtonAtom = 0x80;

} // namespace

// --- CPropertyPage ---------------------------------------------------------------------------------

CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CDialog(nIDTemplate)
{
    // With 0 the caption stays empty, and BuildTemplate then takes the title from the page's
    // template.
    if (nIDCaption != 0)
        m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::CPropertyPage(LPCTSTR lpszTemplateName, UINT nIDCaption) : CDialog(lpszTemplateName)
{
    if (nIDCaption != 0)
        m_strCaption.LoadString(nIDCaption);
}

CPropertyPage::~CPropertyPage() = default;

// Relies on the page window being a direct child of the sheet, as MakePageWindow creates it. Null
// when the parent is not a CPropertySheet.
CPropertySheet* CPropertyPage::GetSheet() const
{
    return DYNAMIC_DOWNCAST(CPropertySheet, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation moves no data; each later one reloads the controls from the members.
    if (m_bFirstSetActive) {
        m_bFirstSetActive = FALSE;
        return TRUE;
    }
    return UpdateData(FALSE);
}

BOOL CPropertyPage::OnKillActive()
{
    // Moves the controls into the members with their checks. FALSE here keeps the page in front,
    // because SetActivePage, ApplyAll and the tab strip all stop on the refusal.
    return UpdateData(TRUE);
}

BOOL CPropertyPage::OnApply()
{
    // An override that answers FALSE stops ApplyAll at this page, without the sheet switching to
    // it.
    OnOK();
    return TRUE;
}

void CPropertyPage::OnReset()
{
    OnCancel();
}

BOOL CPropertyPage::OnQueryCancel()
{
    return TRUE;
}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bChanged = bChanged;
    // Without a window only the flag is kept. With one, the sheet learns of the change by message
    // and finds the page from the handle in wParam.
    if (m_hWnd != nullptr)
        ::SendMessageA(::GetParent(m_hWnd), bChanged ? PSM_CHANGED : PSM_UNCHANGED, reinterpret_cast<WPARAM>(m_hWnd), 0);
}

LRESULT CPropertyPage::QuerySiblings(WPARAM wParam, LPARAM lParam)
{
    // The sheet passes the question to its pages in order, the asking page included, until one
    // answers something other than 0.
    return ::SendMessageA(::GetParent(m_hWnd), PSM_QUERYSIBLINGS, wParam, lParam);
}

void CPropertyPage::CancelToClose()
{
    ::SendMessageA(::GetParent(m_hWnd), PSM_CANCELTOCLOSE, 0, 0);
}

BOOL CPropertyPage::PreTranslateMessage(MSG*)
{
    // The sheet runs the keyboard for all its pages.
    return FALSE;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The page's own map first, then the sheet's notifications to their virtuals.
    if (CDialog::OnNotify(wParam, lParam, pResult))
        return TRUE;
    const auto* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    // Only the page itself and the sheet may send these codes. A control on the page whose own
    // notification happens to share a number is left alone.
    if (pNMHDR == nullptr || (pNMHDR->hwndFrom != m_hWnd && pNMHDR->hwndFrom != ::GetParent(m_hWnd)))
        return FALSE;
    switch (pNMHDR->code) {
    case PSN_SETACTIVE:
        *pResult = OnSetActive() ? 0 : -1;
        return TRUE;
    // The sense is inverted: the virtual answers TRUE to agree, while the notification's result is
    // nonzero to refuse. PSN_QUERYCANCEL below works the same way.
    case PSN_KILLACTIVE:
        *pResult = OnKillActive() ? FALSE : TRUE;
        return TRUE;
    case PSN_APPLY:
        *pResult = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
        return TRUE;
    case PSN_RESET:
        OnReset();
        *pResult = 0;
        return TRUE;
    case PSN_QUERYCANCEL:
        *pResult = OnQueryCancel() ? FALSE : TRUE;
        return TRUE;
    // PSN_HELP also ends here, so a page that wants it must handle it in its own message map.
    default:
        return FALSE;
    }
}

// --- CPropertySheet: pages -----------------------------------------------------------------------------

CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage)
{
    m_strCaption.LoadString(nIDCaption);
}

CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_strCaption(pszCaption), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage)
{
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    // The sheet stores the bare pointer and never deletes a page, so the page object must outlive
    // its use here.
    m_pages.push_back(pPage);
    // Before the window exists there is no strip to fill; BuildPages inserts the tabs later.
    if (m_hWnd == nullptr)
        return;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(pPage->m_strCaption));
    ::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_INSERTITEMA, m_pages.size() - 1,
                          reinterpret_cast<LPARAM>(&item));
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    RemovePage(GetPageIndex(pPage));
}

void CPropertySheet::RemovePage(int nPage)
{
    if (nPage < 0 || nPage >= GetPageCount())
        return;
    CPropertyPage* pPage = m_pages[static_cast<size_t>(nPage)];
    // The shown page gives way to a neighbour first.
    if (m_hWnd != nullptr && nPage == m_nCurPage && GetPageCount() > 1)
        SetActivePage(nPage == 0 ? 1 : nPage - 1);
    // m_changed holds bare pointers too: a removed page left in it would keep Apply enabled and
    // could dangle.
    m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), pPage), m_changed.end());
    m_pages.erase(m_pages.begin() + nPage);
    if (m_hWnd != nullptr) {
        ::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_DELETEITEM, static_cast<WPARAM>(nPage), 0);
        if (pPage->m_hWnd != nullptr)
            pPage->DestroyWindow();
        // Indices after the removed page move down by one. Removing shown page 0 first activates
        // page 1, which then becomes 0 here. An index still equal to nPage means that no neighbour
        // took over, so no page is current.
        if (m_nCurPage > nPage)
            --m_nCurPage;
        else if (m_nCurPage == nPage)
            m_nCurPage = -1;
        if (m_nCurPage >= 0)
            ::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, static_cast<WPARAM>(m_nCurPage), 0);
        UpdateApply();
    }
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    if (nPage < 0 || nPage >= GetPageCount())
        return nullptr;
    return m_pages[static_cast<size_t>(nPage)];
}

int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    const auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

CPropertyPage* CPropertySheet::GetActivePage() const
{
    // Without a window the start page stands in for the active one; GetPage answers null when that
    // index has no page.
    return GetPage(m_hWnd != nullptr ? m_nCurPage : static_cast<int>(m_nStartPage));
}

int CPropertySheet::GetActiveIndex() const
{
    return m_hWnd != nullptr ? m_nCurPage : static_cast<int>(m_nStartPage);
}

CWnd* CPropertySheet::GetTabControl() const
{
    return m_hWnd == nullptr ? nullptr : GetDlgItem(AFX_IDC_TAB_CONTROL);
}

LRESULT CPropertySheet::NotifyPage(CPropertyPage* pPage, UINT nCode)
{
    // A page that was never shown has no window and answers 0, which callers read as agreement to
    // PSN_KILLACTIVE and PSN_QUERYCANCEL and as PSNRET_NOERROR to PSN_APPLY.
    if (pPage == nullptr || pPage->m_hWnd == nullptr)
        return 0;
    // The sheet's handle as sender is what lets CPropertyPage::OnNotify accept the notification.
    // The structure may live on the stack because SendMessageA returns only after the page has
    // handled it.
    PSHNOTIFY notify{{m_hWnd, 0, nCode}, 0};
    return ::SendMessageA(pPage->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&notify));
}

RECT CPropertySheet::PageRect() const
{
    // The strip's window rectangle goes from screen to sheet client coordinates, and
    // TCM_ADJUSTRECT with FALSE then shrinks it to the area below the tabs.
    RECT rc{};
    const HWND hTab = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
    ::GetWindowRect(hTab, &rc);
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
    ::SendMessageA(hTab, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rc));
    return rc;
}

bool CPropertySheet::MakePageWindow(CPropertyPage* pPage)
{
    // Safe to call repeatedly: the window is made once and kept, so a page keeps the state of its
    // controls while others are shown.
    if (pPage->m_hWnd != nullptr)
        return true;
    // The child template comes from BuildTemplate, so that must have run with this page in the
    // list.
    if (pPage->m_childTemplate.empty())
        return false;
    if (!AfxCreateDlgIndirect(pPage, reinterpret_cast<LPCDLGTEMPLATEA>(pPage->m_childTemplate.data()), this))
        return false;
    // The page goes directly behind the tab strip in the z-order, which is also the tab order: Tab
    // moves from the strip through the page's controls and on to OK. It stays hidden, as its
    // template lost WS_VISIBLE.
    const RECT rc = PageRect();
    ::SetWindowPos(pPage->m_hWnd, ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL), rc.left, rc.top, rc.right - rc.left,
                   rc.bottom - rc.top, SWP_NOACTIVATE);
    return true;
}

BOOL CPropertySheet::SetActivePage(int nPage)
{
    // Before the window exists the index is just noted for BuildPages, and no page is asked or
    // notified.
    if (m_hWnd == nullptr) {
        m_nStartPage = static_cast<UINT>(nPage);
        return nPage >= 0 && nPage < GetPageCount();
    }
    CPropertyPage* pNew = GetPage(nPage);
    if (pNew == nullptr)
        return FALSE;
    // Selecting the shown page again succeeds without any notification, so its values are neither
    // checked nor reloaded.
    if (nPage == m_nCurPage)
        return TRUE;
    CPropertyPage* pOld = GetPage(m_nCurPage);
    // The page being left may refuse (a value that does not pass its checks).
    if (pOld != nullptr && NotifyPage(pOld, PSN_KILLACTIVE) != 0)
        return FALSE;
    if (!MakePageWindow(pNew))
        return FALSE;
    // Sent while the new page is still hidden, so its controls are filled before they appear. The
    // answer is not read, so a page cannot refuse here. GetActivePage still answers the old page
    // during this call.
    NotifyPage(pNew, PSN_SETACTIVE);
    const HWND hFocus = ::GetFocus();
    // Worked out before the old page is hidden, because hiding a window can itself move the focus.
    const bool bFocusInOld = pOld != nullptr && pOld->m_hWnd != nullptr && hFocus != nullptr &&
                             (hFocus == pOld->m_hWnd || ::IsChild(pOld->m_hWnd, hFocus));
    // Set before the strip is told: a selection change reported back to OnTabSelChange then finds
    // the index already current and does nothing.
    m_nCurPage = nPage;
    ::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_SETCURSEL, static_cast<WPARAM>(nPage), 0);
    pNew->ShowWindow(SW_SHOW);
    if (pOld != nullptr && pOld->m_hWnd != nullptr)
        pOld->ShowWindow(SW_HIDE);
    // The focus does not stay in a hidden page: it goes to the tab strip.
    if (bFocusInOld)
        ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL)), TRUE);
    return TRUE;
}

BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage)
{
    return SetActivePage(GetPageIndex(pPage));
}

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT nStyle)
{
    m_strCaption = lpszText;
    // With PSH_PROPTITLE the text "Font" becomes "Properties for Font".
    if ((nStyle & PSH_PROPTITLE) != 0)
        m_strCaption.Format("Properties for %s", lpszText);
    // Without a window the caption waits in m_strCaption until BuildTemplate writes it into the
    // template.
    if (m_hWnd != nullptr)
        SetWindowText(m_strCaption);
}

// --- CPropertySheet: the window -------------------------------------------------------------------------

bool CPropertySheet::BuildTemplate(DWORD dwStyle, std::vector<BYTE>& bytes)
{
    // Each page's template becomes a child dialog; the sheet takes the largest one's size and
    // the first one's font.
    m_cxPage = 0;
    m_cyPage = 0;
    DLGTEMPLATESUMMARY first;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* pPage = m_pages[i];
        DWORD cb = 0;
        LPCDLGTEMPLATEA lpTemplate = pPage->m_lpDialogTemplate;
        // A template given in memory comes without a length, so reading is bounded at 1 MB; a
        // loaded one is bounded by its real size.
        size_t cbLimit = 1 << 20;
        if (lpTemplate == nullptr) {
            lpTemplate = AfxLoadDialogTemplate(pPage->m_lpszTemplateName, &cb);
            cbLimit = cb;
        }
        DLGTEMPLATESUMMARY summary;
        if (lpTemplate == nullptr || !DlgReadTemplateSummary(lpTemplate, cbLimit, summary))
            return false;
        const auto* p = reinterpret_cast<const BYTE*>(lpTemplate);
        // The page gets its own copy, so the style change below leaves the source template
        // untouched.
        pPage->m_childTemplate.assign(p, p + summary.cbTemplate);
        const DWORD dwPageStyle = (summary.style & ~kPageStylesRemoved) | kPageStylesAdded;
        // The style is the first DWORD of a DLGTEMPLATE and is written low byte first. For
        // example, WS_POPUP | WS_CAPTION | DS_SETFONT (0x80C00040) becomes 0x40000444, stored as
        // 44 04 00 40.
        for (int k = 0; k < 4; ++k)
            pPage->m_childTemplate[static_cast<size_t>(k)] = static_cast<BYTE>(dwPageStyle >> (8 * k));
        // A caption that is already set wins over the template's title.
        if (pPage->m_strCaption.IsEmpty())
            pPage->m_strCaption = summary.strCaption.c_str();
        // Width and height are taken separately: pages of 200 x 100 and 150 x 120 give an area of
        // 200 x 120.
        m_cxPage = std::max(m_cxPage, summary.cx);
        m_cyPage = std::max(m_cyPage, summary.cy);
        if (i == 0)
            first = summary;
    }
    const bool bHelp = (m_dwFlags & PSH_HASHELP) != 0;
    const short cButtons = bHelp ? 4 : 3;
    // For a page area of 200 x 150 and three buttons, the strip is 208 x 172, the buttons lie at y
    // 186, and the sheet is 222 x 207.
    const short cxTab = static_cast<short>(m_cxPage + 2 * kPageInset);
    const short cyTab = static_cast<short>(m_cyPage + kTabRow + 2 * kPageInset);
    const short yButtons = static_cast<short>(kMargin + cyTab + kMargin);
    const short cxButtons = static_cast<short>(cButtons * kButtonCx + (cButtons - 1) * kButtonGap);
    // The button row can be the wider part: with pages 100 wide the strip takes 108 but three
    // buttons take 158, so the sheet is 172 wide.
    const short cxSheet = static_cast<short>(kMargin + std::max(cxTab, cxButtons) + kMargin);
    const short cySheet = static_cast<short>(yButtons + kButtonCy + kMargin);
    const bool bFont = (first.style & DS_SETFONT) != 0;

    DLGWRITER w;
    // From here the writes follow the binary layout of a dialog template, so their order and
    // widths are fixed. DS_SETFONT must be set exactly when the point size and face are written,
    // or the items after them would be misread.
    w.Put32(dwStyle | (bFont ? DS_SETFONT : 0));
    // Lets Tab and the mnemonics reach the controls inside the child pages.
    w.Put32(WS_EX_CONTROLPARENT);
    // Must equal the number of Item calls below: 4 without Help, 5 with it.
    w.Put16(static_cast<WORD>(1 + cButtons));                   // the tab strip and the buttons
    for (short n : {short(0), short(0), cxSheet, cySheet})
        w.Put16(static_cast<WORD>(n));
    w.Put16(0);                                                  // no menu
    w.Put16(0);                                                  // the dialog class
    w.PutText(static_cast<LPCTSTR>(m_strCaption));
    if (bFont) {
        w.Put16(first.nPointSize);
        w.PutText(first.strFace);
    }
    w.Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | WS_CLIPSIBLINGS, 0, kMargin, kMargin, cxTab, cyTab,
           AFX_IDC_TAB_CONTROL, 0, WC_TABCONTROLA, "");
    // OK, Cancel, Apply (and Help) line up at the right edge.
    short x = static_cast<short>(cxSheet - kMargin - cButtons * kButtonCx - (cButtons - 1) * kButtonGap);
    w.Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, x, yButtons, kButtonCx, kButtonCy, IDOK,
           kButtonAtom, "", "OK");
    // On a sheet 222 wide the three buttons start at 57, 111 and 165, and the last ends at 215,
    // one margin from the edge.
    x = static_cast<short>(x + kButtonCx + kButtonGap);
    w.Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, x, yButtons, kButtonCx, kButtonCy, IDCANCEL, kButtonAtom,
           "", "Cancel");
    x = static_cast<short>(x + kButtonCx + kButtonGap);
    // Apply starts disabled; UpdateApply enables it once a page reports a change.
    w.Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_DISABLED | BS_PUSHBUTTON, 0, x, yButtons, kButtonCx, kButtonCy,
           ID_APPLY_NOW, kButtonAtom, "", "&Apply");
    if (bHelp) {
        x = static_cast<short>(x + kButtonCx + kButtonGap);
        w.Item(WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, x, yButtons, kButtonCx, kButtonCy, IDHELP,
               kButtonAtom, "", "&Help");
    }
    bytes = std::move(w.v);
    return true;
}

void CPropertySheet::BuildPages()
{
    for (size_t i = 0; i < m_pages.size(); ++i) {
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<LPSTR>(static_cast<LPCTSTR>(m_pages[i]->m_strCaption));
        ::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    // With no current page, SetActivePage asks no old page to leave and does not take the start
    // page for one already shown.
    m_nCurPage = -1;
    m_changed.clear();
    // A start index past the last page falls back to page 0.
    const int nStart = static_cast<int>(m_nStartPage) < GetPageCount() ? static_cast<int>(m_nStartPage) : 0;
    SetActivePage(nStart);
    // The focus starts on the page's first control, else on the tab strip.
    CPropertyPage* pPage = GetActivePage();
    HWND hFocus = nullptr;
    if (pPage != nullptr && pPage->m_hWnd != nullptr) {
        hFocus = ::GetNextDlgTabItem(pPage->m_hWnd, nullptr, FALSE);
        // On a page without a tab stop the search may give back something that is not a control of
        // the page; that is dropped and the strip takes the focus.
        if (hFocus == nullptr || hFocus == pPage->m_hWnd || !::IsChild(pPage->m_hWnd, hFocus))
            hFocus = nullptr;
    }
    if (hFocus == nullptr)
        hFocus = ::GetDlgItem(m_hWnd, AFX_IDC_TAB_CONTROL);
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hFocus), TRUE);
}

int CPropertySheet::DoModal()
{
    // The sheet's template names the tab strip's class, so the class must be registered before the
    // window is created.
    DlgRegisterTabStrip();
    m_bModeless = FALSE;
    // The answer is -1 when there are no pages or a page template cannot be read.
    if (m_pages.empty() || !BuildTemplate(DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU, m_template))
        return -1;
    return AfxRunModalIndirect(this, reinterpret_cast<LPCDLGTEMPLATEA>(m_template.data()), AfxModalOwner(m_pParentWnd),
                               [](CWnd* pWnd) -> DWORD {
                                   // Like a dialog, a sheet opens centred over its owner unless
                                   // it placed itself while its pages were made.
                                   RECT rcBefore{};
                                   ::GetWindowRect(pWnd->m_hWnd, &rcBefore);
                                   // Runs once the sheet window exists, as the tabs and the page
                                   // windows need it as their parent.
                                   static_cast<CPropertySheet*>(pWnd)->BuildPages();
                                   RECT rcAfter{};
                                   if (::GetWindowRect(pWnd->m_hWnd, &rcAfter) && ::EqualRect(&rcBefore, &rcAfter))
                                       AfxCenterWindow(pWnd->m_hWnd);
                                   return MLF_SHOWONIDLE;
                               });
}

BOOL CPropertySheet::Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle)
{
    DlgRegisterTabStrip();
    m_bModeless = TRUE;
    // DWORD(-1) asks for the same frame styles that DoModal uses.
    if (dwStyle == DWORD(-1))
        dwStyle = DS_MODALFRAME | DS_3DLOOK | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    // WS_VISIBLE is taken out so that the sheet appears only after its pages are built, through
    // ShowWindow below.
    if (m_pages.empty() || !BuildTemplate(dwStyle & ~WS_VISIBLE, m_template))
        return FALSE;
    // A null parent keeps the one given to the constructor.
    if (pParentWnd != nullptr)
        m_pParentWnd = pParentWnd;
    if (!AfxCreateDlgIndirect(this, reinterpret_cast<LPCDLGTEMPLATEA>(m_template.data()), m_pParentWnd))
        return FALSE;
    if (dwExStyle != 0)
        ModifyStyleEx(0, dwExStyle);
    BuildPages();
    ShowWindow(SW_SHOW);
    return TRUE;
}

void CPropertySheet::EndDialog(int nResult)
{
    // A modal sheet ends its loop with nResult first; a modeless one has neither flag and goes
    // straight on to its window.
    if ((m_nFlags & (WF_MODALLOOP | WF_CONTINUEMODAL)) != 0)
        EndModalLoop(nResult);
    if (m_hWnd != nullptr)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CPropertySheet::PreTranslateMessage(MSG* pMsg)
{
    if (m_hWnd == nullptr)
        return FALSE;
    // Ctrl+Tab and Ctrl+Page Down go to the next page, with Shift or Page Up to the previous.
    if (pMsg->message == WM_KEYDOWN && (GetKeyState(VK_CONTROL) & 0x8000) != 0 &&
        (pMsg->wParam == VK_TAB || pMsg->wParam == VK_NEXT || pMsg->wParam == VK_PRIOR) && GetPageCount() > 1 &&
        (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
        const bool bBack = pMsg->wParam == VK_PRIOR || (pMsg->wParam == VK_TAB && (GetKeyState(VK_SHIFT) & 0x8000) != 0);
        const int n = GetPageCount();
        // Going back adds n - 1 instead of subtracting 1, as % in C++ can give a negative result.
        // With 4 pages, back from 0 gives 3 % 4 = 3, and forward from 3 gives 4 % 4 = 0.
        SetActivePage((m_nCurPage + (bBack ? n - 1 : 1)) % n);
        // The key is used up even when the shown page refuses to leave, so no control receives it
        // as well.
        return TRUE;
    }
    const bool bKey = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
    const bool bMouse = pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST;
    // Only keyboard and mouse messages go to the dialog handling; others are left to normal
    // dispatch.
    if (!bKey && !bMouse)
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, pMsg);
}

// --- CPropertySheet: buttons ------------------------------------------------------------------------------

bool CPropertySheet::ApplyAll()
{
    // The page being left checks its values first; then every page that was shown applies.
    if (NotifyPage(GetActivePage(), PSN_KILLACTIVE) != 0)
        return false;
    for (size_t i = 0; i < m_pages.size(); ++i) {
        CPropertyPage* pPage = m_pages[i];
        // A page without a window was never shown, so it has no edited controls to apply.
        if (pPage->m_hWnd == nullptr)
            continue;
        const LRESULT lResult = NotifyPage(pPage, PSN_APPLY);
        // PSNRET_INVALID brings the failing page to the front, while other failures leave the
        // shown page alone. Pages earlier in the list have already applied by then, and nothing is
        // rolled back.
        if (lResult == PSNRET_INVALID)
            SetActivePage(static_cast<int>(i));
        if (lResult != PSNRET_NOERROR)
            return false;
    }
    // Reached only when no page failed, so after a failure the change marks remain and Apply stays
    // enabled.
    for (CPropertyPage* pPage : m_pages)
        pPage->m_bChanged = FALSE;
    m_changed.clear();
    UpdateApply();
    return true;
}

void CPropertySheet::OnOK()
{
    // A refusal keeps the sheet open.
    if (!ApplyAll())
        return;
    EndDialog(IDOK);
}

void CPropertySheet::OnApplyNow()
{
    // The command can arrive without a click, for example through PressButton, so the button's
    // state is checked here.
    if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, ID_APPLY_NOW)))
        return;
    // The shown page stays shown, so it hears that it is active again.
    if (ApplyAll())
        NotifyPage(GetActivePage(), PSN_SETACTIVE);
}

void CPropertySheet::OnCancel()
{
    // CancelToClose disables this button, and from then on a cancel command is ignored.
    if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDCANCEL)))
        return;
    if (NotifyPage(GetActivePage(), PSN_QUERYCANCEL) != 0)
        return;
    // Only the shown page could object, but each page that has a window is reset.
    for (CPropertyPage* pPage : m_pages)
        NotifyPage(pPage, PSN_RESET);
    EndDialog(IDCANCEL);
}

void CPropertySheet::OnHelp()
{
    NotifyPage(GetActivePage(), PSN_HELP);
}

void CPropertySheet::PressButton(int nButton)
{
    SendMessage(PSM_PRESSBUTTON, static_cast<WPARAM>(nButton), 0);
}

LRESULT CPropertySheet::OnPressButton(WPARAM wParam, LPARAM)
{
    UINT nId = 0;
    switch (wParam) {
    case PSBTN_OK: nId = IDOK; break;
    case PSBTN_CANCEL: nId = IDCANCEL; break;
    case PSBTN_APPLYNOW: nId = ID_APPLY_NOW; break;
    case PSBTN_HELP: nId = IDHELP; break;
    default: return 0;
    }
    // Sent as if the button had been clicked, so a press from code runs the same handlers,
    // including the enabled checks for Apply and Cancel.
    SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(m_hWnd, int(nId))));
    return 0;
}

void CPropertySheet::UpdateApply()
{
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_APPLY_NOW), m_changed.empty() ? FALSE : TRUE);
}

LRESULT CPropertySheet::OnPageChanged(WPARAM wParam, LPARAM)
{
    CPropertyPage* pPage = DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam)));
    // A page is listed once however often it reports a change, so a single PSM_UNCHANGED takes it
    // out again.
    if (pPage != nullptr && std::find(m_changed.begin(), m_changed.end(), pPage) == m_changed.end())
        m_changed.push_back(pPage);
    UpdateApply();
    return 0;
}

LRESULT CPropertySheet::OnPageUnchanged(WPARAM wParam, LPARAM)
{
    CPropertyPage* pPage = DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(wParam)));
    // Apply stays enabled as long as another changed page remains in the list.
    m_changed.erase(std::remove(m_changed.begin(), m_changed.end(), pPage), m_changed.end());
    UpdateApply();
    return 0;
}

LRESULT CPropertySheet::OnQuerySiblings(WPARAM wParam, LPARAM lParam)
{
    for (CPropertyPage* pPage : m_pages) {
        if (pPage->m_hWnd == nullptr)
            continue;
        const LRESULT lResult = ::SendMessageA(pPage->m_hWnd, PSM_QUERYSIBLINGS, wParam, lParam);
        if (lResult != 0)
            return lResult;
    }
    return 0;
}

LRESULT CPropertySheet::OnCancelToClose(WPARAM, LPARAM)
{
    ::SetDlgItemTextA(m_hWnd, IDOK, "Close");
    ::EnableWindow(::GetDlgItem(m_hWnd, IDCANCEL), FALSE);
    return 0;
}

LRESULT CPropertySheet::OnSetCurSel(WPARAM wParam, LPARAM lParam)
{
    CPropertyPage* pPage = DYNAMIC_DOWNCAST(CPropertyPage, CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
    // A page handle in lParam takes precedence; the index in wParam counts only when the handle
    // leads to no page.
    return SetActivePage(pPage != nullptr ? GetPageIndex(pPage) : static_cast<int>(wParam));
}

LRESULT CPropertySheet::OnGetCurrentPageHwnd(WPARAM, LPARAM)
{
    CPropertyPage* pPage = GetActivePage();
    return reinterpret_cast<LRESULT>(pPage == nullptr ? nullptr : pPage->m_hWnd);
}

// TRUE in the result holds the strip on its present tab; FALSE lets the change go on to
// OnTabSelChange.
void CPropertySheet::OnTabSelChanging(NMHDR*, LRESULT* pResult)
{
    // The tab strip asks before it changes: the page being left may refuse.
    *pResult = NotifyPage(GetActivePage(), PSN_KILLACTIVE) != 0 ? TRUE : FALSE;
}

void CPropertySheet::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    const int nSel = static_cast<int>(::SendDlgItemMessageA(m_hWnd, AFX_IDC_TAB_CONTROL, TCM_GETCURSEL, 0, 0));
    // The old page has already agreed to go: show the new one without asking it again.
    CPropertyPage* pOld = GetActivePage();
    CPropertyPage* pNew = GetPage(nSel);
    *pResult = 0;
    if (pNew == nullptr || nSel == m_nCurPage || !MakePageWindow(pNew))
        return;
    // The strip has already moved its selection, so unlike SetActivePage this path sends it no
    // TCM_SETCURSEL.
    NotifyPage(pNew, PSN_SETACTIVE);
    m_nCurPage = nSel;
    pNew->ShowWindow(SW_SHOW);
    if (pOld != nullptr && pOld->m_hWnd != nullptr)
        pOld->ShowWindow(SW_HIDE);
}
