// The main frame's system messages through its real window procedure (the clipboard-viewer chain,
// help on menu items, the pointer over the caption, settings, the end of the session, data from
// other programs), the window commands, and the frame services of the main window.
#include "bars/menus.h"
#include "cmdnumbers.h"
#include "core/availability.h"
#include "core/dispatch.h"
#include "core/shutdown.h"
#include "core/token.h"
#include "core/settings.h"
#include "core/wndhelpers.h"
#include "files/sendto.h"
#include "files/tempcopies.h"
#include "core/hidebars.h"
#include "core/wndhelpers.h"
#include "docwnd/mouse.h"
#include "objects/shellseams.h"
#include "platform/win/msgbox.h"
#include "frame/docframestage.h"
#include "frame/docwndrecord.h"
#include "frame/docwndinfo.h"
#include "frame/featbar/bararea.h"
#include "frame/mainframe.h"
#include "frame/mainservices.h"
#include "frame/mdiclient.h"
#include "frame/prefdisplay.h"
#include "objects/sysmsgseams.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/wres/wres.h"
#include "platform/userdirs.h"
#include "platform/filetest.h"
#include "buildpaths.h"
#include "platform/maker/wmt/wmtmenu.h"
#include "platform/win/clipboard.h"
#include "platform/win/cursor.h"
#include "platform/win/helpinfo.h"
#include "platform/win/mdi.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/maker/vgx/vgx.h"
#include "platform/win/win32.h"
#include "platform/win/wingdi.h"
#include "support/curdocwnd.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the test windows received: message, wParam, lParam.
struct SYSLOGMSG {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    LPARAM lParam;
};
std::vector<SYSLOGMSG> g_sysLog;

LRESULT CALLBACK SysLogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_CHANGECBCHAIN || uMsg == WM_DRAWCLIPBOARD || uMsg == WM_COPYDATA || uMsg == WM_SETREDRAW ||
        uMsg == WM_MOUSEWHEEL)
        g_sysLog.push_back({hWnd, uMsg, wParam, lParam});
    if (uMsg == WM_MOUSEWHEEL)
        return 0;   // taken here: the default handling would hand it on to the parent
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// The frame's own procedure, kept while a test listens to the messages the frame itself gets.
WNDPROC g_pfnSysFrameProc = nullptr;
LRESULT CALLBACK SysFrameSpyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_SETREDRAW)
        g_sysLog.push_back({hWnd, uMsg, wParam, lParam});
    return CallWindowProcA(g_pfnSysFrameProc, hWnd, uMsg, wParam, lParam);
}

// The layout designer's command as the dispatcher received it.
struct SYSDESIGNERCALL {
    UINT cParams;
    LONG lFirst;
    std::string strText;
};
std::vector<SYSDESIGNERCALL> g_sysDesigner;

int SysRecordDesigner(CQMToken* pToken)
{
    SYSDESIGNERCALL call{pToken->m_cParams, pToken->m_cParams > 0 ? pToken->ParamValue(0) : -1, ""};
    if (pToken->m_cParams > 1 && pToken->ParamPointer(1) != nullptr)
        call.strText = static_cast<const char*>(pToken->ParamPointer(1));
    g_sysDesigner.push_back(call);
    return 0;
}

class MainSysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = SysLogProc;
        wc.lpszClassName = "SysLogWindow";
        RegisterClassA(&wc);
        wc.lpszClassName = kFrmLayoutDesignerClass;
        RegisterClassA(&wc);
        m_pFrame = new CMainFrame();
        ASSERT_TRUE(m_pFrame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 400, 300}));
        m_hFrame = m_pFrame->m_hWnd;
        g_sysLog.clear();
        g_sysDesigner.clear();
        EngSeamCallsClear();
        WhlpTestClear();
    }
    void TearDown() override
    {
        for (HWND h : m_windows)
            if (IsWindow(h))
                DestroyWindow(h);
        if (IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
        UnregisterClassA("SysLogWindow", nullptr);
        UnregisterClassA(kFrmLayoutDesignerClass, nullptr);
        g_objSysMsgSeams = {};
        g_objShellSeams.dwMacServerFlags = 0;
        PlatMsgBoxReset();
        g_bAppClosing = FALSE;
        g_fAppSessionEnding = FALSE;
        EngSeamCallsClear();
        WhlpTestClear();
    }
    HWND Window(const char* pszClass = "SysLogWindow", HWND hParent = nullptr)
    {
        const HWND h = CreateWindowExA(0, pszClass, "", hParent != nullptr ? WS_CHILD : WS_POPUP, 0, 0, 50, 50,
                                       hParent, nullptr, nullptr, nullptr);
        m_windows.push_back(h);
        return h;
    }
    std::vector<UINT> LoggedFor(HWND h) const
    {
        std::vector<UINT> v;
        for (const SYSLOGMSG& m : g_sysLog)
            if (m.hWnd == h)
                v.push_back(m.uMsg);
        return v;
    }

    CMainFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    std::vector<HWND> m_windows;
};

TEST_F(MainSysTest, TheClipboardChainPassesItsMessagesOnAndMendsItself)
{
    const HWND hNext = Window();
    const HWND hAfter = Window();
    const HWND hOther = Window();
    m_pFrame->m_hWndNextViewer = hNext;

    // Another viewer leaves: the message goes down the chain.
    SendMessageA(m_hFrame, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(hOther), reinterpret_cast<LPARAM>(hAfter));
    EXPECT_EQ(LoggedFor(hNext), (std::vector<UINT>{WM_CHANGECBCHAIN}));
    EXPECT_EQ(m_pFrame->m_hWndNextViewer, hNext);
    // The next viewer leaves: its successor takes its place and nobody is told.
    g_sysLog.clear();
    SendMessageA(m_hFrame, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(hNext), reinterpret_cast<LPARAM>(hAfter));
    EXPECT_TRUE(g_sysLog.empty());
    EXPECT_EQ(m_pFrame->m_hWndNextViewer, hAfter);

    // A change of the contents goes on; the clipboard layer hears only of the frame's own data.
    SendMessageA(m_hFrame, WM_DRAWCLIPBOARD, 0, 0);
    EXPECT_EQ(LoggedFor(hAfter), (std::vector<UINT>{WM_DRAWCLIPBOARD}));
    EXPECT_EQ(EngSeamLastValue("ObjClipboardOwnership"), -1);
    ASSERT_TRUE(OpenClipboard(m_hFrame));
    ASSERT_TRUE(EmptyClipboard());
    CloseClipboard();
    ASSERT_EQ(GetClipboardOwner(), m_hFrame);
    EngSeamCallsClear();
    SendMessageA(m_hFrame, WM_DRAWCLIPBOARD, 0, 0);
    EXPECT_EQ(EngSeamLastValue("ObjClipboardOwnership"), 1);
    SendMessageA(m_hFrame, WM_DESTROYCLIPBOARD, 0, 0);
    EXPECT_EQ(EngSeamLastValue("ObjClipboardOwnership"), 0);
    // The last viewer passes nothing on.
    m_pFrame->m_hWndNextViewer = nullptr;
    g_sysLog.clear();
    SendMessageA(m_hFrame, WM_DRAWCLIPBOARD, 0, 0);
    EXPECT_TRUE(g_sysLog.empty());
}

