// propsheet_test.cpp: property sheets: pages made when first shown, activation with the page
// being left able to refuse, Apply following SetModified, OK applying the visited pages and
// Cancel resetting them, and a modal sheet driven by keys.
#include "platform/afx/dataexch.h"
#include "platform/afx/propsheet.h"
#include "platform/win/input.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

// The three templates differ in style on purpose of the checks: a child, a popup with a frame, and
// one with no STYLE line. Their captions become the tab labels, and the edit ids 201 to 203 match
// those given to the pages in the fixture.
const char kPages[] = R"(
DIALOG 510 0 0 160 60
STYLE WS_CHILD | WS_CAPTION
CAPTION "Size"
FONT 8 "Liberation Sans"
LTEXT "&Width:" -1 7 9 40 8
EDITTEXT 201 50 7 60 12
END

DIALOG 511 0 0 180 80
STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME
CAPTION "Name"
FONT 8 "Liberation Sans"
EDITTEXT 202 7 7 100 12
END

DIALOG 512 0 0 100 40
CAPTION "Unseen"
FONT 8 "Liberation Sans"
EDITTEXT 203 7 7 60 12
END
)";

// A page that counts what the sheet tells it and keeps one value with its checks.
class CCountingPage : public CPropertyPage {
public:
    // nId has two uses: it is the edit control that DoDataExchange reads and writes, and the
    // number this page recognises in OnQuery.
    CCountingPage(UINT nTemplate, int nId) : CPropertyPage(nTemplate), m_nId(nId) {}
    int m_nId;
    int m_nValue = 5;
    int m_cSetActive = 0;
    int m_cKillActive = 0;
    int m_cApply = 0;
    int m_cReset = 0;
    BOOL m_bApplyAnswer = TRUE;

    // Runs in both directions, filling the edit from m_nValue and reading it back. The range check
    // must come straight after its DDX call, since a failed check puts the focus on the control
    // exchanged last. Typing 500 fails against the limit of 100.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, m_nId, m_nValue);
        DDV_MinMaxInt(pDX, m_nValue, 1, 100);
    }
    BOOL OnSetActive() override
    {
        ++m_cSetActive;
        return CPropertyPage::OnSetActive();
    }
    BOOL OnKillActive() override
    {
        // Counted before the base class checks the values, so a refused attempt to leave the page
        // is counted too.
        ++m_cKillActive;
        return CPropertyPage::OnKillActive();
    }
    BOOL OnApply() override
    {
        ++m_cApply;
        // The answer decides whether the sheet goes on: FALSE keeps it open after OK.
        return m_bApplyAnswer;
    }
    void OnReset() override { ++m_cReset; }
    // Zero means that this page does not know, and the query goes on to another one. Asked for
    // 201, only the page built with 201 answers.
    LRESULT OnQuery(WPARAM wParam, LPARAM) { return wParam == WPARAM(m_nId) ? m_nId : 0; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingPage, CPropertyPage)
    ON_MESSAGE(PSM_QUERYSIBLINGS, OnQuery)
END_MESSAGE_MAP()

class CPropSheetTest : public ::testing::Test {
protected:
    // The templates are put in place before any page is added, and the order of the AddPage calls
    // fixes the indexes 0, 1 and 2. No window is made here; each test creates the sheet itself or
    // runs it modally.
    void SetUp() override
    {
        ASSERT_TRUE(DlgTestUseResources(kPages));
        PlatMsgBoxReset();
        InputResetKeyboard();
        m_sheet.AddPage(&m_size);
        m_sheet.AddPage(&m_name);
        m_sheet.AddPage(&m_unseen);
    }
    void TearDown() override
    {
        // OK and Cancel only hide a modeless sheet, so its window may still exist here, while a
        // modal run has already cleared the handle. The windows go before the templates are reset.
        if (m_sheet.m_hWnd != nullptr)
            m_sheet.DestroyWindow();
        PlatMsgBoxReset();
        InputResetKeyboard();
        WresReset();
    }
    bool ApplyEnabled() const { return IsWindowEnabled(GetDlgItem(m_sheet.m_hWnd, ID_APPLY_NOW)) != FALSE; }

    CCountingPage m_size{510, 201};
    CCountingPage m_name{511, 202};
    CCountingPage m_unseen{512, 203};
    // Declared after the pages so that it is destroyed before them; the sheet holds pointers to
    // the page objects.
    CPropertySheet m_sheet{"Settings"};
};

