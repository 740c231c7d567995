// revealpage.cpp: the Reveal Codes page of the display settings.
#include "dialogs/25/revealpage.h"

#include "bars/controls/glb.h"
#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "core/token.h"

// Connects the page's messages to the reveal-codes settings routines, which work on the copy in
// m_page. OnInitDialog fills the controls, commands and colour picks that change the copy mark the
// page modified, and OnApply sends and saves the changes when the mask is not zero.
IMPLEMENT_DYNAMIC(CRevealCodesPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CRevealCodesPage, CPropertyPage)
END_MESSAGE_MAP()

CRevealCodesPage::CRevealCodesPage() : CPropertyPage(kRvcPageTemplate) {}

BOOL CRevealCodesPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    RvcPageInit(m_hWnd, m_page);
    m_fInitialised = TRUE;
    return TRUE;
}

BOOL CRevealCodesPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Setting the controls' text can itself raise commands; they are swallowed here, so they
    // neither change the copy nor light Apply.
    if (!m_fInitialised)
        return TRUE;
    if (RvcPageCommand(m_hWnd, m_page, int(LOWORD(wParam))) != 0) {
        SetModified(TRUE);
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

BOOL CRevealCodesPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Only the common header is read at first; the cast to GLBNOTIFY waits until the code and the
    // sender show it is a colour pick.
    const auto* pHeader = reinterpret_cast<const NMHDR*>(lParam);
    if (m_fInitialised && pHeader != nullptr && pHeader->code == UINT(kGlbNotifyPicked) &&
        (pHeader->idFrom == kRvcPageTextPicker || pHeader->idFrom == kRvcPageBackPicker)) {
        const auto* pPick = reinterpret_cast<const GLBNOTIFY*>(lParam);
        if (RvcPagePickColour(m_hWnd, m_page, int(pHeader->idFrom), COLORREF(pPick->dwColor)) != 0)
            SetModified(TRUE);
        if (pResult != nullptr)
            *pResult = 0;
        return TRUE;
    }
    return CPropertyPage::OnNotify(wParam, lParam, pResult);
}

BOOL CRevealCodesPage::OnApply()
{
    if (m_page.dwChanged != 0) {
        (void)RvcPageApply(m_page);
        RvcInvalidateCurrentPane();
        // With the mask at zero, a second Apply without further changes sends and saves nothing.
        m_page.dwChanged = 0;
        // The changed settings are written at once, as every settings page's apply does.
        CQMToken save(kCmdPrefSave);
        (void)save.Send();
    }
    SetModified(FALSE);
    return TRUE;
}

void CRevealCodesPage::OnReset()
{
    m_page.dwChanged = 0;
    SetModified(FALSE);
}
