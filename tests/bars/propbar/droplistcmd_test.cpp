// droplistcmd_test.cpp: the drop list buttons of the property bar on the real bar component: a
// press on a list button's face drops its list as its arrow does (the table button without a
// selection opens the size picker instead), the controls' commands from a key or a macro drop the
// control of the bar that shows it, and a menu button the program has no menu for records error 0.
#include "bars/bartest.h"
#include "bars/propbar/droplists.h"
#include "bars/propbar/menubuttons.h"
#include "bars/propbar/propbar.h"
#include "buildpaths.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/ruler/tablepicker.h"
#include "frame/seams.h"
#include "tables/ui/tbllists.h"
#include "platform/com/comobj.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "core/app.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/mdi.h"
#include "platform/win/menu.h"
#include "platform/win/win32.h"
#include "palfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

BARINFO* g_pDropCmdBar = nullptr;

// The host hears the bar as the main frame does: every notification goes to the dispatcher.
LRESULT CALLBACK DropCmdHostProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg != WM_NOTIFY || g_pDropCmdBar == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    return BarDispatchNotify(reinterpret_cast<const BARNOTIFY*>(lParam), g_pDropCmdBar, 0);
}

std::vector<WORD> g_dropCmdSent;
int RecordDropCmdSent(CQMToken* pToken)
{
    g_dropCmdSent.push_back(pToken->m_wNumber);
    return 0;
}

class DropListCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        ASSERT_TRUE(SUCCEEDED(QmidBarWindowPublish()));
        BarTable() = BARTABLE{};
        g_pDropCmdBar = &BarTable().aBars[kBarPropertySlot];
        g_dropCmdSent.clear();
        g_eng.doc.wSelection = 0;
        g_frmTablePicker = FRMTABLEPICKER{};
        AppErrorClearFatal();
        PlatMenuTrackReset();
        m_hHost = BarTestHostWindow("DropListCommandHost", DropCmdHostProc, 1000, 100);
        ASSERT_NE(m_hHost, nullptr);
        // The table bar: its table list (PowerTable) and its two menu buttons.
        m_pBar = BarTestMakePropertyBar(m_hHost, "Property Bar: Tables", 72, &m_hBar);
        ASSERT_NE(m_pBar, nullptr);
        g_pDropCmdBar->hWnd = m_hBar;
        ASSERT_EQ(m_pBar->FindControl(kCmdPowerTable, &m_iTable), S_OK);
        BARCTLINFO info;
        ASSERT_EQ(m_pBar->GetControlInfo(m_iTable, &info), S_OK);
        m_rc = info.rc;
    }
    void TearDown() override
    {
        CloseAll();
        PlatMenuTrackReset();
        if (m_pBar != nullptr)
            m_pBar->Release();
        DestroyWindow(m_hHost);
        g_pDropCmdBar = nullptr;
        g_eng.doc.wSelection = 0;
        BarTable() = BARTABLE{};
        AppErrorClearFatal();
        WresReset();
    }
    // The table list's window (the bar makes it hidden with the control).
    HWND TableList() const
    {
        BARCTLINFO info;
        return m_pBar->GetControlInfo(m_iTable, &info) == S_OK ? info.hWnd : nullptr;
    }
    void Press(LONG x)
    {
        const LPARAM at = MAKELPARAM(x, (m_rc.top + m_rc.bottom) / 2);
        SendMessageA(m_hBar, WM_LBUTTONDOWN, MK_LBUTTON, at);
    }
    LONG Face() const { return m_rc.left + 3; }
    LONG Arrow() const { return m_rc.right - 3; }
    // Whatever the press opened goes away: the list, the picker and the pointer they hold.
    void CloseAll()
    {
        if (const HWND hList = m_pBar != nullptr ? TableList() : nullptr; hList != nullptr && IsWindowVisible(hList))
            SendMessageA(hList, WM_KEYDOWN, VK_ESCAPE, 0);
        if (g_frmTablePicker.hWnd != nullptr)
            DestroyWindow(g_frmTablePicker.hWnd);
        g_frmTablePicker = FRMTABLEPICKER{};
        ReleaseCapture();
    }
    static int SendCommand(WORD wCommand, int cParams = 0)
    {
        CQMToken tok(wCommand);
        if (cParams != 0) {
            (void)tok.SetParamCount(UINT(cParams));
            (void)tok.SetParamInteger(0, 1);
        }
        return tok.Send();
    }

    BarComScope m_com;
    HWND m_hHost = nullptr;
    HWND m_hBar = nullptr;
    IBarWindow* m_pBar = nullptr;
    int m_iTable = -1;
    RECT m_rc{};
};