TEST_F(MainSysTest, HelpOnTheRunTimeListsMenuItemsShowsNothing)
{
    struct ROW {
        int nId;
        int nContext;
        bool fHelp;
    };
    const ROW rows[] = {
        {31360, HELPINFO_MENUITEM, false}, {31375, HELPINFO_MENUITEM, false}, {29456, HELPINFO_MENUITEM, false},
        {29473, HELPINFO_MENUITEM, false}, {29440, HELPINFO_MENUITEM, false}, {29448, HELPINFO_MENUITEM, false},
        {65280, HELPINFO_MENUITEM, false}, {65288, HELPINFO_MENUITEM, false}, {31376, HELPINFO_MENUITEM, true},
        {29474, HELPINFO_MENUITEM, true},  {29449, HELPINFO_MENUITEM, true},  {65289, HELPINFO_MENUITEM, true},
        {kCmdFileSave, HELPINFO_MENUITEM, true}, {31360, HELPINFO_WINDOW, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.nId << " context " << row.nContext);
        WhlpTestClear();
        HELPINFO info{};
        info.cbSize = sizeof info;
        info.iContextType = row.nContext;
        info.iCtrlId = row.nId;
        EXPECT_EQ(SendMessageA(m_hFrame, WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), 0);
        ASSERT_EQ(WhlpTestCalls().size(), row.fHelp ? 1u : 0u);
        if (row.fHelp) {
            EXPECT_EQ(WhlpTestCalls()[0].dwData, DWORD(row.nId));
        }
    }
}

// The menu library hears the main frame's menu loop and highlights: the command item under the
// pointer is kept (for its prompt and its help), a pop-up or separator keeps nothing, and the
// closed menu clears it.
TEST_F(MainSysTest, TheMenuLibraryKeepsTheItemHighlightedInTheMainFramesMenus)
{
    const HMENU hPopup = CreatePopupMenu();
    ASSERT_NE(hPopup, nullptr);
    SendMessageA(m_hFrame, WM_ENTERMENULOOP, FALSE, 0);
    EXPECT_TRUE(WmtMenuInLoop());
    struct ROW {
        UINT uItem;
        UINT uFlags;
        UINT uKept;
    };
    const ROW rows[] = {
        {kCmdFileSave, MF_HILITE, kCmdFileSave},
        {3, MF_HILITE | MF_POPUP, 0},
        {kCmdFileOpenDlg, MF_HILITE | MF_MOUSESELECT, kCmdFileOpenDlg},
        {0, MF_SEPARATOR, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.uItem);
        SendMessageA(m_hFrame, WM_MENUSELECT, MAKEWPARAM(row.uItem, row.uFlags), reinterpret_cast<LPARAM>(hPopup));
        EXPECT_EQ(WmtMenuHighlightedItem(), row.uKept);
    }
    SendMessageA(m_hFrame, WM_MENUSELECT, MAKEWPARAM(kCmdFileSave, MF_HILITE), reinterpret_cast<LPARAM>(hPopup));
    SendMessageA(m_hFrame, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_EQ(WmtMenuHighlightedItem(), 0u);
    SendMessageA(m_hFrame, WM_EXITMENULOOP, FALSE, 0);
    EXPECT_FALSE(WmtMenuInLoop());
    DestroyMenu(hPopup);
}

// The File menu's Send To pop-up gets the entries of the user's Send To folder when it first
// opens (the entry and its separator), once; other pop-ups build nothing.
TEST_F(MainSysTest, TheSendToPopupIsFilledFromTheSendToFolderWhenItFirstOpens)
{
    const std::string strSendTo = PlatUserConfigDir() + "/SendTo";
    std::error_code ec;
    std::filesystem::remove_all(strSendTo, ec);
    std::filesystem::create_directories(strSendTo);
    TestWriteFile(strSendTo + "/viewer.desktop", "[Desktop Entry]\nName=Viewer\nExec=/bin/true %f\n");
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    const HQMIDMENU hMenu = QmidMenuLoad(0, 29954, 0, nullptr, 0);
    ASSERT_NE(hMenu, nullptr);
    // The program's menu, as the bars make a loaded menu the current one.
    g_hQmidAppMenu = hMenu;
    const HQMIDMENU hBarsBefore = g_barMenu.hMenu;
    g_barMenu.hMenu = hMenu;
    const HMENU hSendTo = QmidMenuGetWindowsHMENU(hMenu, kQmidGroupSendTo, 0);
    const HMENU hFile = QmidMenuGetWindowsHMENU(hMenu, 0xA601, 0);
    ASSERT_NE(hSendTo, nullptr);
    ASSERT_NE(hFile, nullptr);
    auto opened = [&](HMENU hPopup, BOOL fSystem) {
        SendMessageA(m_hFrame, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), MAKELPARAM(0, fSystem));
        return QmidMenuGetCount(hMenu, kQmidGroupSendTo, 0, 0);
    };
    EXPECT_EQ(opened(hFile, FALSE), 0) << "another pop-up builds nothing";
    EXPECT_EQ(opened(hSendTo, FALSE), 2) << "the entry and the separator below it";
    EXPECT_EQ(QmidMenuItemGetID(hMenu, kQmidGroupSendTo, kQmidItemByPosition, 0), 0x7A80);
    EXPECT_EQ(opened(hSendTo, FALSE), 2) << "built once";
    BarFreeSendToEntries(hMenu);
    g_barMenu.hMenu = hBarsBefore;
    g_hQmidAppMenu = nullptr;
    QmidMenuDestroy(hMenu, 0, 0);
    WresReset();
    std::filesystem::remove_all(strSendTo, ec);
}

