// dialog_test.cpp: CDialog run modally from a handler of the application's loop, with its data
// exchanged into members and checked; modeless dialogs; the DDX_/DDV_ routines one by one.
#include "platform/afx/dataexch.h"
#include "platform/afx/dialog.h"
#include "platform/afx/winapp.h"
#include "platform/win/input.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr UINT kDlgNumbers = 500;
constexpr UINT kDlgLists = 501;
constexpr UINT kRunCommand = 0x8101;

const char kTemplates[] = R"(
DIALOG 500 0 0 200 110
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Numbers"
FONT 8 "Liberation Sans"
LTEXT "&Count:" -1 7 9 40 8
EDITTEXT 101 50 7 60 12
LTEXT "&Name:" -1 7 25 40 8
EDITTEXT 102 50 23 100 12 ES_AUTOHSCROLL
AUTOCHECKBOX "&Whole words" 103 7 40 80 10
AUTORADIOBUTTON "&Red" 104 7 55 60 10 WS_GROUP | WS_TABSTOP
AUTORADIOBUTTON "&Green" 105 7 67 60 10
AUTORADIOBUTTON "&Blue" 106 7 79 60 10
DEFPUSHBUTTON "OK" IDOK 90 92 50 14 WS_GROUP
PUSHBUTTON "Cancel" IDCANCEL 145 92 50 14
END

DIALOG 501 0 0 200 100
STYLE WS_POPUP | WS_CAPTION
CAPTION "Lists"
EDITTEXT 110 7 7 60 12
EDITTEXT 111 7 22 60 12
EDITTEXT 112 7 37 60 12
LISTBOX 120 80 7 60 40
COMBOBOX 121 150 7 45 60 CBS_DROPDOWNLIST
COMBOBOX 122 150 25 45 60 CBS_DROPDOWN
END
)";

// The dialog under test: four values and their checks.
class CNumbersDlg : public CDialog {
public:
    CNumbersDlg() : CDialog(kDlgNumbers) {}
    int m_nCount = 5;
    CString m_strName = "abc";
    int m_nWhole = 1;
    int m_nColour = 2;
    int m_cInit = 0;
    bool m_bPlaceItself = false;  // moves itself to the screen's corner while it is set up

    BOOL OnInitDialog() override
    {
        ++m_cInit;
        if (m_bPlaceItself)
            ::SetWindowPos(m_hWnd, nullptr, 3, 4, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 101, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 10);
        DDX_Text(pDX, 102, m_strName);
        DDV_MaxChars(pDX, m_strName, 8);
        DDX_Check(pDX, 103, m_nWhole);
        DDX_Radio(pDX, 104, m_nColour);
    }
};

// The main window starts the dialog on a command and plays the test's script each time the
// modal loop tells it the queue is empty.
class CMainWnd : public CWnd {
public:
    std::vector<std::function<void(HWND)>> m_steps;
    size_t m_iStep = 0;
    CNumbersDlg* m_pDlg = nullptr;
    int m_nResult = 0;
    bool m_bRan = false;
    HWND m_hTyping = nullptr;      // a child that has the keyboard when the command runs
    HWND m_hFocusAfter = nullptr;  // who has it once the dialog is gone