// With a selection, the table button's face and its arrow drop the same list, filled with the
// five table entries and the first chosen, and the face sends no command of the button's own.
TEST_F(DropListCommand, AListButtonsFaceDropsItsListAsItsArrowDoes)
{
    CTokTestHandler own(kCmdPowerTable, RecordDropCmdSent);
    g_eng.doc.wSelection = 1;
    const struct {
        const char* name;
        bool fFace;
    } rows[] = {{"arrow", false}, {"face", true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Press(row.fFace ? Face() : Arrow());
        const HWND hList = TableList();
        ASSERT_NE(hList, nullptr);
        EXPECT_TRUE(IsWindowVisible(hList)) << "the list shows";
        EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 5);
        const LRESULT iSel = SendMessageA(hList, LB_GETCURSEL, 0, 0);
        ASSERT_GE(iSel, 0);
        EXPECT_EQ(LOWORD(SendMessageA(hList, LB_GETITEMDATA, WPARAM(iSel), 0)), 3600);
        EXPECT_EQ(GetCapture(), hList) << "the list holds the pointer";
        EXPECT_EQ(g_frmTablePicker.hWnd, nullptr) << "no size picker with a selection";
        CloseAll();
        EXPECT_FALSE(IsWindowVisible(hList));
    }
    EXPECT_TRUE(g_dropCmdSent.empty()) << "the face sends no command of its own";
}

// Without a selection the table button opens the size picker under the pointer, not its list,
// from its face as from its arrow.
TEST_F(DropListCommand, WithoutASelectionTheTableButtonOpensTheSizePicker)
{
    for (const bool fFace : {false, true}) {
        SCOPED_TRACE(fFace ? "face" : "arrow");
        Press(fFace ? Face() : Arrow());
        ASSERT_NE(g_frmTablePicker.hWnd, nullptr) << "the picker is made";
        EXPECT_TRUE(IsWindowVisible(g_frmTablePicker.hWnd));
        RECT rcButton{};
        ASSERT_EQ(m_pBar->GetControlRect(m_iTable, &rcButton), S_OK);
        RECT rcPicker{};
        GetWindowRect(g_frmTablePicker.hWnd, &rcPicker);
        EXPECT_EQ(rcPicker.left, rcButton.left) << "at the button";
        EXPECT_EQ(rcPicker.top, rcButton.top);
        EXPECT_FALSE(IsWindowVisible(TableList())) << "the list stays shut";
        CloseAll();
    }
}

// The controls' commands, from a key or a macro: the shown bar carrying the control drops it (a
// list shows, a combo box takes the focus with its list down, a menu button's menu is tracked);
// with no shown bar carrying it the command fails, and parameters are refused.
TEST_F(DropListCommand, TheControlsCommandsDropTheControlOfTheShownBar)
{
    g_eng.doc.wSelection = 1;
    EXPECT_EQ(SendCommand(kCmdPowerTable), 0);
    EXPECT_TRUE(IsWindowVisible(TableList())) << "the table list drops";
    CloseAll();

    // The face box takes the keys with its list dropped.
    int iFace = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdPowerFont, &iFace), S_OK);
    BARCTLINFO face;
    ASSERT_EQ(m_pBar->GetControlInfo(iFace, &face), S_OK);
    ASSERT_NE(face.hWnd, nullptr);
    EXPECT_EQ(SendCommand(kCmdPowerFont), 0);
    const HWND hFocus = GetFocus();
    EXPECT_TRUE(hFocus == face.hWnd || (hFocus != nullptr && IsChild(face.hWnd, hFocus))) << "the box has the focus";
    EXPECT_NE(SendMessageA(face.hWnd, CB_GETDROPPEDSTATE, 0, 0), 0) << "its list is down";
    SendMessageA(face.hWnd, CB_SHOWDROPDOWN, FALSE, 0);

    const size_t cTracks = PlatMenuTracks(64).size();
    PlatMenuSetChooser([](HMENU, HWND) { return UINT(0); });
    // (The selection menu's command is available only in a table: its handler is asked here.)
    CQMToken selectMenu(kCmdSelectTableMenu);
    EXPECT_EQ(BarDropListCommand(&selectMenu), 0);
    PlatMenuSetChooser(nullptr);
    const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(64);
    ASSERT_EQ(tracks.size(), cTracks + 1) << "the selection menu is tracked";
    int iMenu = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdSelectTableMenu, &iMenu), S_OK);
    BARCTLINFO menu;
    ASSERT_EQ(m_pBar->GetControlInfo(iMenu, &menu), S_OK);
    POINT ptBelow{menu.rc.left, menu.rc.bottom};
    ClientToScreen(m_hBar, &ptBelow);
    EXPECT_EQ(tracks.back().x, ptBelow.x) << "below its button";
    EXPECT_EQ(tracks.back().y, ptBelow.y);

    EXPECT_EQ(SendCommand(kCmdPowerTable, 1), kTokBadParam);
    EXPECT_EQ(SendCommand(kCmdPowerAttributes), kTokFailed) << "the table bar has no attribute list";
    ShowWindow(m_hBar, SW_HIDE);
    EXPECT_EQ(SendCommand(kCmdPowerTable), kTokFailed) << "a hidden bar drops nothing";
    EXPECT_FALSE(IsWindowVisible(TableList()));
}