TEST_F(MainSysTest, ThePointerOverTheCaptionOrItsButtonsAnswersOne)
{
    ShowWindow(m_hFrame, SW_SHOWNORMAL);
    RECT rcWnd{};
    GetWindowRect(m_hFrame, &rcWnd);
    POINT ptClient{20, 20};
    ClientToScreen(m_hFrame, &ptClient);
    struct ROW {
        const char* name;
        POINT pt;
    };
    const ROW rows[] = {
        {"caption", {rcWnd.left + 120, rcWnd.top + GetSystemMetrics(SM_CYFRAME) + 3}},
        {"client", ptClient},
        {"outside", {rcWnd.right + 50, rcWnd.bottom + 50}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(SetCursorPos(row.pt.x, row.pt.y));
        const LRESULT lHit = SendMessageA(m_hFrame, WM_NCHITTEST, 0, MAKELPARAM(row.pt.x, row.pt.y));
        const bool fCaptionPart = lHit == HTCAPTION || lHit == HTSYSMENU || lHit == HTMENU || lHit == HTMINBUTTON ||
                                  lHit == HTMAXBUTTON || lHit == HTCLOSE;
        EXPECT_EQ(SendMessageA(m_hFrame, CMainFrame::kMsgPointerOnCaption, 0, 0), fCaptionPart ? 1 : 0);
        if (std::strcmp(row.name, "caption") == 0) {
            EXPECT_TRUE(fCaptionPart) << "hit " << lHit;
        }
        if (std::strcmp(row.name, "client") == 0) {
            EXPECT_FALSE(fCaptionPart);
        }
    }
}

TEST_F(MainSysTest, ASettingChangeRedrawsTheDocumentOnlyForItsBits)
{
    const HWND hDoc = Window("SysLogWindow", m_hFrame);
    const HWND hPane = Window("SysLogWindow", hDoc);
    ShowWindow(m_hFrame, SW_SHOWNORMAL);
    ShowWindow(hDoc, SW_SHOW);
    ShowWindow(hPane, SW_SHOW);
    TestCurrentDocWnd current(hDoc);
    struct ROW {
        WPARAM wParam;
        bool fRedraw;
    };
    const ROW rows[] = {{0, false}, {0x04, false}, {0x10, false}, {0x94, false},
                        {0x01, true}, {0x02, true},  {0x08, true},  {0x20, true}, {0x40, true}, {0x6B, true}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(::testing::Message() << "wParam 0x" << std::hex << row.wParam);
        ValidateRect(hDoc, nullptr);
        ValidateRect(hPane, nullptr);
        EXPECT_EQ(SendMessageA(m_hFrame, WM_SETTINGCHANGE, row.wParam, 0), 0);
        RECT rc{};
        EXPECT_EQ(GetUpdateRect(hDoc, &rc, FALSE) != FALSE, row.fRedraw);
        EXPECT_EQ(GetUpdateRect(hPane, &rc, FALSE) != FALSE, row.fRedraw) << "the window's pane with it";
    }
}

// The old drivers' wheel message reaches the window that holds the focus inside the current
// document window (its pane while the user types), with the delta in the high word and the
// Ctrl key in the low word; with the focus elsewhere, or no current window, nothing is sent.
TEST_F(MainSysTest, TheOldWheelMessageGoesToTheFocusInsideTheCurrentDocumentWindow)
{
    static const UINT uRoll = RegisterWindowMessageA("MSWHEEL_ROLLMSG");
    const HWND hDoc = Window("SysLogWindow", m_hFrame);
    const HWND hPane = Window("SysLogWindow", hDoc);
    const HWND hOther = Window("SysLogWindow", m_hFrame);
    ShowWindow(m_hFrame, SW_SHOWNORMAL);
    for (HWND h : {hDoc, hPane, hOther})
        ShowWindow(h, SW_SHOW);
    TestCurrentDocWnd current;
    struct ROW {
        const char* name;
        HWND hCurrent;
        HWND hFocus;
        HWND hExpected;   // the window that gets WM_MOUSEWHEEL, or null
    };
    const ROW rows[] = {
        {"the focus in the window's pane", hDoc, hPane, hPane},
        {"the focus on the frame itself", hDoc, hDoc, hDoc},
        {"the focus in another window", hDoc, hOther, nullptr},
        {"no current document window", nullptr, hPane, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        current.Set(row.hCurrent);
        SetFocus(row.hFocus);
        ASSERT_EQ(GetFocus(), row.hFocus);
        g_sysLog.clear();
        (void)SendMessageA(m_hFrame, uRoll, WPARAM(WORD(-120)), MAKELPARAM(10, 20));
        std::vector<SYSLOGMSG> wheels;
        for (const SYSLOGMSG& m : g_sysLog)
            if (m.uMsg == WM_MOUSEWHEEL)
                wheels.push_back(m);
        if (row.hExpected == nullptr) {
            EXPECT_TRUE(wheels.empty());
            continue;
        }
        ASSERT_EQ(wheels.size(), 1U);
        EXPECT_EQ(wheels[0].hWnd, row.hExpected);
        EXPECT_EQ(static_cast<SHORT>(HIWORD(wheels[0].wParam)), -120);
        EXPECT_EQ(LOWORD(wheels[0].wParam), 0) << "Ctrl is up";
        EXPECT_EQ(wheels[0].lParam, MAKELPARAM(10, 20));
    }
}

// A change of the system colours chooses the contrast colour anew: the button face, while it
// differs from the window colour.
TEST_F(MainSysTest, AColourChangeChoosesTheContrastColourAgain)
{
    const COLORREF crFace = GetSysColor(COLOR_BTNFACE);
    const INT aElements[] = {COLOR_BTNFACE};
    const COLORREF aNew[] = {RGB(10, 20, 30)};
    ASSERT_TRUE(SetSysColors(1, aElements, aNew));
    g_frmContrastColour = 0;
    EXPECT_EQ(SendMessageA(m_hFrame, WM_SYSCOLORCHANGE, 0, 0), 0);
    EXPECT_EQ(g_frmContrastColour, RGB(10, 20, 30));
    const COLORREF aOld[] = {crFace};
    SetSysColors(1, aElements, aOld);
}

// The feature bars draw in the new system colours after a change: their face and window brushes
// and their frame and shadow pens are made again, the old ones deleted.
TEST_F(MainSysTest, AColourChangeRemakesTheFeatureBarsBrushesAndPensInTheNewColours)
{
    ASSERT_TRUE(FrmEnsureBarDraw());
    const BARDRAW before = FrmBarDraw();
    const INT aElements[] = {COLOR_BTNFACE, COLOR_WINDOW, COLOR_WINDOWFRAME, COLOR_BTNSHADOW};
    COLORREF aOld[4];
    for (int i = 0; i < 4; ++i)
        aOld[i] = GetSysColor(aElements[i]);
    const COLORREF aNew[] = {RGB(11, 22, 33), RGB(44, 55, 66), RGB(77, 88, 99), RGB(100, 110, 120)};
    ASSERT_TRUE(SetSysColors(4, aElements, aNew));
    SendMessageA(m_hFrame, WM_SYSCOLORCHANGE, 0, 0);
    const BARDRAW& after = FrmBarDraw();
    auto brushColour = [](HBRUSH h) {
        LOGBRUSH lb{};
        return GetObjectA(h, sizeof lb, &lb) == sizeof lb ? lb.lbColor : CLR_INVALID;
    };
    auto penColour = [](HPEN h) {
        LOGPEN lp{};
        return GetObjectA(h, sizeof lp, &lp) == sizeof lp ? lp.lopnColor : CLR_INVALID;
    };
    EXPECT_EQ(brushColour(after.hbrFace), aNew[0]);
    EXPECT_EQ(brushColour(after.hbrWindow), aNew[1]);
    EXPECT_EQ(penColour(after.hpenFrame), aNew[2]);
    EXPECT_EQ(penColour(after.hpenShadow), aNew[3]);
    EXPECT_EQ(GetObjectType(before.hbrFace), 0u) << "the old face brush is deleted";
    EXPECT_EQ(GetObjectType(before.hpenShadow), 0u) << "the old shadow pen is deleted";
    EXPECT_EQ(after.hFont, before.hFont) << "the font stays";
    SetSysColors(4, aElements, aOld);
    SendMessageA(m_hFrame, WM_SYSCOLORCHANGE, 0, 0);
    EXPECT_EQ(brushColour(FrmBarDraw().hbrFace), aOld[0]);
}

TEST_F(MainSysTest, TheEndOfTheSessionIsRefusedByObjectsOrAgreedWithTheFlagsUp)
{
    g_objSysMsgSeams.fInPlaceRefusesEnd = TRUE;
    EXPECT_EQ(SendMessageA(m_hFrame, WM_QUERYENDSESSION, 0, 0), FALSE);
    EXPECT_FALSE(g_bAppClosing) << "refused before the documents were asked";
    g_objSysMsgSeams.fInPlaceRefusesEnd = FALSE;
    EXPECT_EQ(SendMessageA(m_hFrame, WM_QUERYENDSESSION, 0, 0), TRUE) << "no document refuses";
    EXPECT_TRUE(g_bAppClosing) << "data from other programs is refused from now on";

    g_bAppClosing = FALSE;
    SendMessageA(m_hFrame, WM_ENDSESSION, FALSE, 0);
    EXPECT_FALSE(g_fAppSessionEnding) << "Windows goes on";
    EXPECT_FALSE(g_bAppClosing);
    SendMessageA(m_hFrame, WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(g_fAppSessionEnding);
    EXPECT_TRUE(g_bAppClosing);
}

// A layout designer's packet: reply window, protocol value, marker and text (terminated or not).
std::vector<BYTE> SysDesignerPacket(HWND hReply, DWORD dwProtocol, const std::string& strText, bool fTerminate)
{
    std::vector<BYTE> v;
    const auto dwReply = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(hReply));
    for (DWORD dw : {dwReply, dwProtocol})
        for (int i = 0; i < 4; ++i)
            v.push_back(static_cast<BYTE>(dw >> (8 * i)));
    if (strText.empty())
        return v;
    v.push_back('#');
    v.insert(v.end(), strText.begin(), strText.end());
    if (fTerminate)
        v.push_back(0);
    return v;
}

TEST_F(MainSysTest, TheLayoutDesignersRequestRunsItsCommandAndRepliesOnlyToItsOwnWindow)
{
    CTokTestHandler handler(kCmdSGMLEditLayout, SysRecordDesigner);
    const HWND hDesigner = Window(kFrmLayoutDesignerClass);
    const HWND hStranger = Window();
    const HWND hGone = Window();
    DestroyWindow(hGone);
    struct ROW {
        const char* name;
        HWND hReply;
        DWORD dwProtocol;
        std::string strText;
        bool fTerminate;
        UINT cParams;
        std::string strWant;
        bool fReplied;
    };
    const ROW rows[] = {
        {"an empty request", hDesigner, 7, "", true, 1, "", true},
        {"a request with text", hDesigner, 7, "chapter.qsd", true, 2, "chapter.qsd", true},
        {"text without its terminator is read to the data's end", hDesigner, 9, "sect", false, 2, "sect", true},
        {"a window of another kind gets no reply", hStranger, 7, "x", true, 2, "x", false},
        {"a window that is gone gets no reply", hGone, 7, "x", true, 2, "x", false},
        {"a handle that was never a window gets no reply", reinterpret_cast<HWND>(0x7FFF1234), 7, "x", true, 2, "x", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_sysDesigner.clear();
        g_sysLog.clear();
        std::vector<BYTE> packet = SysDesignerPacket(row.hReply, row.dwProtocol, row.strText, row.fTerminate);
        // Bytes past the data's end that a reader without a bound would take as text.
        packet.push_back('Z');
        packet.push_back('Z');
        COPYDATASTRUCT cds{kFrmCopyDataLayoutDesigner, static_cast<DWORD>(packet.size() - 2), packet.data()};
        EXPECT_EQ(SendMessageA(m_hFrame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 1);
        ASSERT_EQ(g_sysDesigner.size(), 1u);
        EXPECT_EQ(g_sysDesigner[0].cParams, row.cParams);
        EXPECT_EQ(g_sysDesigner[0].lFirst, row.cParams == 1 ? 0 : LONG(row.dwProtocol));
        EXPECT_EQ(g_sysDesigner[0].strText, row.strWant);
        const std::vector<UINT> replies = LoggedFor(row.hReply);
        EXPECT_EQ(replies.size(), row.fReplied ? 1u : 0u);
    }
}

TEST_F(MainSysTest, ASecondStartsLineIsRefusedWhileTheProgramEnds)
{
    char szLine[] = "/docs/a.qmd";
    COPYDATASTRUCT cds{1, sizeof szLine, szLine};
    g_bAppClosing = TRUE;
    EXPECT_EQ(SendMessageA(m_hFrame, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds)), 0);
}

TEST_F(MainSysTest, RedrawSuspensionNestsAndExtraResumesSendNothing)
{
    g_pfnSysFrameProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(m_hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SysFrameSpyProc)));
    struct STEP {
        BOOL fResume;
        LONG cAfter;
        std::vector<WPARAM> sent;   // the WM_SETREDRAW values the step sends
    };
    const STEP steps[] = {
        {FALSE, 1, {0}}, {FALSE, 2, {}}, {TRUE, 1, {}}, {TRUE, 0, {1}}, {TRUE, 0, {}}, {TRUE, 0, {}},
        {FALSE, 1, {0}}, {TRUE, 0, {1}},
    };
    int iStep = 0;
    for (const STEP& step : steps) {
        SCOPED_TRACE(iStep++);
        g_sysLog.clear();
        FrmSuspendMainRedraw(m_pFrame, step.fResume);
        EXPECT_EQ(m_pFrame->m_cRedrawSuspended, step.cAfter);
        std::vector<WPARAM> sent;
        for (const SYSLOGMSG& m : g_sysLog)
            if (m.hWnd == m_hFrame && m.uMsg == WM_SETREDRAW)
                sent.push_back(m.wParam);
        EXPECT_EQ(sent, step.sent);
    }
    SetWindowLongPtrA(m_hFrame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnSysFrameProc));
}