    void OnRun()
    {
        m_bRan = true;
        if (m_hTyping != nullptr)
            ::SetFocus(m_hTyping);
        m_nResult = m_pDlg->DoModal();
        m_hFocusAfter = ::GetFocus();
    }
    LRESULT OnEnterIdle(WPARAM wParam, LPARAM lParam)
    {
        const HWND hDlg = reinterpret_cast<HWND>(lParam);
        if (wParam != MSGF_DIALOGBOX)
            return 0;
        // A script that runs out ends the dialog so that no test can hang.
        if (m_iStep >= m_steps.size()) {
            ::EndDialog(hDlg, -2);
            return 0;
        }
        m_steps[m_iStep++](hDlg);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
    ON_COMMAND(kRunCommand, OnRun)
    ON_MESSAGE(WM_ENTERIDLE, OnEnterIdle)
END_MESSAGE_MAP()

// An application that starts the command once idle, and ends once the command has returned.
class CTestApp : public CWinApp {
public:
    int m_cIdle = 0;
    BOOL OnIdle(LONG lCount) override
    {
        CWinApp::OnIdle(lCount);
        auto* pMain = static_cast<CMainWnd*>(m_pMainWnd);
        if (++m_cIdle > 50 || pMain->m_bRan) {
            pMain->DestroyWindow();
            return FALSE;
        }
        if (lCount == 0)
            pMain->PostMessage(WM_COMMAND, kRunCommand, 0);
        return FALSE;
    }
};

class CDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DlgTestUseResources(kTemplates));
        PlatMsgBoxReset();
        InputResetKeyboard();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        InputResetKeyboard();
        WresReset();
    }

    // Runs the application with the dialog started from the main window's command handler.
    void RunApp(CNumbersDlg& dlg, std::vector<std::function<void(HWND)>> steps, bool bTypingChild = false)
    {
        CTestApp app;
        CMainWnd wnd;
        ASSERT_TRUE(wnd.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                 nullptr));
        HWND hTyping = nullptr;
        if (bTypingChild) {
            hTyping = CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 200, 20, wnd.m_hWnd, nullptr,
                                      nullptr, nullptr);
            ASSERT_NE(hTyping, nullptr);
            wnd.m_hTyping = hTyping;
        }
        app.m_pMainWnd = &wnd;
        wnd.m_pDlg = &dlg;
        wnd.m_steps = std::move(steps);
        m_nAppResult = app.Run();
        m_nResult = wnd.m_nResult;
        m_bRan = wnd.m_bRan;
        m_bFocusCameBack = hTyping != nullptr && wnd.m_hFocusAfter == hTyping;
    }

    int m_nResult = 0;
    int m_nAppResult = -1;
    bool m_bRan = false;
    bool m_bFocusCameBack = false;
};

std::string ItemText(HWND hDlg, int nId)
{
    char sz[64] = "";
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

TEST_F(CDialogTest, ModalDialogExchangesItsDataAndRefusesABadValue)
{
    CNumbersDlg dlg;
    HWND hWndSeen = nullptr;
    bool bOwnerDisabled = false;
    RunApp(dlg, {
        // The controls show the members; the user types a count out of range and presses OK.
        [&](HWND hDlg) {
            hWndSeen = hDlg;
            bOwnerDisabled = !IsWindowEnabled(GetWindow(hDlg, GW_OWNER));
            EXPECT_EQ(ItemText(hDlg, 101), "5");
            EXPECT_EQ(ItemText(hDlg, 102), "abc");
            EXPECT_EQ(IsDlgButtonChecked(hDlg, 103), UINT(BST_CHECKED));
            EXPECT_EQ(IsDlgButtonChecked(hDlg, 106), UINT(BST_CHECKED));
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 101));
            InputTypeText("42");
            InputKeyPress(VK_RETURN);
        },
        // The check refused it: a message, the dialog still open, the focus back on the count
        // with its text selected. The user types a new count over it, picks Red, changes the
        // name and presses OK with the mouse.
        [&](HWND hDlg) {
            EXPECT_TRUE(IsWindowVisible(hDlg));
            EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, 101));
            DWORD dwStart = 9, dwEnd = 9;
            SendDlgItemMessageA(hDlg, 101, EM_GETSEL, reinterpret_cast<WPARAM>(&dwStart),
                                reinterpret_cast<LPARAM>(&dwEnd));
            EXPECT_EQ(dwStart, 0u);
            EXPECT_EQ(dwEnd, 2u);
            InputTypeText("7");
        },
        // Posted messages come before typed keys, so the rest waits for the next idle time.
        [&](HWND hDlg) {
            EXPECT_EQ(ItemText(hDlg, 101), "7");
            SendDlgItemMessageA(hDlg, 104, BM_CLICK, 0, 0);
            SetDlgItemTextA(hDlg, 102, "xyz");
            PostMessageA(GetDlgItem(hDlg, IDOK), BM_CLICK, 0, 0);
        },
    });
    ASSERT_TRUE(m_bRan);
    EXPECT_EQ(m_nResult, IDOK);
    EXPECT_TRUE(bOwnerDisabled);
    EXPECT_EQ(dlg.m_nCount, 7);
    EXPECT_STREQ(dlg.m_strName, "xyz");
    EXPECT_EQ(dlg.m_nColour, 0);
    EXPECT_EQ(dlg.m_nWhole, 1);
    EXPECT_EQ(dlg.m_cInit, 1);
    EXPECT_EQ(dlg.m_hWnd, nullptr) << "DoModal destroys the window";
    EXPECT_FALSE(IsWindow(hWndSeen));
    // The outer loop went on until the main window was gone.
    EXPECT_EQ(m_nAppResult, 0);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(5);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "Please enter a whole number from 1 to 10.");
    EXPECT_EQ(boxes[0].uType & MB_ICONMASK, UINT(MB_ICONEXCLAMATION));
}