// A menu button whose command is not one of the four with a menu records error 0 and shows
// nothing; one of the four records nothing.
TEST_F(DropListCommand, AMenuButtonWithoutAMenuRecordsError0)
{
    BARNOTIFY notify{};
    notify.hdr.hwndFrom = m_hBar;
    BARCTLINFO info{};
    info.wCommand = kCmdPowerAttributes;
    const size_t cTracks = PlatMenuTracks(64).size();
    BarShowMenuButton(&notify, &info, nullptr);
    EXPECT_EQ(AppErrorLastFatal(), 0);
    EXPECT_EQ(PlatMenuTracks(64).size(), cTracks) << "no menu";

    AppErrorClearFatal();
    int iMenu = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdPowerTableMenu, &iMenu), S_OK);
    ASSERT_EQ(m_pBar->GetControlInfo(iMenu, &info), S_OK);
    PlatMenuSetChooser([](HMENU, HWND) { return UINT(0); });
    BarShowMenuButton(&notify, &info, nullptr);
    PlatMenuSetChooser(nullptr);
    EXPECT_EQ(AppErrorLastFatal(), -1);
    EXPECT_EQ(PlatMenuTracks(64).size(), cTracks + 1);
}

// The document frame of the menu-state test: every item it is asked about is greyed.
std::vector<DWORD> g_dropCmdAsked;
LRESULT CALLBACK DropCmdDocFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WutlLinkHelpMessage() && wParam == kWmtLinkItemState) {
        g_dropCmdAsked.push_back(reinterpret_cast<WMTITEMSTATEREQ*>(lParam)->dwId);
        return LRESULT(DWORD(kWmtStateGrayed) << 16);
    }
    return DefMDIChildProcA(hWnd, uMsg, wParam, lParam);
}

// A menu button's menu asks the current document frame for its items' states, as the main menus
// do, and shows them: greyed items come up greyed.
TEST_F(DropListCommand, AMenuButtonsItemsShowTheStatesOfTheDocumentFrame)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "DropCmdMainFrame";
    RegisterClassA(&wc);
    wc.lpfnWndProc = DropCmdDocFrameProc;
    wc.lpszClassName = "DropCmdDocFrame";
    RegisterClassA(&wc);
    const HWND hMain = CreateWindowExA(0, "DropCmdMainFrame", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(hMain, nullptr);
    ASSERT_TRUE(MdiRegisterClientClass());
    CLIENTCREATESTRUCT ccs{nullptr, 0xFF00};
    const HWND hClient = CreateWindowExA(0, kMdiClientClass, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 400, 300, hMain,
                                         reinterpret_cast<HMENU>(1), nullptr, &ccs);
    ASSERT_NE(hClient, nullptr);
    MDICREATESTRUCTA mcs{"DropCmdDocFrame", "Doc", nullptr, 0, 0, 200, 150, 0, 0};
    const HWND hDoc = reinterpret_cast<HWND>(SendMessageA(hClient, WM_MDICREATE, 0, reinterpret_cast<LPARAM>(&mcs)));
    ASSERT_NE(hDoc, nullptr);
    ASSERT_EQ(WmtCurrentDocumentFrame(hMain), hDoc);
    const HWND hMainWas = g_hWndMain;
    g_hWndMain = hMain;
    g_dropCmdAsked.clear();

    int iMenu = -1;
    ASSERT_EQ(m_pBar->FindControl(kCmdSelectTableMenu, &iMenu), S_OK);
    BARCTLINFO info;
    ASSERT_EQ(m_pBar->GetControlInfo(iMenu, &info), S_OK);
    std::vector<UINT> states;
    PlatMenuSetChooser([&states](HMENU hMenu, HWND) {
        for (int i = 0; i < GetMenuItemCount(hMenu); ++i)
            if (GetMenuItemID(hMenu, i) != 0 && GetMenuItemID(hMenu, i) != UINT(-1))
                states.push_back(GetMenuState(hMenu, UINT(i), MF_BYPOSITION));
        return UINT(0);
    });
    BARNOTIFY notify{};
    notify.hdr.hwndFrom = m_hBar;
    BarShowMenuButton(&notify, &info, nullptr);
    PlatMenuSetChooser(nullptr);
    g_hWndMain = hMainWas;

    EXPECT_FALSE(g_dropCmdAsked.empty()) << "the document frame is asked";
    ASSERT_FALSE(states.empty());
    for (UINT uState : states)
        EXPECT_NE(uState & MF_GRAYED, 0u);
    DestroyWindow(hMain);
}