LRESULT CALLBACK SysMdiChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefMDIChildProcA(hWnd, uMsg, wParam, lParam);
}

// The MDI client's own procedure, kept while the test listens to what the arrangement sends it.
WNDPROC g_pfnSysClientProc = nullptr;
LRESULT CALLBACK SysClientSpyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_SETREDRAW || uMsg == WM_MDITILE || uMsg == WM_MDICASCADE)
        g_sysLog.push_back({hWnd, uMsg, wParam, lParam});
    return CallWindowProcA(g_pfnSysClientProc, hWnd, uMsg, wParam, lParam);
}

TEST_F(MainSysTest, TheWindowCommandsArrangeTheFramesWithTheClientsRedrawOffAround)
{
    ShowWindow(m_hFrame, SW_SHOWNORMAL);
    ASSERT_NE(g_hWndMDIClient, nullptr);
    ASSERT_EQ(GetParent(g_hWndMDIClient), m_hFrame);
    WNDCLASSA wc{};
    wc.lpfnWndProc = SysMdiChildProc;
    wc.lpszClassName = "SysMdiChild";
    RegisterClassA(&wc);
    std::vector<HWND> children;
    for (const char* pszTitle : {"A", "B"})
        children.push_back(CreateMDIWindowA("SysMdiChild", pszTitle, WS_VISIBLE, 7, 7, 90, 60, g_hWndMDIClient, nullptr, 0));
    ASSERT_NE(children[1], nullptr);
    RECT rcClient{};
    GetClientRect(g_hWndMDIClient, &rcClient);
    auto rectOf = [](HWND h) {
        RECT rc{};
        GetWindowRect(h, &rc);
        MapWindowPoints(nullptr, g_hWndMDIClient, reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    };
    g_pfnSysClientProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(g_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SysClientSpyProc)));
    struct ROW {
        const char* name;
        WORD wCommand;
        UINT uMsg;
        WPARAM wFlags;
    };
    const ROW rows[] = {
        {"tile one above another", kCmdWindowTile, WM_MDITILE, MDITILE_HORIZONTAL},
        {"tile side by side", kCmdWindowTileVertical, WM_MDITILE, MDITILE_VERTICAL},
        {"cascade", kCmdWindowCascade, WM_MDICASCADE, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_sysLog.clear();
        CQMToken token(row.wCommand);
        EXPECT_EQ(token.Send(), 0);
        ASSERT_EQ(g_sysLog.size(), 3u);
        EXPECT_EQ(g_sysLog[0].uMsg, row.uMsg);
        EXPECT_EQ(g_sysLog[0].wParam, row.wFlags);
        EXPECT_EQ(g_sysLog[1].uMsg, UINT(WM_SETREDRAW));
        EXPECT_EQ(g_sysLog[1].wParam, WPARAM(FALSE));
        EXPECT_EQ(g_sysLog[2].uMsg, UINT(WM_SETREDRAW));
        EXPECT_EQ(g_sysLog[2].wParam, WPARAM(TRUE));
        const RECT a = rectOf(children[0]);
        const RECT b = rectOf(children[1]);
        if (row.wCommand == kCmdWindowTile) {
            EXPECT_EQ(a.right - a.left, rcClient.right);
            EXPECT_EQ(b.right - b.left, rcClient.right);
            EXPECT_NE(a.top, b.top);
        } else if (row.wCommand == kCmdWindowTileVertical) {
            EXPECT_EQ(a.bottom - a.top, rcClient.bottom);
            EXPECT_EQ(b.bottom - b.top, rcClient.bottom);
            EXPECT_NE(a.left, b.left);
        } else {
            EXPECT_EQ(a.left - b.left, a.top - b.top) << "cascaded along the diagonal";
            EXPECT_NE(a.left, b.left);
        }
    }
    SetWindowLongPtrA(g_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnSysClientProc));
    for (HWND h : children)
        SendMessageA(g_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(h), 0);
    UnregisterClassA("SysMdiChild", nullptr);
}