// A dialog opens centred over its owner whatever its template's position, unless it placed
// itself while it was set up.
TEST_F(CDialogTest, ADialogOpensCentredOverItsOwnerUnlessItPlacedItself)
{
    for (const bool bPlaceItself : {false, true}) {
        CNumbersDlg dlg;
        dlg.m_bPlaceItself = bPlaceItself;
        RECT rcDlg{}, rcOwner{};
        RunApp(dlg, {[&](HWND hDlg) {
            GetWindowRect(hDlg, &rcDlg);
            GetWindowRect(GetWindow(hDlg, GW_OWNER), &rcOwner);
            EndDialog(hDlg, IDCANCEL);
        }});
        ASSERT_TRUE(m_bRan);
        ASSERT_GT(rcDlg.right - rcDlg.left, 0);
        if (bPlaceItself) {
            EXPECT_EQ(rcDlg.left, 3);
            EXPECT_EQ(rcDlg.top, 4);
        } else {
            EXPECT_NEAR((rcDlg.left + rcDlg.right) / 2, (rcOwner.left + rcOwner.right) / 2, 1);
            EXPECT_NEAR((rcDlg.top + rcDlg.bottom) / 2, (rcOwner.top + rcOwner.bottom) / 2, 1);
        }
    }
}

TEST_F(CDialogTest, EscapeCancelsAndLeavesTheMembers)
{
    CNumbersDlg dlg;
    RunApp(dlg, {[](HWND hDlg) {
        InputTypeText("9");
        InputKeyPress(VK_ESCAPE);
    }});
    EXPECT_EQ(m_nResult, IDCANCEL);
    EXPECT_EQ(dlg.m_nCount, 5);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
}

// The window that had the keyboard before the dialog has it again once the dialog is gone, OK
// or Cancel: what the user types next goes where it went before.
TEST_F(CDialogTest, TheKeyboardGoesBackToTheWindowThatHadIt)
{
    for (const int nKey : {VK_RETURN, VK_ESCAPE}) {
        CNumbersDlg dlg;
        RunApp(dlg, {[nKey](HWND) { InputKeyPress(nKey); }}, /*bTypingChild=*/true);
        ASSERT_TRUE(m_bRan);
        EXPECT_EQ(m_nResult, nKey == VK_RETURN ? IDOK : IDCANCEL);
        EXPECT_TRUE(m_bFocusCameBack) << nKey;
    }
}

TEST_F(CDialogTest, QuitEndsTheDialogAndThenTheApplication)
{
    CNumbersDlg dlg;
    RunApp(dlg, {[](HWND) { PostQuitMessage(3); }});
    EXPECT_EQ(m_nResult, -1);
    EXPECT_EQ(m_nAppResult, 3) << "the quit request reached the outer loop";
}