// A justification drop list is filled with left, right and centre, and the entry chosen sends
// its justification as the palette's entries do.
TEST(DropListJustify, TheEntryChosenSendsItsJustification)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    const HWND hList = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_HASSTRINGS, 0, 0, 100, 100, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    BarFillListOnce(hList, kCmdIntPubJustify);
    ASSERT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 3);
    BARCONTROL control;
    control.wCommand = kCmdIntPubJustify;
    control.hWnd = hList;
    BARNOTIFY n{};
    n.wCommand = kCmdIntPubJustify;
    n.pControl = &control;
    const BYTE bTableWas = g_eng.doc.bTableState;
    g_eng.doc.bTableState = 0;
    const struct {
        const char* name;
        int iEntry;
        LONG lValue;
    } rows[] = {{"left", 0, 0}, {"right", 1, 3}, {"centre", 2, 2}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CTokenRecorder rec({kCmdJustification, kCmdTableFormat});
        SendMessageA(hList, LB_SETCURSEL, WPARAM(row.iEntry), 0);
        EXPECT_EQ(BarListPick(&n, nullptr), 0);
        ASSERT_EQ(CTokenRecorder::Numbers(), (std::vector<WORD>{kCmdJustification, kCmdTableFormat}));
        EXPECT_EQ(CTokenRecorder::Sent()[0].values, std::vector<LONG>{row.lValue});
    }
    g_eng.doc.bTableState = bTableWas;
    DestroyWindow(hList);
    WresReset();
}

// The table speed-format list offers no style and the predefined styles, marks the style in
// force (none for a style it does not hold) and applies the entry chosen with its attributes
// reset.
TEST(DropListSpeedFormat, TheStyleInForceIsSelectedAndTheEntryChosenIsApplied)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    const HWND hList = CreateWindowExA(0, "LISTBOX", "", WS_POPUP | LBS_HASSTRINGS, 0, 0, 100, 100, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(hList, nullptr);
    BARCONTROL control;
    control.wCommand = kCmdPowerTableSpeedFormat;
    control.hWnd = hList;
    BARNOTIFY n{};
    n.wCommand = kCmdPowerTableSpeedFormat;
    n.pControl = &control;
    const TBLCURRENTSTYLE was = g_tblCurrentStyle;
    auto selectedText = [&] {
        char sz[128] = {};
        const LRESULT i = SendMessageA(hList, LB_GETCURSEL, 0, 0);
        if (i != LB_ERR)
            (void)SendMessageA(hList, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(sz));
        return std::string(sz);
    };
    auto narrow = [](const std::u16string& w) { return std::string(w.begin(), w.end()); };

    // The style in force (kept by the lists) is the entry selected.
    g_tblCurrentStyle = TBLCURRENTSTYLE{5, TblBuiltinStyleName(5), true};
    EXPECT_FALSE(BarOpenDropList(&n, nullptr)) << "the list opens";
    EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), kTblLastPredefinedStyle + 2);
    EXPECT_EQ(selectedText(), narrow(TblBuiltinStyleName(5)));
    // A named style that no longer exists is taken as none.
    g_tblCurrentStyle = TBLCURRENTSTYLE{45, u"Gone", true};
    EXPECT_FALSE(BarOpenDropList(&n, nullptr));
    EXPECT_EQ(selectedText(), narrow(TblBuiltinStyleName(127)));
    EXPECT_EQ(g_tblCurrentStyle.bNumber, 127);

    // Choosing predefined style 3 applies it with ResetAttributes 1.
    const LRESULT i3 = SendMessageA(hList, LB_FINDSTRINGEXACT, WPARAM(-1),
                                    reinterpret_cast<LPARAM>(narrow(TblBuiltinStyleName(3)).c_str()));
    ASSERT_NE(i3, LB_ERR);
    {
        CTokenRecorder rec({kCmdTableApplyStyle});
        SendMessageA(hList, LB_SETCURSEL, WPARAM(i3), 0);
        EXPECT_EQ(BarListPick(&n, nullptr), 0);
        ASSERT_EQ(CTokenRecorder::Numbers(), std::vector<WORD>{kCmdTableApplyStyle});
        EXPECT_EQ(CTokenRecorder::Sent()[0].values, (std::vector<LONG>{3, 1, 0}));
        EXPECT_EQ(g_tblCurrentStyle.bNumber, 3);
    }
    g_tblCurrentStyle = was;
    DestroyWindow(hList);
    WresReset();
}