TEST_F(CPropSheetTest, PagesAreMadeWhenShownAndSwitchingAsksBoth)
{
    ASSERT_TRUE(m_sheet.Create());
    EXPECT_EQ(m_sheet.GetPageCount(), 3);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_sheet.GetActivePage(), &m_size);
    EXPECT_NE(m_size.m_hWnd, nullptr);
    EXPECT_EQ(m_name.m_hWnd, nullptr) << "a page is made when first shown";
    EXPECT_EQ(m_size.m_cSetActive, 1);
    // All three tabs exist although only the first page has a window, so the labels come from the
    // templates and not from page windows.
    EXPECT_EQ(m_sheet.GetTabControl()->SendMessage(TCM_GETITEMCOUNT), 3);
    char sz[32];
    TCITEMA item{TCIF_TEXT, 0, 0, sz, sizeof sz, 0, 0};
    m_sheet.GetTabControl()->SendMessage(TCM_GETITEMA, 1, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(sz, "Name") << "a tab is labelled with its page's caption";
    // A page becomes a child of the sheet whatever its template says, inside the tab strip.
    EXPECT_EQ(GetParent(m_size.m_hWnd), m_sheet.m_hWnd);
    EXPECT_EQ(m_sheet.GetDlgItemInt(201, nullptr, TRUE), 0u) << "the edit is the page's, not the sheet's";
    EXPECT_EQ(m_size.GetDlgItemInt(201), 5u);
    RECT rcTab{}, rcPage{};
    GetWindowRect(m_sheet.GetTabControl()->m_hWnd, &rcTab);
    GetWindowRect(m_size.m_hWnd, &rcPage);
    // Both rectangles are in screen coordinates and can be compared directly. The page starts
    // below the top of the tab control, which leaves room for the tabs.
    EXPECT_GT(rcPage.top, rcTab.top);
    EXPECT_LE(rcPage.right, rcTab.right);
    EXPECT_TRUE(m_size.GetStyle() & WS_CHILD);

    EXPECT_TRUE(m_sheet.SetActivePage(1));
    EXPECT_EQ(m_size.m_cKillActive, 1);
    EXPECT_EQ(m_name.m_cSetActive, 1);
    EXPECT_FALSE(m_size.IsWindowVisible());
    EXPECT_TRUE(m_name.IsWindowVisible());
    EXPECT_EQ(m_sheet.GetActivePage(), &m_name);
    EXPECT_EQ(m_sheet.GetTabControl()->SendMessage(TCM_GETCURSEL), 1);
    EXPECT_TRUE(m_sheet.SetActivePage(&m_size));
    // Coming back activates the page again, so its count goes from 1 to 2.
    EXPECT_EQ(m_size.m_cSetActive, 2);
    EXPECT_EQ(m_sheet.SendMessage(PSM_GETCURRENTPAGEHWND), reinterpret_cast<LRESULT>(m_size.m_hWnd));
}

TEST_F(CPropSheetTest, APageThatRefusesToBeLeftKeepsTheSheetOnIt)
{
    ASSERT_TRUE(m_sheet.Create());
    // 500 is above the page's limit of 100, so the exchange fails and the switch is refused before
    // the second page is even made.
    m_size.SetDlgItemText(201, "500");
    EXPECT_FALSE(m_sheet.SetActivePage(1));
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    EXPECT_EQ(m_name.m_hWnd, nullptr);
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    EXPECT_EQ(GetFocus(), m_size.GetDlgItem(201)->m_hWnd) << "the refused field has the focus";

    // A click on the second tab is refused the same way.
    RECT rc{};
    CWnd* pTab = m_sheet.GetTabControl();
    ASSERT_TRUE(pTab->SendMessage(TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&rc)));
    // The tab's rectangle is in the tab control's client coordinates, while mouse input takes
    // screen points, so its centre is converted first.
    POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    pTab->ClientToScreen(&pt);
    InputMouseClick(pt.x, pt.y);
    DlgTestPump(m_sheet.m_hWnd);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 0);
    // The strip must show the old tab again after the refusal; otherwise the selected tab and the
    // visible page would disagree.
    EXPECT_EQ(pTab->SendMessage(TCM_GETCURSEL), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 2u);
    // With a good value the click goes through.
    m_size.SetDlgItemText(201, "50");
    InputMouseClick(pt.x, pt.y);
    DlgTestPump(m_sheet.m_hWnd);
    EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
    EXPECT_EQ(m_size.m_nValue, 50);
    EXPECT_EQ(m_name.m_cSetActive, 1);
}