TEST_F(CDialogTest, RunsWithoutAnApplicationObjectToo)
{
    // A dialog ending itself from OnInitDialog never enters the loop.
    class CEndsAtOnce : public CNumbersDlg {
    public:
        BOOL OnInitDialog() override
        {
            CNumbersDlg::OnInitDialog();
            EndDialog(33);
            return TRUE;
        }
    } dlg;
    EXPECT_EQ(dlg.DoModal(), 33);
    EXPECT_EQ(dlg.m_hWnd, nullptr);

    CDialog missing(9999);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(CDialogTest, ModelessDialogAndItsControlHelpers)
{
    CNumbersDlg dlg;
    ASSERT_TRUE(dlg.Create(kDlgNumbers));
    EXPECT_EQ(dlg.m_cInit, 1);
    EXPECT_EQ(dlg.GetDefID(), DWORD(MAKELONG(IDOK, DC_HASDEFID)));
    dlg.SetDefID(IDCANCEL);
    EXPECT_EQ(LOWORD(dlg.GetDefID()), IDCANCEL);
    dlg.GotoDlgCtrl(dlg.GetDlgItem(103));
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(103)->m_hWnd);
    dlg.NextDlgCtrl();
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(106)->m_hWnd) << "the checked radio button is the group's tab stop";
    dlg.PrevDlgCtrl();
    EXPECT_EQ(GetFocus(), dlg.GetDlgItem(103)->m_hWnd);
    RECT rc{0, 0, 4, 8};
    dlg.MapDialogRect(&rc);
    EXPECT_GT(rc.right, 3);
    EXPECT_GT(rc.bottom, 7);
    // OK checks the data and ends the dialog, which hides a modeless one.
    dlg.SetDlgItemText(101, "11");
    dlg.ShowWindow(SW_SHOW);
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "a refused value keeps the dialog";
    EXPECT_EQ(PlatMsgBoxCount(), 1u);
    dlg.SetDlgItemText(101, "3");
    dlg.SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(dlg.m_nCount, 3);
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.DestroyWindow();
}

// The text routines one at a time, through UpdateData(TRUE) on edit fields.
class CExchangeDlg : public CDialog {
public:
    std::function<void(CDataExchange*)> m_fn;
    void DoDataExchange(CDataExchange* pDX) override { m_fn(pDX); }
};

TEST_F(CDialogTest, TextExchangeReadsNumbersAndChecksRanges)
{
    CExchangeDlg dlg;
    dlg.m_fn = [](CDataExchange*) {};
    ASSERT_TRUE(dlg.Create(kDlgLists));
    struct ROW {
        const char* name;
        const char* text;
        std::function<void(CDataExchange*)> exchange;
        bool bOk;
        const char* message;             // the box's text when refused
    };
    int n = 0;
    UINT u = 0;
    long l = 0;
    double d = 0;
    CString s;
    const std::vector<ROW> rows = {
        {"int", " -12 ", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, n); }, true, nullptr},
        {"int not a number", "1x", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, n); }, false, "Please enter a whole number."},
        {"int too large", "2147483648", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, n); }, false, "Please enter a whole number."},
        {"uint", "4000000000", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, u); }, true, nullptr},
        {"uint negative", "-1", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, u); }, false,
         "Please enter a whole number that is not negative."},
        {"long", "-70000", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, l); DDV_MinMaxLong(pDX, l, -70000, 0); }, true, nullptr},
        {"double", "2.5e1", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, d); }, true, nullptr},
        {"double empty", "", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, d); }, false, "Please enter a number."},
        {"double range", "0.5", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, d); DDV_MinMaxDouble(pDX, d, 1, 2.5); },
         false, "Please enter a number from 1 to 2.5."},
        {"uint range", "8", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, u); DDV_MinMaxUInt(pDX, u, 10, 20); }, false,
         "Please enter a whole number from 10 to 20."},
        {"max chars", "héllo", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, s); DDV_MaxChars(pDX, s, 5); }, true, nullptr},
        {"too many chars", "hello!", [&](CDataExchange* pDX) { DDX_Text(pDX, 110, s); DDV_MaxChars(pDX, s, 5); }, false,
         "Please enter no more than 5 characters."},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatMsgBoxReset();
        dlg.SetDlgItemText(110, row.text);
        dlg.GotoDlgCtrl(dlg.GetDlgItem(112));
        dlg.m_fn = row.exchange;
        EXPECT_EQ(dlg.UpdateData(TRUE), row.bOk);
        if (row.bOk) {
            EXPECT_EQ(PlatMsgBoxCount(), 0u);
            continue;
        }
        const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(1);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].strText, row.message);
        EXPECT_EQ(GetFocus(), dlg.GetDlgItem(110)->m_hWnd) << "the refused field has the focus";
    }
    EXPECT_EQ(n, -12);
    EXPECT_EQ(u, 8u) << "a value read before its range check failed stays read";
    EXPECT_EQ(l, -70000);
    EXPECT_DOUBLE_EQ(d, 0.5);
    EXPECT_STREQ(s, "hello!");

    // Filling the controls writes the members' values and never refuses one out of range.
    n = 99;
    d = 0.1;
    dlg.m_fn = [&](CDataExchange* pDX) {
        DDX_Text(pDX, 110, n);
        DDV_MinMaxInt(pDX, n, 1, 10);
        DDX_Text(pDX, 111, d);
        DDX_Text(pDX, 112, s);
        DDV_MaxChars(pDX, s, 3);
    };
    PlatMsgBoxReset();
    EXPECT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(ItemText(dlg.m_hWnd, 110), "99");
    EXPECT_EQ(ItemText(dlg.m_hWnd, 111), "0.1");
    EXPECT_EQ(ItemText(dlg.m_hWnd, 112), "hello!");
    EXPECT_EQ(dlg.SendDlgItemMessage(112, EM_GETLIMITTEXT), 3) << "DDV_MaxChars limits the field";
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    dlg.DestroyWindow();
}