// The attribute list of the text bar in a web view: 15 entries, text 5284 in shadow's place and
// the double underline, outline, shadow and small-caps entries gone; back in the normal view the
// lists are made again with all 18.
TEST_F(DropListCommand, InAWebViewTheAttributeListHasFifteenEntries)
{
    HWND hText = nullptr;
    IBarWindow* pText = BarTestMakePropertyBar(m_hHost, "Property Bar: Text", 70, &hText);
    ASSERT_NE(pText, nullptr);
    g_pDropCmdBar->hWnd = hText;
    int iAttrs = -1;
    ASSERT_EQ(pText->FindControl(kCmdPowerAttributes, &iAttrs), S_OK);
    BARCTLINFO info;
    ASSERT_EQ(pText->GetControlInfo(iAttrs, &info), S_OK);
    const HWND hList = info.hWnd;
    ASSERT_NE(hList, nullptr);
    DOCWNDINFO doc{};
    doc.frameWnd = m_hHost;
    FrmSetCurDocWndInfo(&doc);
    auto items = [hList] {
        std::vector<WORD> v;
        for (LRESULT i = 0; i < SendMessageA(hList, LB_GETCOUNT, 0, 0); ++i)
            v.push_back(LOWORD(SendMessageA(hList, LB_GETITEMDATA, WPARAM(i), 0)));
        return v;
    };
    auto drop = [&] {
        SendMessageA(hText, kQmidBarMsgDropControl, WPARAM(iAttrs), 0);
        const bool fShown = IsWindowVisible(hList) != FALSE;
        if (fShown)
            SendMessageA(hList, WM_KEYDOWN, VK_ESCAPE, 0);
        ReleaseCapture();
        return fShown;
    };
    const struct {
        const char* name;
        WORD wFormat;
        size_t cEntries;
        bool fWeb;
    } rows[] = {{"normal view", 0, 18, false}, {"web view", kFileFormatWebView, 15, true}, {"normal again", 0, 18, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        doc.fileFormat = row.wFormat;
        ASSERT_TRUE(drop()) << "the list shows";
        const std::vector<WORD> v = items();
        EXPECT_EQ(v.size(), row.cEntries);
        for (WORD wGone : {3632, 3635, 3636, 3637})
            EXPECT_EQ(std::count(v.begin(), v.end(), wGone), row.fWeb ? 0 : 1) << wGone;
        if (row.fWeb) {
            // Put in at entry 8, before shadow: with the four gone it follows redline, where
            // shadow stood.
            const auto itRedline = std::find(v.begin(), v.end(), WORD(3634));
            ASSERT_NE(itRedline, v.end());
            ASSERT_NE(itRedline + 1, v.end());
            EXPECT_EQ(*(itRedline + 1), 5284) << "the web page's shadow entry";
        }
        EXPECT_EQ(std::count(v.begin(), v.end(), WORD(5284)), row.fWeb ? 1 : 0);
    }
    FrmSetCurDocWndInfo(nullptr);
    pText->Release();
    DestroyWindow(hText);
}

}  // namespace