// Closing the main window: the temporary copies handed to other programs are deleted first, a
// copy still in use that the user keeps refuses the close, and a macro client holding the server
// gets the exit command through the queue once, the close it brings back then going through.
TEST_F(MainSysTest, ClosingTheMainWindowDeletesTheTemporaryCopiesFirstAndPostsTheExitOnceForAMacroClient)
{
    const std::string strRoot = TestFolder();
    const std::string strTemp = strRoot + "/temp";
    std::filesystem::create_directories(strTemp);
    const char* pszOldTemp = std::getenv("TEMP");
    const std::string strOldTemp = pszOldTemp != nullptr ? pszOldTemp : "";
    setenv("TEMP", strTemp.c_str(), 1);
    while (!FilTempCopies().empty())
        FilTempCopiesRemove(0);
    PlatMsgBoxReset();
    TestWriteFile(strRoot + "/held.qmd", "h");
    TestWriteFile(strRoot + "/free.qmd", "f");
    std::string strHeld;
    std::string strFree;
    ASSERT_TRUE(FilMakeTempCopy((strRoot + "/held.qmd").c_str(), strHeld));
    ASSERT_TRUE(FilMakeTempCopy((strRoot + "/free.qmd").c_str(), strFree));
    const int fd = open(strHeld.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_SH), 0);   // another program holds this copy

    // No: the program stays open, and the copy with it.
    PlatMsgBoxQueueAnswer(IDNO);
    SendMessageA(m_hFrame, WM_CLOSE, 0, 0);
    EXPECT_EQ(PlatMsgBoxCount(), 1u) << "asked about the copy in use";
    ASSERT_TRUE(IsWindow(m_hFrame)) << "the close is abandoned";
    EXPECT_TRUE(std::filesystem::exists(strHeld));
    close(fd);

    // A macro client holds the server: the exit command is posted once, the window stays.
    PlatMsgBoxReset();
    g_objShellSeams.dwMacServerFlags = 1;
    MSG msg{};
    while (PeekMessageA(&msg, m_hFrame, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
    }
    SendMessageA(m_hFrame, WM_CLOSE, 0, 0);
    ASSERT_TRUE(IsWindow(m_hFrame));
    EXPECT_FALSE(std::filesystem::exists(strHeld)) << "a copy no longer in use is deleted";
    EXPECT_FALSE(std::filesystem::exists(strFree));
    EXPECT_TRUE(FilTempCopies().empty());
    ASSERT_TRUE(PeekMessageA(&msg, m_hFrame, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(msg.wParam), kCmdExitQuillmark);
    EXPECT_EQ(msg.lParam, 0);
    EXPECT_FALSE(PeekMessageA(&msg, m_hFrame, WM_COMMAND, WM_COMMAND, PM_REMOVE)) << "posted once";

    // The close the exit command brings back is the ordinary one.
    SendMessageA(m_hFrame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(m_hFrame));
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_NOREMOVE)) << "nothing posted again";
    g_objShellSeams.dwMacServerFlags = 0;
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    if (pszOldTemp != nullptr)
        setenv("TEMP", strOldTemp.c_str(), 1);
    else
        unsetenv("TEMP");
}