TEST_F(CPropSheetTest, ApplyFollowsSetModifiedAndOkAppliesTheVisitedPages)
{
    ASSERT_TRUE(m_sheet.Create());
    // Visiting the second page gives it a window. The third is never shown, which is what keeps it
    // out of Apply below.
    m_sheet.SetActivePage(1);
    EXPECT_FALSE(ApplyEnabled());
    // Each page has its own changed mark, and the button stays enabled until the last of them is
    // cleared.
    m_name.SetModified(TRUE);
    m_size.SetModified(TRUE);
    EXPECT_TRUE(ApplyEnabled());
    m_name.SetModified(FALSE);
    EXPECT_TRUE(ApplyEnabled()) << "another page is still changed";
    m_size.SetModified(FALSE);
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_EQ(m_name.QuerySiblings(201, 0), 201) << "the answer of the page that knows";

    m_size.SetModified(TRUE);
    m_sheet.PressButton(PSBTN_APPLYNOW);
    EXPECT_EQ(m_size.m_cApply, 1);
    // Apply goes to every page that was shown, changed or not: only the size page was marked, yet
    // both counts are 1.
    EXPECT_EQ(m_name.m_cApply, 1);
    EXPECT_EQ(m_unseen.m_cApply, 0) << "a page never shown is not applied";
    EXPECT_FALSE(ApplyEnabled());
    EXPECT_TRUE(m_sheet.IsWindowVisible()) << "Apply keeps the sheet open";

    // A page that refuses to apply keeps the sheet open; then OK goes through.
    m_name.m_bApplyAnswer = FALSE;
    m_sheet.PressButton(PSBTN_OK);
    EXPECT_TRUE(m_sheet.IsWindowVisible());
    m_name.m_bApplyAnswer = TRUE;
    m_name.SetDlgItemText(202, "77");
    // Taken just before the second OK, because the earlier switch and button presses may have
    // raised the count as well.
    const int cKillBefore = m_name.m_cKillActive;
    m_sheet.PressButton(PSBTN_OK);
    EXPECT_EQ(m_name.m_cKillActive, cKillBefore + 1) << "the shown page checks its values first";
    EXPECT_EQ(m_name.m_nValue, 77);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
    EXPECT_EQ(m_size.m_cReset, 0);
}

TEST_F(CPropSheetTest, CancelResetsAndCancelToCloseChangesTheButtons)
{
    ASSERT_TRUE(m_sheet.Create());
    m_sheet.SetActivePage(1);
    m_name.CancelToClose();
    char sz[16];
    GetDlgItemTextA(m_sheet.m_hWnd, IDOK, sz, sizeof sz);
    EXPECT_STREQ(sz, "Close");
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(m_sheet.m_hWnd, IDCANCEL)));
    m_sheet.PressButton(PSBTN_CANCEL);
    EXPECT_TRUE(m_sheet.IsWindowVisible()) << "a disabled Cancel does nothing";
    // Enabled again by hand, so that the same sheet can also show what a working Cancel does.
    EnableWindow(GetDlgItem(m_sheet.m_hWnd, IDCANCEL), TRUE);
    m_sheet.PressButton(PSBTN_CANCEL);
    EXPECT_EQ(m_size.m_cReset, 1);
    EXPECT_EQ(m_name.m_cReset, 1);
    EXPECT_EQ(m_unseen.m_cReset, 0);
    EXPECT_EQ(m_size.m_cApply, 0);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
}

TEST_F(CPropSheetTest, TabRunsThroughThePageAndTheSheetsButtons)
{
    ASSERT_TRUE(m_sheet.Create());
    const HWND hEdit = m_size.GetDlgItem(201)->m_hWnd;
    EXPECT_EQ(GetFocus(), hEdit) << "the first page's first field starts with the focus";
    // Shift is held only around the one key, and the queue is pumped afterwards so that the focus
    // has settled before the next check.
    auto press = [&](UINT vk, bool bShift) {
        if (bShift)
            InputKeyDown(VK_SHIFT);
        InputKeyPress(vk);
        if (bShift)
            InputKeyUp(VK_SHIFT);
        DlgTestPump(m_sheet.m_hWnd);
    };
    press(VK_TAB, false);
    EXPECT_EQ(GetFocus(), GetDlgItem(m_sheet.m_hWnd, IDOK)) << "from the page on to the sheet's buttons";
    press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), hEdit);
    press(VK_TAB, true);
    EXPECT_EQ(GetFocus(), m_sheet.GetTabControl()->m_hWnd);
    // Enter in the page's field is the sheet's OK.
    SendMessageA(m_sheet.m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(hEdit), TRUE);
    m_size.SetDlgItemText(201, "9");
    press(VK_RETURN, false);
    EXPECT_EQ(m_size.m_cApply, 1);
    EXPECT_EQ(m_size.m_nValue, 9);
    EXPECT_FALSE(m_sheet.IsWindowVisible());
}