TEST_F(CDialogTest, ListAndComboExchange)
{
    CExchangeDlg dlg;
    dlg.m_fn = [](CDataExchange*) {};
    ASSERT_TRUE(dlg.Create(kDlgLists));
    for (const char* psz : {"apple", "banana", "cherry"}) {
        dlg.SendDlgItemMessage(120, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
        dlg.SendDlgItemMessage(121, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
        dlg.SendDlgItemMessage(122, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(psz));
    }
    int nList = 2;
    int nCombo = 1;
    CString strList = "ban";                 // a prefix finds its item
    CString strDrop = "cherry";
    CString strEdit = "durian";              // not in the list: the edit field takes it
    dlg.m_fn = [&](CDataExchange* pDX) {
        DDX_LBIndex(pDX, 120, nList);
        DDX_CBIndex(pDX, 121, nCombo);
    };
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.SendDlgItemMessage(120, LB_GETCURSEL), 2);
    EXPECT_EQ(dlg.SendDlgItemMessage(121, CB_GETCURSEL), 1);
    dlg.SendDlgItemMessage(120, LB_SETCURSEL, 0);
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_EQ(nList, 0);

    dlg.m_fn = [&](CDataExchange* pDX) {
        DDX_LBString(pDX, 120, strList);
        DDX_CBStringExact(pDX, 121, strDrop);
        DDX_CBString(pDX, 122, strEdit);
    };
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.SendDlgItemMessage(120, LB_GETCURSEL), 1);
    EXPECT_EQ(dlg.SendDlgItemMessage(121, CB_GETCURSEL), 2);
    EXPECT_EQ(ItemText(dlg.m_hWnd, 122), "durian");
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(strList, "banana") << "the whole text of the item the prefix found";
    EXPECT_STREQ(strDrop, "cherry");
    EXPECT_STREQ(strEdit, "durian");
    dlg.SendDlgItemMessage(120, LB_SETCURSEL, static_cast<WPARAM>(-1));
    ASSERT_TRUE(dlg.UpdateData(TRUE));
    EXPECT_STREQ(strList, "") << "no selection reads as an empty text";

    // An exact search does not take a prefix.
    CString strExact = "ch";
    dlg.m_fn = [&](CDataExchange* pDX) { DDX_LBStringExact(pDX, 120, strExact); };
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    EXPECT_EQ(dlg.SendDlgItemMessage(120, LB_GETCURSEL), LB_ERR);
    dlg.DestroyWindow();
}

}  // namespace