// A modeless dialog that holds a document (the styles editor's host) is cancelled by the main
// window's close, which goes no further: the program stays, the temporary copies with it. A
// dialog without a document, or none, leaves the close to go on.
TEST_F(MainSysTest, ClosingTheMainWindowCancelsAHostDialogHoldingADocumentFirst)
{
    while (!FilTempCopies().empty())
        FilTempCopiesRemove(0);
    WNDCLASSA wc{};
    wc.lpfnWndProc = &DefWindowProcA;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = "MainSysHostDlg";
    RegisterClassA(&wc);
    const HWND hHost = CreateWindowExA(0, "MainSysHostDlg", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hHost, nullptr);
    DOCWNDINFO hostInfo{};
    g_hFrmDocHostDlg = hHost;
    MSG msg{};
    struct ROW {
        const char* name;
        bool fHoldsDocument;
    } rows[] = {{"holding a document", true}, {"empty", false}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SetWindowLongPtrA(hHost, DWLP_USER, row.fHoldsDocument ? reinterpret_cast<LONG_PTR>(&hostInfo) : 0);
        while (PeekMessageA(&msg, hHost, 0, 0, PM_REMOVE)) {
        }
        if (!row.fHoldsDocument)
            break;
        SendMessageA(m_hFrame, WM_CLOSE, 0, 0);
        ASSERT_TRUE(IsWindow(m_hFrame)) << "the program stays open";
        ASSERT_TRUE(PeekMessageA(&msg, hHost, WM_COMMAND, WM_COMMAND, PM_REMOVE));
        EXPECT_EQ(LOWORD(msg.wParam), IDCANCEL);
    }
    SendMessageA(m_hFrame, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(m_hFrame)) << "a dialog without a document does not hold the close";
    EXPECT_FALSE(PeekMessageA(&msg, hHost, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    g_hFrmDocHostDlg = nullptr;
    DestroyWindow(hHost);
    UnregisterClassA("MainSysHostDlg", nullptr);
}

// Another program taking over lets go of the document window's mouse capture (a drag would wait
// for a release that never comes); the activations are counted and never fall below 0.
TEST_F(MainSysTest, DeactivatingTheProgramReleasesTheDocumentWindowsCaptureAndCountsActivations)
{
    const HWND hOldMain = g_hWndMain;
    g_hWndMain = m_hFrame;
    const HWND hPane = Window();
    SetCapture(hPane);
    g_vwMouse.buttonFlags |= kVwBtnCaptured;
    SendMessageA(m_hFrame, WM_ACTIVATEAPP, TRUE, 0);
    EXPECT_EQ(GetCapture(), hPane) << "activation keeps the capture";
    EXPECT_TRUE(m_pFrame->m_fAppActive);
    EXPECT_EQ(m_pFrame->m_cAppActivations, 1);
    SendMessageA(m_hFrame, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(g_vwMouse.buttonFlags & kVwBtnCaptured, 0);
    EXPECT_FALSE(m_pFrame->m_fAppActive);
    EXPECT_EQ(m_pFrame->m_cAppActivations, 0);
    SendMessageA(m_hFrame, WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(m_pFrame->m_cAppActivations, 0) << "never below 0";
    g_hWndMain = hOldMain;
}

// Opening the menu bar brings the active document window's system menu up to date with the
// window's state; hide-bars mode greys every arrangement.
TEST_F(MainSysTest, TheMenuBarsOpeningSetsTheActiveDocumentWindowsSystemMenuByItsState)
{
    ShowWindow(m_hFrame, SW_SHOWNORMAL);
    ASSERT_NE(g_hWndMDIClient, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = SysMdiChildProc;
    wc.lpszClassName = "SysMdiChild";
    RegisterClassA(&wc);
    const HWND hChild = CreateMDIWindowA("SysMdiChild", "A", WS_VISIBLE | WS_OVERLAPPEDWINDOW, 7, 7, 90, 60,
                                         g_hWndMDIClient, nullptr, 0);
    ASSERT_NE(hChild, nullptr);
    const HMENU hSys = GetSystemMenu(hChild, FALSE);
    ASSERT_NE(hSys, nullptr);
    auto enabled = [hSys](UINT uCommand) { return (GetMenuState(hSys, uCommand, MF_BYCOMMAND) & MF_GRAYED) == 0; };
    struct ROW {
        const char* name;
        int nShow;
        BOOL fHideBars;
        bool fMaximize, fMinimize, fMove, fNext, fSize, fRestore;
    };
    const ROW rows[] = {
        {"normal", SW_SHOWNORMAL, FALSE, true, true, true, true, true, false},
        {"maximised", SW_MAXIMIZE, FALSE, false, true, false, true, false, true},
        {"minimised", SW_MINIMIZE, FALSE, true, false, true, true, false, true},
        {"hide-bars mode", SW_SHOWNORMAL, TRUE, false, false, false, false, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ShowWindow(hChild, row.nShow);
        g_appHideBars.fActive = row.fHideBars;
        SendMessageA(m_hFrame, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(m_hFrame)), 0);
        g_appHideBars.fActive = FALSE;
        EXPECT_EQ(enabled(SC_MAXIMIZE), row.fMaximize);
        EXPECT_EQ(enabled(SC_MINIMIZE), row.fMinimize);
        EXPECT_EQ(enabled(SC_MOVE), row.fMove);
        EXPECT_EQ(enabled(SC_SIZE), row.fSize);
        EXPECT_EQ(enabled(SC_RESTORE), row.fRestore);
        EXPECT_TRUE(enabled(SC_CLOSE)) << "other items keep their state";
    }
    SendMessageA(g_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hChild), 0);
    UnregisterClassA("SysMdiChild", nullptr);
}

TEST(MainServices, TheScrollStripIsCutOffTheRightAndAnEdgeGivenBack)
{
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int cxEdge = GetSystemMetrics(SM_CXEDGE);
    ASSERT_GT(cx, cxEdge);
    struct ROW {
        RECT rc;
    };
    const ROW rows[] = {{{0, 0, 200, 100}}, {{10, 20, 60, 45}}, {{-5, 3, 5, 3}}};
    for (const ROW& row : rows) {
        RECT rc = row.rc;
        RECT strip{};
        EXPECT_EQ(FrmSplitScrollStrip(&rc, &strip), cxEdge);
        EXPECT_EQ(strip.left, row.rc.right - cx);
        EXPECT_EQ(strip.top, row.rc.top);
        EXPECT_EQ(strip.right, cx) << "the strip's width";
        EXPECT_EQ(strip.bottom, row.rc.bottom - row.rc.top) << "the strip's height";
        EXPECT_EQ(rc.right, row.rc.right - cx + cxEdge);
        EXPECT_EQ(rc.left, row.rc.left);
        EXPECT_EQ(rc.bottom, row.rc.bottom);
    }
}

TEST(MainServices, MenuItemsFollowTheirCommandsAvailabilityAndSeparatorsAreLeft)
{
    const WORD awCommands[] = {kCmdFileSave, kCmdWindowTile, kCmdExitQuillmarkInterface, kCmdSelectAll};
    HMENU hMenu = CreatePopupMenu();
    HMENU hSub = CreatePopupMenu();
    AppendMenuA(hMenu, MF_STRING | MF_GRAYED, awCommands[0], "a");
    AppendMenuA(hMenu, MF_SEPARATOR | MF_GRAYED, 0, nullptr);
    AppendMenuA(hMenu, MF_STRING, awCommands[1], "b");
    AppendMenuA(hSub, MF_STRING | MF_GRAYED, awCommands[2], "c");
    AppendMenuA(hSub, MF_STRING, awCommands[3], "d");
    AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "sub");
    // Items that are no commands: a recent-work entry, a Send To entry, a menu-bar choice, a
    // window-list entry and a system command keep the state their owners gave them.
    // Each starts in the state its number's availability would not give it.
    const UINT auOthers[] = {0x7300, 0x7A80, 0x79F0, 0xFF00, 0xF120};
    auto availableNumber = [](UINT uId) {
        CQMToken probe(static_cast<WORD>(uId));
        return TokCheckAvailable(&probe) != 0;
    };
    for (UINT uId : auOthers)
        AppendMenuA(hSub, MF_STRING | (availableNumber(uId) ? MF_GRAYED : MF_ENABLED), uId, "other");
    FrmEnableMenuItems(hMenu);
    for (UINT uId : auOthers) {
        SCOPED_TRACE(uId);
        EXPECT_EQ((GetMenuState(hMenu, uId, MF_BYCOMMAND) & MF_GRAYED) != 0, availableNumber(uId));
    }
    for (WORD wCommand : awCommands) {
        SCOPED_TRACE(wCommand);
        CQMToken probe(wCommand);
        const bool fAvailable = TokCheckAvailable(&probe) != 0;
        const UINT uState = GetMenuState(hMenu, wCommand, MF_BYCOMMAND);
        EXPECT_EQ((uState & MF_GRAYED) == 0, fAvailable);
    }
    EXPECT_NE(GetMenuState(hMenu, 1, MF_BYPOSITION) & MF_GRAYED, 0u) << "the separator is left alone";
    DestroyMenu(hMenu);
}

}  // namespace

// ---- Menu bar clicks, owner-drawn menu items ----

// A right click on the menu bar opens its context menu; elsewhere in the frame's non-client area
// it does not.
TEST_F(MainSysTest, ARightClickOnTheMenuBarOpensItsContextMenu)
{
    PlatMenuTrackReset();
    PlatMenuChooseNext(0);
    SendMessageA(m_hFrame, WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(10, 10));
    EXPECT_TRUE(PlatMenuTracks(1).empty());
    PlatMenuChooseNext(0);
    SendMessageA(m_hFrame, WM_NCRBUTTONUP, HTMENU, MAKELPARAM(10, 20));
    const std::vector<PLATMENUTRACK> tracks = PlatMenuTracks(1);
    ASSERT_EQ(tracks.size(), 1u);
    EXPECT_EQ(tracks.front().x, 10);
    EXPECT_EQ(tracks.front().y, 20);
    EXPECT_NE(tracks.front().uFlags & TPM_RIGHTBUTTON, 0u);
    PlatMenuTrackReset();
}

// A menu item is measured in the menu font with room for the check mark: a longer text is wider,
// and every item is at least as high as the check mark.
TEST_F(MainSysTest, MenuItemsAreMeasuredByTheirText)
{
    auto measure = [this](const char* pszText) {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_MENU;
        mis.itemID = 500;
        mis.itemData = reinterpret_cast<ULONG_PTR>(pszText);
        EXPECT_EQ(SendMessageA(m_hFrame, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis)), TRUE);
        return mis;
    };
    const MEASUREITEMSTRUCT shortItem = measure("Ab");
    const MEASUREITEMSTRUCT longItem = measure("A much longer menu text");
    EXPECT_GT(shortItem.itemWidth, UINT(GetSystemMetrics(SM_CXMENUCHECK)));
    EXPECT_GT(longItem.itemWidth, shortItem.itemWidth);
    EXPECT_GE(shortItem.itemHeight, UINT(GetSystemMetrics(SM_CYMENUCHECK)));
    EXPECT_NE(FrmMenuFont(), nullptr) << "the menu font was read";
    EXPECT_EQ(FrmRefreshMenuFont(), 0) << "an unchanged menu font is not made again";
}

// An item is filled in the highlight colour when selected, the menu colour otherwise, and a
// checked item gets its mark in the text colour at the left; a control's item is left to the
// framework (nothing drawn here).
TEST_F(MainSysTest, MenuItemsAreDrawnInTheirStatesColours)
{
    const HDC hdcScreen = GetDC(nullptr);
    const HDC hdc = CreateCompatibleDC(hdcScreen);
    const HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 200, 40);
    ReleaseDC(nullptr, hdcScreen);
    const HGDIOBJ hOld = SelectObject(hdc, hbm);
    const RECT rcAll{0, 0, 200, 40};
    const auto draw = [&](UINT uState, WPARAM wCtl = 0) {
        FillRect(hdc, &rcAll, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_MENU;
        dis.itemID = 500;
        dis.itemState = uState;
        dis.hDC = hdc;
        dis.rcItem = RECT{0, 0, 200, 40};
        dis.itemData = reinterpret_cast<ULONG_PTR>("Item");
        SendMessageA(m_hFrame, WM_DRAWITEM, wCtl, reinterpret_cast<LPARAM>(&dis));
    };
    // A corner away from the text and the check mark shows the fill.
    const auto corner = [&] { return GetPixel(hdc, 199, 39) & 0xFFFFFF; };
    draw(ODS_SELECTED);
    EXPECT_EQ(corner(), GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF);
    draw(0);
    EXPECT_EQ(corner(), GetSysColor(COLOR_MENU) & 0xFFFFFF);
    draw(0, 7);
    EXPECT_EQ(corner(), 0u) << "a control's item is not drawn as a menu item";

    // The check mark: some pixel of its square takes the text colour only when checked.
    const auto markPixels = [&](COLORREF cr) {
        int c = 0;
        const int cx = GetSystemMetrics(SM_CXMENUCHECK);
        for (int x = 0; x < cx; ++x)
            for (int y = 0; y < 40; ++y)
                c += (GetPixel(hdc, x, y) & 0xFFFFFF) == (cr & 0xFFFFFF) ? 1 : 0;
        return c;
    };
    draw(0);
    const int cUnchecked = markPixels(GetSysColor(COLOR_MENUTEXT));
    draw(ODS_CHECKED);
    EXPECT_GT(markPixels(GetSysColor(COLOR_MENUTEXT)), cUnchecked);
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
}

// ---- Palettes ----

namespace {

// The palette changes each document frame received, by frame.
std::vector<HWND> g_sysPaletteHeard;
WNDPROC g_pfnSysPaletteFrame = nullptr;
LRESULT CALLBACK SysPaletteFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_PALETTECHANGED)
        g_sysPaletteHeard.push_back(hWnd);
    return CallWindowProcA(g_pfnSysPaletteFrame, hWnd, uMsg, wParam, lParam);
}

}  // namespace