class CHelpSheet : public CPropertySheet {
public:
    using CPropertySheet::CPropertySheet;
    int m_cHelp = 0;
    void OnHelpButton() { ++m_cHelp; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpSheet, CPropertySheet)
    ON_COMMAND(IDHELP, OnHelpButton)
END_MESSAGE_MAP()

TEST_F(CPropSheetTest, HelpButtonWhenAskedForGoesToTheSheetsMap)
{
    // A sheet class that maps Help itself gets it.
    ASSERT_EQ(GetDlgItem(m_sheet.m_hWnd, IDHELP), nullptr);
    CHelpSheet sheet("Help");
    // The flag is set before Create, since the sheet's buttons are made there.
    sheet.m_dwFlags |= PSH_HASHELP;
    sheet.AddPage(&m_size);
    ASSERT_TRUE(sheet.Create());
    const HWND hHelp = GetDlgItem(sheet.m_hWnd, IDHELP);
    ASSERT_NE(hHelp, nullptr);
    RECT rcHelp{}, rcSheet{};
    GetWindowRect(hHelp, &rcHelp);
    GetClientRect(sheet.m_hWnd, &rcSheet);
    // Passing two points converts the whole rectangle from screen to sheet coordinates, to match
    // the client rectangle it is compared with.
    MapWindowPoints(nullptr, sheet.m_hWnd, reinterpret_cast<POINT*>(&rcHelp), 2);
    EXPECT_LE(rcHelp.right, rcSheet.right) << "the fourth button fits";
    sheet.PressButton(PSBTN_HELP);
    EXPECT_EQ(sheet.m_cHelp, 1);
    // The page belongs to the fixture and outlives this local sheet, so the windows are taken down
    // while both objects still exist.
    sheet.DestroyWindow();
}

// The owner of a modal sheet plays the test's keys each time the sheet's loop runs dry.
class COwnerWnd : public CWnd {
public:
    std::vector<std::function<void(HWND)>> m_steps;
    size_t m_iStep = 0;
    LRESULT OnEnterIdle(WPARAM, LPARAM lParam)
    {
        const HWND hSheet = reinterpret_cast<HWND>(lParam);
        // The -2 differs from IDOK, so a script that is too short fails the test's check on
        // DoModal instead of leaving the modal loop waiting forever.
        if (m_iStep >= m_steps.size()) {
            ::EndDialog(hSheet, -2);               // a script that runs out ends the sheet
            return 0;
        }
        // The index moves on before the step runs, so a step that causes another idle message
        // would not start itself again.
        m_steps[m_iStep++](hSheet);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
    ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

TEST_F(CPropSheetTest, ModalSheetRunsOnKeys)
{
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 500, 400, nullptr, nullptr));
    m_sheet.m_pParentWnd = &owner;
    owner.m_steps = {
        // The focus starts in the first page's field; the user types and goes to the next page.
        [&](HWND) {
            // The sheet opens centred over its owner.
            RECT rcOwner{};
            RECT rcSheet{};
            owner.GetWindowRect(&rcOwner);
            m_sheet.GetWindowRect(&rcSheet);
            // The left and right gaps may differ by one pixel, because an odd remainder cannot be
            // split evenly: 100 and 101 pass, 100 and 102 do not.
            EXPECT_LE(std::abs((rcSheet.left - rcOwner.left) - (rcOwner.right - rcSheet.right)), 1);
            EXPECT_LE(std::abs((rcSheet.top - rcOwner.top) - (rcOwner.bottom - rcSheet.bottom)), 1);
            EXPECT_EQ(GetFocus(), m_size.GetDlgItem(201)->m_hWnd);
            EXPECT_FALSE(owner.IsWindowEnabled());
            // The field shows 5 at the start. The final value of 12, and not 512 or 125, shows
            // that the typing replaced the text that was there.
            InputTypeText("12");
            // Ctrl is held across the Tab, which makes it a change of page instead of a move to
            // the next control.
            InputKeyDown(VK_CONTROL);
            InputKeyPress(VK_TAB);
            InputKeyUp(VK_CONTROL);
        },
        // Enter is OK.
        [&](HWND) {
            EXPECT_EQ(m_sheet.GetActiveIndex(), 1);
            InputKeyPress(VK_RETURN);
        },
    };
    // Returns only after the steps above have closed the sheet. The second page was merely shown
    // and its value never touched, yet it is applied as well.
    EXPECT_EQ(m_sheet.DoModal(), IDOK);
    EXPECT_EQ(m_size.m_nValue, 12);
    EXPECT_EQ(m_size.m_cApply, 1);
    EXPECT_EQ(m_name.m_cApply, 1);
    EXPECT_TRUE(owner.IsWindowEnabled());
    EXPECT_EQ(m_sheet.m_hWnd, nullptr);
    owner.DestroyWindow();
}

}  // namespace
