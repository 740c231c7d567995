// revealpage.h: the Reveal Codes page of the display settings: the pane's font with its sample,
// its colours and its switches. The page is the shell; the reveal-codes settings routines
// (codes/revealsettings.h) keep its working copy, mark its changes and send them.
#pragma once

#include "codes/revealsettings.h"
#include "platform/afx/propsheet.h"

// The page's template.
inline constexpr UINT kRvcPageTemplate = 503;

class CRevealCodesPage : public CPropertyPage {
    DECLARE_DYNAMIC(CRevealCodesPage)
public:
    CRevealCodesPage();

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A colour picked in the text or background picker goes into the working copy.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The changes go out as one PrefRevealCodes command; the current pane repaints.
    BOOL OnApply() override;
    // Cancel: the changes are forgotten.
    void OnReset() override;

    // The working copy and its change mask.
    [[nodiscard]] const RVCPAGE& Page() const { return m_page; }

protected:
    DECLARE_MESSAGE_MAP()

private:
    RVCPAGE m_page{};
    BOOL m_fInitialised = FALSE;   // commands before the controls are filled change nothing
};