// A palette changed by a window of another thread reaches every document frame (posted); one
// changed by this thread's own windows, or while the program keeps no palette, reaches none.
TEST(MainPaletteTest, AnotherThreadsPaletteChangeReachesEveryDocumentFrame)
{
    CDocFrameStage stage;
    ASSERT_TRUE(stage.Ok());
    DOCWNDINFO a{};
    DOCWNDINFO b{};
    const HWND hA = stage.Add(&a);
    const HWND hB = stage.Add(&b);
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    g_pfnSysPaletteFrame = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hA, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SysPaletteFrameProc)));
    ASSERT_EQ(reinterpret_cast<WNDPROC>(SetWindowLongPtrA(hB, GWLP_WNDPROC,
                                                          reinterpret_cast<LONG_PTR>(&SysPaletteFrameProc))),
              g_pfnSysPaletteFrame);
    // A window of another thread.
    HWND hForeign = nullptr;
    std::thread([&hForeign] {
        hForeign = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr, nullptr, nullptr);
    }).join();
    ASSERT_NE(hForeign, nullptr);
    const auto pump = [] {
        MSG msg;
        for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
            DispatchMessageA(&msg);
    };
    GIWINPALETTE* pSaved = g_pAppPalette;
    struct ROW {
        const char* name;
        bool fPalette;
        bool fForeign;
        size_t cHeard;
    } const rows[] = {
        {"another thread's window", true, true, 2},
        {"this thread's window", true, false, 0},
        {"no palette kept", false, true, 0},
    };
    GIWINPALETTE palette{nullptr};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_pAppPalette = r.fPalette ? &palette : nullptr;
        g_sysPaletteHeard.clear();
        SendMessageA(g_hWndMain, WM_PALETTECHANGED, reinterpret_cast<WPARAM>(r.fForeign ? hForeign : hA), 0);
        pump();
        EXPECT_EQ(g_sysPaletteHeard.size(), r.cHeard);
        if (r.cHeard == 2) {
            EXPECT_NE(std::find(g_sysPaletteHeard.begin(), g_sysPaletteHeard.end(), hA), g_sysPaletteHeard.end());
            EXPECT_NE(std::find(g_sysPaletteHeard.begin(), g_sysPaletteHeard.end(), hB), g_sysPaletteHeard.end());
        }
    }
    g_pAppPalette = pSaved;
    SetWindowLongPtrA(hA, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnSysPaletteFrame));
    SetWindowLongPtrA(hB, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnSysPaletteFrame));
    std::thread([hForeign] { DestroyWindow(hForeign); }).join();
}
