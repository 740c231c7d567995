// mainframe_test.cpp: the main frame's command road (one table through the dispatcher's test
// hook), its bar notifications, the suite link requests, its creation and its layout pass.
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/win/menu.h"
#include "frame/partwindow.h"
#include "frame/mainframe.h"

#include "frame/appbar/appbar.h"

#include "bars/bartable.h"
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/instance.h"
#include "core/token.h"
#include "core/linkwnd.h"
#include "core/shellcmds.h"
#include "core/shelltest.h"
#include "engine/engstate.h"
#include "engine/seams.h"
#include "frame/fmtwindows.h"
#include "frame/help.h"
#include "frame/mainlayout.h"
#include "frame/mainservices.h"
#include "frame/seams.h"
#include "objects/inplaceseams.h"
#include "objects/shellseams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps only the recorded engine calls whose names are listed, in recorded order, each written as
// its name with its value in brackets; a GfxStartShapeTool call with value 109 becomes
// "GfxStartShapeTool(109)". The whole record is then emptied, so calls under names that were not
// listed are lost too, and the next use sees only what happened since.
std::vector<std::string> MfSeams(std::initializer_list<const char*> names)
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls())
        for (const char* psz : names)
            if (std::string(c.pszName) == psz)
                v.push_back(std::string(psz) + "(" + std::to_string(c.lValue) + ")");
    EngSeamCallsClear();
    return v;
}

// Gives a child's outer rectangle in its parent's client coordinates, the form in which the layout
// places children.
RECT MfRectInParent(HWND hWnd)
{
    RECT rc{};
    GetWindowRect(hWnd, &rc);
    // A null source window stands for the screen, and the count of 2 treats the RECT as its two
    // corner points.
    MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Rectangles are compared as text because RECT has no equality operator, and a failed check then
// prints all four edges at once.
std::string MfText(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

// The frame the tests drive: its protected layout pass opened up.
class MfTestFrame : public CMainFrame {
public:
    using CMainFrame::m_pDockingList;
    using CMainFrame::PreCreateWindow;
    HWND Client() const { return m_hWndMDIClient; }
};

// Every test gets its own 640 by 480 frame and cleared seams. TearDown puts the touched globals
// back, because they outlive the frame and would steer the next test. Only the window is destroyed
// there; m_pFrame is not deleted, as an MFC frame window deletes itself once its window is gone.
class MainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedShell = g_objShellSeams;
        g_objShellSeams = OBJSHELLSEAMS{};
        g_objInPlaceSeams = OBJINPLACESEAMS{};
        // The application bar's class is registered once per program; a test before may have
        // forgotten its atom while the class stayed.
        if (g_frmAppBar.atomClass == 0)
            UnregisterClassA(kAppBarClass, AfxGetInstanceHandle());
        m_pFrame = new MfTestFrame();
        ASSERT_TRUE(m_pFrame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW, RECT{0, 0, 640, 480}));
        m_hFrame = m_pFrame->m_hWnd;
        SetWindowPos(m_hFrame, nullptr, 0, 0, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
        // Cleared after Create, so that whatever the creation itself recorded is not counted as
        // the test's doing.
        EngSeamCallsClear();
        WhlpTestClear();
    }
    void TearDown() override
    {
        g_fFrmSgmlLibraryDialog = FALSE;
        g_fFrmXmlLibraryDialog = FALSE;
        g_objInPlaceSeams = OBJINPLACESEAMS{};
        g_objShellSeams = m_savedShell;
        g_eng.doc.bColumns = 0;
        g_eng.doc.bTableState = 0;
        g_pfnFrmRefreshAfterChange = s_pfnSavedRefresh;
        // The handle is null if creation failed, and a test may have destroyed the window already;
        // IsWindow covers both.
        if (IsWindow(m_hFrame))
            DestroyWindow(m_hFrame);
    }
    // Sends rather than posts, so the frame's answer comes back and a pointer in lParam to a local
    // of the caller stays valid for the whole call. The zero high word marks the command as a menu
    // choice.
    LRESULT Command(UINT uId, LPARAM lParam = 0)
    {
        return SendMessageA(m_hFrame, WM_COMMAND, MAKEWPARAM(uId, 0), lParam);
    }

    // Read once during static initialisation, before a test can replace the hook, so TearDown
    // restores the hook the program started with.
    static inline void (*s_pfnSavedRefresh)() = g_pfnFrmRefreshAfterChange;
    MfTestFrame* m_pFrame = nullptr;
    HWND m_hFrame = nullptr;
    OBJSHELLSEAMS m_savedShell{};
};

// One table checks three results for each command: the frame's answer, the commands that reached
// the dispatcher, and the engine calls made instead.
TEST_F(MainFrameTest, TheCommandRoadSortsIdentifiersAndStates)
{
    CShellCommandLog log({0x0263, kCmdPowerTable, kCmdIntPubTable, kCmdFigureRetrieveDlg});
    // The external macro command takes the address of a record, not a number. The first word of
    // the record is the command to run, which is why the expected calls show 33053 for the exit
    // record and 611, the decimal form of 0x0263, for the other.
    const WORD wExitRecord = kCmdExitQuillmarkInterface;
    const WORD wOtherRecord = 0x0263;
    struct Row {
        const char* name;
        UINT uId;
        LPARAM lParam;
        // A plain function pointer, so the lambdas in the table can capture nothing and set their
        // state through globals.
        void (*setState)();
        std::vector<std::string> sent;
        std::vector<std::string> calls;
        LRESULT lResult;
    };
    // An answer of 1 does not mean that something was sent: the two ignored commands answer 1 with
    // an empty log, while a busy in-place model and a library dialog answer 0. For a macro record
    // the answer tells only whether the server's result was non-zero: a result of 7 gives 1, the
    // cleared seam gives 0. The shape palette's two rows are the ends of its range, 0x7001 and
    // 0x71FF, and both must take the same road.
    const std::vector<Row> rows = {
        {"a command number", 0x0263, 0, nullptr, {"0263 o0:"}, {}, 1},
        {"PowerTable is ignored", kCmdPowerTable, 0, nullptr, {}, {}, 1},
        {"IntPubTable is ignored", kCmdIntPubTable, 0, nullptr, {}, {}, 1},
        {"the shape palette's first", 28673, 0, nullptr, {"80DE o1:"}, {"GfxStartShapeTool(109)"}, 0},
        {"the shape palette's last", 29183, 0, nullptr, {"80DE o1:"}, {"GfxStartShapeTool(109)"}, 0},
        {"the macro server's exit while a client holds it", kCmdExternalMacro,
         reinterpret_cast<LPARAM>(&wExitRecord), [] { g_objShellSeams.dwMacServerFlags = 1; }, {},
         {"MacServerStorePendingExit(0)"}, 0},
        {"the same exit with the flag word clear runs", kCmdExternalMacro, reinterpret_cast<LPARAM>(&wExitRecord),
         [] { g_objShellSeams.lMacServerResult = 7; }, {}, {"MacRunServerToken(33053)"}, 1},
        {"another record runs whatever the flag word", kCmdExternalMacro, reinterpret_cast<LPARAM>(&wOtherRecord),
         [] { g_objShellSeams.dwMacServerFlags = 1; }, {}, {"MacRunServerToken(611)"}, 0},
        {"the in-place model is busy", 0x0263, 0, [] { g_objInPlaceSeams.fBusy = TRUE; }, {}, {}, 0},
        {"help mode without the special document runs the command", 0x0263, 0,
         [] { g_objInPlaceSeams.fHelpMode = TRUE; }, {"0263 o0:"}, {}, 1},
        {"a run-time library's dialog drops other commands", 0x0263, 0, [] { g_fFrmXmlLibraryDialog = TRUE; }, {},
         {}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The reset comes before setState, so each row starts from cleared seams and changes only
        // its own state; the other way round would wipe the state just set.
        g_objShellSeams = OBJSHELLSEAMS{};
        g_objInPlaceSeams = OBJINPLACESEAMS{};
        g_fFrmXmlLibraryDialog = FALSE;
        if (r.setState != nullptr)
            r.setState();
        EXPECT_EQ(Command(r.uId, r.lParam), r.lResult);
        EXPECT_EQ(log.Take(), r.sent);
        // Reading the calls also empties them, so a row cannot inherit the calls of the row
        // before.
        EXPECT_EQ(MfSeams({"GfxStartShapeTool", "MacServerStorePendingExit", "MacRunServerToken"}), r.calls);
    }
    EXPECT_EQ(g_objShellSeams.lPendingExit, 0) << "only the first exit row was stored, and the seams were reset";
}

TEST_F(MainFrameTest, AnExitRequestIsKeptAsThePendingRequest)
{
    const WORD wExitRecord = kCmdExitQuillmarkInterface;
    g_objShellSeams.dwMacServerFlags = 1;
    EXPECT_EQ(Command(kCmdExternalMacro, reinterpret_cast<LPARAM>(&wExitRecord)), 0);
    // What is kept is the address of the record and not the word in it, so a real sender's record
    // has to outlive the message.
    EXPECT_EQ(g_objShellSeams.lPendingExit, reinterpret_cast<LPARAM>(&wExitRecord));
}

// Sets the same help flag as the help mode row of the command table; the difference is the part
// window scope below. With it the command is not sent and help opens, without it the command runs
// as usual.
TEST_F(MainFrameTest, ContextHelpModeShowsHelpForTheCommandInstead)
{
    CShellCommandLog log({0x0263});
    const CPartWindowScope part;
    g_objInPlaceSeams.fHelpMode = TRUE;
    EXPECT_EQ(Command(0x0263), 0);
    EXPECT_TRUE(log.Take().empty());
    ASSERT_EQ(WhlpTestCalls().size(), 1u);
    EXPECT_EQ(WhlpTestCalls()[0].dwCommand, 0x1008u);
    // The number handed to help is the command number itself.
    EXPECT_EQ(WhlpTestCalls()[0].dwData, 0x0263u);
}

// While a library dialog is up, four key commands are turned into the messages a dialog's own
// keyboard handling would use, and are posted to the active window. The frame answers 0 for each.
TEST_F(MainFrameTest, ARunTimeLibraryDialogGetsKeysAsItsNavigation)
{
    // A plain popup is enough here, because the posted messages are only taken from the queue and
    // never dispatched. It is visible so that it can be made the active window.
    HWND hDialog = CreateWindowExA(0, "STATIC", "dlg", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr,
                                   nullptr, nullptr);
    ASSERT_NE(hDialog, nullptr);
    // The two buttons carry the standard identifiers because the expected WM_COMMAND holds the
    // button's handle in lParam, as a click on the real button would.
    HWND hCancel = CreateWindowExA(0, "BUTTON", "c", WS_CHILD, 0, 0, 10, 10, hDialog, reinterpret_cast<HMENU>(IDCANCEL),
                                   nullptr, nullptr);
    HWND hOk = CreateWindowExA(0, "BUTTON", "o", WS_CHILD, 0, 0, 10, 10, hDialog, reinterpret_cast<HMENU>(IDOK),
                               nullptr, nullptr);
    g_fFrmSgmlLibraryDialog = TRUE;
    // For WM_NEXTDLGCTL a zero low word in lParam makes wParam a direction: 0 moves to the next
    // control, 1 to the previous one.
    struct {
        UINT uId;
        UINT uMessage;
        WPARAM wParam;
        LPARAM lParam;
    } const rows[] = {
        {kCmdSetCancel, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(hCancel)},
        {kCmdEnterKey, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(hOk)},
        {kCmdTabKey, WM_NEXTDLGCTL, 0, 0},
        {kCmdShiftTabKey, WM_NEXTDLGCTL, 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.uId);
        // The target is the window active at that moment, so it is set again for every row, and
        // the assertion stops the test where the system refuses the activation.
        SetActiveWindow(hDialog);
        ASSERT_EQ(GetActiveWindow(), hDialog);
        EXPECT_EQ(Command(r.uId), 0);
        MSG msg{};
        ASSERT_TRUE(PeekMessageA(&msg, hDialog, 0, 0, PM_REMOVE));
        EXPECT_EQ(msg.message, r.uMessage);
        EXPECT_EQ(msg.wParam, r.wParam);
        EXPECT_EQ(msg.lParam, r.lParam);
        // A second look for the same message number shows that one key command does not post
        // twice.
        EXPECT_FALSE(PeekMessageA(&msg, hDialog, r.uMessage, r.uMessage, PM_REMOVE)) << "one message only";
    }
    DestroyWindow(hDialog);
    // Without an active window nothing is posted anywhere.
    SetActiveWindow(nullptr);
    // The system may leave some window active in spite of the request, so the check runs only when
    // there really is none.
    if (GetActiveWindow() == nullptr) {
        EXPECT_EQ(Command(kCmdEnterKey), 0);
        MSG msg{};
        EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_COMMAND, WM_COMMAND, PM_REMOVE));
    }
}

// The frame is given plain windows in place of bars. It must know a bar by the handle in its
// record or by a window property, and choose between the toolbar and the property bar menus from
// that. Records 10 and 12 are treated as property bars, while 0, 9 and 11 are treated as toolbars.
TEST_F(MainFrameTest, BarNotificationsReachTheirHandlersWithTheToolbarFlag)
{
    std::vector<HWND> bars;
    for (int i = 0; i < kBarRecords; ++i) {
        bars.push_back(CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr, nullptr));
        m_pFrame->m_barBlock.aBars[i].hWnd = bars.back();
    }
    HWND hMru = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr, nullptr);
    // The value must not be zero, since GetProp answers null for a property that is absent.
    SetPropA(hMru, "PropertyBarMRU", reinterpret_cast<HANDLE>(1));
    HWND hCustom = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr, nullptr);
    SetPropA(hCustom, "PropBarCustom", reinterpret_cast<HANDLE>(1));
    HWND hOther = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr, nullptr);
    // A context menu shows which way a bar's notification went: the toolbars' list ends with
    // help item 205, the property bars' items begin with 502.
    struct {
        HWND hFrom;
        const char* call;
        UINT uItem;
    } const rows[] = {
        {bars[0], nullptr, 205},   {bars[9], nullptr, 205},
        {bars[10], nullptr, 502},  {bars[11], nullptr, 205},
        {bars[12], nullptr, 502},  {hMru, nullptr, 0},
        {hCustom, nullptr, 0}, {hOther, nullptr, 0},
    };
    for (const auto& r : rows) {
        // A fresh menu for each row, so that items added for one sender cannot satisfy the check
        // of the next.
        const HMENU hMenu = CreatePopupMenu();
        BARNOTIFY n{};
        n.hdr = NMHDR{r.hFrom, 1, BARN_CONTEXTMENU};
        // The menu travels in the notification, and the handler adds its items to it; the items
        // found afterwards show which handler ran.
        n.lParam = reinterpret_cast<LPARAM>(hMenu);
        SendMessageA(m_hFrame, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&n));
        const auto calls = MfSeams({"BarCustomControlNotify"});
        // Every row holds a null call, so BarCustomControlNotify must not be recorded for any
        // sender, the window marked PropBarCustom included.
        if (r.call == nullptr)
            EXPECT_TRUE(calls.empty());
        else
            EXPECT_EQ(calls, std::vector<std::string>{r.call});
        // GetMenuState answers -1 for an item that is not in the menu. A row with item 0 expects
        // the opposite: a menu that nobody touched.
        if (r.uItem != 0)
            EXPECT_NE(GetMenuState(hMenu, r.uItem, MF_BYCOMMAND), UINT(-1)) << r.uItem;
        else
            EXPECT_EQ(GetMenuItemCount(hMenu), 0);
        DestroyMenu(hMenu);
    }
    // The records let go of the plain windows before TearDown destroys the frame together with its
    // children.
    for (BARINFO& bar : m_pFrame->m_barBlock.aBars)
        bar.hWnd = nullptr;
}

// Global because a command handler is a plain function and has no object to store into.
std::vector<LONG> g_mfUndoSteps;
// Records the step count only when the token has exactly one parameter. Any other shape is
// recorded as -1, so it fails the comparison and no missing parameter is read.
int MfRecordUndo(CQMToken* pToken)
{
    g_mfUndoSteps.push_back(pToken->m_cParams == 1 ? pToken->ParamValue(0) : -1);
    return 0;
}

// The sender carries the same property as the MRU window whose context menu stayed empty, but the
// notification code is a palette event, and this time the command must run.
TEST_F(MainFrameTest, APaletteWindowsNotificationReachesThePaletteHandler)
{
    HWND hMru = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr, nullptr);
    SetPropA(hMru, "PropertyBarMRU", reinterpret_cast<HANDLE>(1));
    CTokTestHandler undo(kCmdUndo, CMDENTRY{MfRecordUndo, 0, 0, nullptr, 0});
    g_mfUndoSteps.clear();
    // The face of the undo palette button undoes one step.
    PALETTENOTIFY n;
    // The command number is both the control identifier in the header and the wParam of the
    // message.
    n.hdr = NMHDR{hMru, kCmdUndo, kPalEvFace};
    SendMessageA(m_hFrame, WM_NOTIFY, kCmdUndo, reinterpret_cast<LPARAM>(&n));
    // Exactly one entry with the value 1: the undo ran once, and with one step.
    EXPECT_EQ(g_mfUndoSteps, std::vector<LONG>{1});
    DestroyWindow(hMru);
}

// One entry for each run of the refresh hook, naming the marker that was up while it ran. It is
// global because the hook is a function pointer.
std::vector<std::string> g_mfRefreshes;

// A notification makes the frame compare the engine's column and table states with the ones it
// remembered, and refresh once for each that moved. Starting from 0 and 0, setting both gives
// columns and then table, repeating the notification gives nothing, and clearing the table state
// alone gives table.
TEST_F(MainFrameTest, MovedEngineStatesAreRefreshedColumnsFirst)
{
    g_eng.doc.bColumns = 0;
    g_eng.doc.bTableState = 0;
    g_pfnFrmRefreshAfterChange = [] {
        // The columns marker is looked at first, so "table" as the second entry also shows that
        // the columns marker was lowered before the table refresh began.
        g_mfRefreshes.push_back(g_fFrmColumnsMarker ? "columns" : g_fFrmTableMarker ? "table" : "none");
    };
    HWND hOther = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr, nullptr);
    // The sender is no bar and the code is 0, so what is recorded comes from the state comparison
    // alone. The swap empties the record for the next call.
    auto notify = [&] {
        NMHDR hdr{hOther, 1, 0};
        SendMessageA(m_hFrame, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&hdr));
        std::vector<std::string> v;
        v.swap(g_mfRefreshes);
        return v;
    };
    EXPECT_TRUE(notify().empty()) << "nothing moved";
    g_eng.doc.bColumns = 1;
    g_eng.doc.bTableState = kEngTableIn;
    EXPECT_EQ(notify(), (std::vector<std::string>{"columns", "table"}));
    EXPECT_TRUE(notify().empty()) << "the cache took the new states";
    // Leaving a table counts as a move just as entering one does; the columns state stays at 1 and
    // so causes no refresh.
    g_eng.doc.bTableState = 0;
    EXPECT_EQ(notify(), (std::vector<std::string>{"table"}));
    // Both markers must be down between refreshes, otherwise a later refresh would be taken for
    // the wrong kind.
    EXPECT_FALSE(g_fFrmColumnsMarker);
    EXPECT_FALSE(g_fFrmTableMarker);
}

TEST_F(MainFrameTest, SuiteLinkRequestsReachTheirOwners)
{
    // Zero is WM_NULL, and the requests below would then be answered 0 without reaching any
    // handler.
    ASSERT_NE(g_uFrmSuiteLinkMessage, 0u);
    struct {
        WPARAM wCode;
        const char* call;
    } const rows[] = {
        {kFrmLinkFeatureBarCommand, "FrmRunFeatureBarCommand(0)"},
        {kFrmLinkPlaceWindow, "BarPlaceLinkedWindow(0)"},
        {kFrmLinkMacroServer, "MacEnsureServer(0)"},
    };
    for (const auto& r : rows) {
        // The answer is 0 for all three codes, so the recorded call is what tells them apart.
        EXPECT_EQ(SendMessageA(m_hFrame, g_uFrmSuiteLinkMessage, r.wCode, 0), 0);
        EXPECT_EQ(MfSeams({"FrmRunFeatureBarCommand", "BarPlaceLinkedWindow", "MacEnsureServer"}),
                  std::vector<std::string>{r.call});
    }
    // Left behind by the last row: the request to the macro server makes sure that one exists.
    EXPECT_TRUE(g_objShellSeams.fMacServerExists);

    // The help request is answered with the context it asks about (32), or not at all (0).
    LINKHELPREQ req{};
    req.cbSize = sizeof req;
    // With the context flag set, the record's own context, 40, comes back in dwContext.
    req.dwRequestFlags = kFrmHelpReqContext;
    req.dwRecordContext = 40;
    EXPECT_EQ(SendMessageA(m_hFrame, g_uFrmSuiteLinkMessage, kFrmLinkHelpQuery, reinterpret_cast<LPARAM>(&req)),
              kFrmHelpAnsweredContext);
    EXPECT_EQ(req.dwContext, 40u);
    req = LINKHELPREQ{};
    req.cbSize = sizeof req;
    // Without that flag the request has only a point, here above and to the left of a frame that
    // sits at the screen's origin, so there is nothing to answer for.
    req.ptScreen = POINT{-500, -500};
    EXPECT_EQ(SendMessageA(m_hFrame, g_uFrmSuiteLinkMessage, kFrmLinkHelpQuery, reinterpret_cast<LPARAM>(&req)), 0);
}

// While the hook takes messages the frame's own handling is skipped: the sender gets the hook's
// answer of 1 and the title does not change.
TEST_F(MainFrameTest, TheSubclassHookTakesMessagesFirst)
{
    char sz[32] = {};
    g_fEngSeamSubclassHookTakes = TRUE;
    EXPECT_EQ(SendMessageA(m_hFrame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("taken")), 1);
    // Lowered before the title is read, because reading the text of a window in the same process
    // sends it WM_GETTEXT, which the hook would take as well.
    g_fEngSeamSubclassHookTakes = FALSE;
    GetWindowTextA(m_hFrame, sz, int(sizeof sz));
    EXPECT_STRNE(sz, "taken") << "the hook consumed the message";
    SendMessageA(m_hFrame, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("given"));
    GetWindowTextA(m_hFrame, sz, int(sizeof sz));
    EXPECT_STREQ(sz, "given");
}

TEST_F(MainFrameTest, CreationRegistersTheClassAndMakesTheGrip)
{
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), kMainFrameClass, &wc));
    EXPECT_EQ(wc.style, 0u);
    // Windows takes a system colour as a class background when its index plus one is given in
    // place of a brush.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1)));
    const DWORD dwExStyle = static_cast<DWORD>(GetWindowLongA(m_hFrame, GWL_EXSTYLE));
    EXPECT_NE(dwExStyle & WS_EX_ACCEPTFILES, 0u);
    EXPECT_EQ(dwExStyle & WS_EX_CONTEXTHELP, 0u);
    const DWORD dwStyle = static_cast<DWORD>(GetWindowLongA(m_hFrame, GWL_STYLE));
    EXPECT_NE(dwStyle & WS_CLIPCHILDREN, 0u);
    // The mask covers FWS_PREFIXTITLE (0x4000) and FWS_ADDTOTITLE (0x8000). With them set, MFC
    // would compose the caption itself.
    EXPECT_EQ(dwStyle & 0xC000u, 0u) << "the automatic title bits";
    // GetDlgItem searches direct children only, so finding the grip also shows that it hangs on
    // the frame and not on the MDI client.
    HWND hGrip = GetDlgItem(m_hFrame, kFrmSizeGripId);
    ASSERT_NE(hGrip, nullptr);
    EXPECT_EQ(GetParent(hGrip), m_hFrame);
    // The client scrolls: its bars come when a child lies outside it, so none shows yet.
    const DWORD dwMdiStyle = static_cast<DWORD>(GetWindowLongA(m_pFrame->Client(), GWL_STYLE));
    EXPECT_EQ(dwMdiStyle & (WS_HSCROLL | WS_VSCROLL), 0u);
}

// The class name depends on how the program was started: either server flag alone is enough to
// pick the embedded class.
TEST_F(MainFrameTest, AServerStartRegistersTheClassASecondStartDoesNotLookFor)
{
    struct ROW {
        const char* name;
        BOOL fAutomated;
        BOOL fEmbedded;
        const char* pszClass;
    };
    const ROW rows[] = {
        {"plain", FALSE, FALSE, kMainFrameClass},
        {"automation server", TRUE, FALSE, kMainFrameClassEmbedded},
        {"embedding server", FALSE, TRUE, kMainFrameClassEmbedded},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        CQMApp app;
        // The flags must be set before the name is asked for, since FrmMainClassName takes no
        // argument and goes by the application's state.
        app.m_bRunAutomated = row.fAutomated;
        app.m_bRunEmbedded = row.fEmbedded;
        EXPECT_STREQ(FrmMainClassName(), row.pszClass);
        // The creation request the frame makes: its class, registered under that name.
        CREATESTRUCT cs{};
        // Called directly on a zeroed request, so class choice and registration are checked
        // without making a second window.
        ASSERT_TRUE(m_pFrame->PreCreateWindow(cs));
        EXPECT_STREQ(cs.lpszClass, row.pszClass);
        WNDCLASSA wc{};
        EXPECT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), row.pszClass, &wc));
    }
}

// The binding goes by the address of the block: the frame's own answers 1, an unrelated block
// answers 0. Context entries 2 and 4 start at 255, while entry 1 starts at 0.
TEST_F(MainFrameTest, TheFramesBarBlockIsBoundWhileTheFrameLives)
{
    EXPECT_EQ(FrmBarGlobalsBound(&m_pFrame->m_barBlock), 1);
    BARTABLE other{};
    EXPECT_EQ(FrmBarGlobalsBound(&other), 0);
    EXPECT_EQ(m_pFrame->m_barBlock.awContext[2], 255);
    EXPECT_EQ(m_pFrame->m_barBlock.awContext[4], 255);
    EXPECT_EQ(m_pFrame->m_barBlock.awContext[1], 0);
}

// A bar on the frame's top side that needs a fixed height.
class MfTopBar : public IBarLayout {
public:
    // The two extents differ on purpose of the check: a bar on top is given its width and asked
    // for its height, so the client must move down by 26 and not by 50.
    WORD ExtentForHeight(WORD) override { return 50; }
    WORD ExtentForWidth(WORD) override { return 26; }
    void SetHeightFromExtent(WORD) override {}
    void SetWidthFromExtent(WORD) override {}
    void SetDockArea(UINT, const RECT&) override {}
};

// Works out the client's rectangle independently and compares it with the one the layout gave.
// From the frame's client area come off, in turn, the in-place border, the application bar at the
// bottom and a docked bar at the top.
TEST_F(MainFrameTest, TheLayoutPassPlacesBarAreaAndClient)
{
    ASSERT_NE(m_pFrame->m_hWndAppBar, nullptr);
    RECT rcClient{};
    GetClientRect(m_hFrame, &rcClient);
    MfTopBar topBar;
    BARINFO& bar = m_pFrame->m_barBlock.aBars[0];
    struct {
        const char* name;
        bool fAppBar;
        bool fTopBar;
        bool fInPlaceBorder;
    } const rows[] = {
        {"the application bar shown", true, false, false},
        {"the application bar hidden: the client reaches the bottom", false, false, false},
        {"a docked toolbar on top", true, true, false},
        {"the in-place border taken first", false, false, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ShowWindow(m_pFrame->m_hWndAppBar, r.fAppBar ? SW_SHOWNA : SW_HIDE);
        bar = BARINFO{};
        // The count of created bars has to agree with the records, so both are reset for each row
        // and set together for the docked bar.
        m_pFrame->m_barBlock.cCreated = 0;
        if (r.fTopBar) {
            bar.fCreated = 1;
            bar.fShown = 1;
            bar.wLocation = kBarLocTop;
            bar.lDockOrder = 1;
            bar.pLayout = &topBar;
            m_pFrame->m_barBlock.cCreated = 1;
        }
        g_objInPlaceSeams.fBorderActive = r.fInPlaceBorder ? TRUE : FALSE;
        // These are the widths taken from each side, not coordinates: the client starts at 3,4 and
        // ends 5 before the right edge and 6 before the bottom.
        g_objInPlaceSeams.rcBorder = RECT{3, 4, 5, 6};
        ShowWindow(m_hFrame, SW_SHOWNA);
        m_pFrame->RecalcLayout();
        RECT rcAppBar{};
        GetClientRect(m_pFrame->m_hWndAppBar, &rcAppBar);
        // A hidden application bar keeps its size but must take no room.
        const LONG cyAppBar = r.fAppBar ? rcAppBar.bottom : 0;
        RECT rcExpected = rcClient;
        if (r.fInPlaceBorder)
            rcExpected = RECT{3, 4, rcClient.right - 5, rcClient.bottom - 6};
        rcExpected.bottom -= cyAppBar;
        if (r.fTopBar)
            rcExpected.top += 26;
        const RECT rcMdi = MfRectInParent(m_pFrame->Client());
        EXPECT_EQ(MfText(rcMdi), MfText(rcExpected));
        if (r.fAppBar) {
            // The bar starts exactly where the client ends and reaches the frame's bottom, so
            // there is neither a gap nor an overlap.
            EXPECT_EQ(MfRectInParent(m_pFrame->m_hWndAppBar).top, rcExpected.bottom);
            EXPECT_EQ(MfRectInParent(m_pFrame->m_hWndAppBar).bottom, rcClient.bottom);
        }
    }
    bar = BARINFO{};
    m_pFrame->m_barBlock.cCreated = 0;
}

// A docked bar that counts how often a layout asked for its size.
class MfCountingBar : public IBarLayout {
public:
    // Only whether the count is zero matters to the test, as one layout may ask more than once.
    WORD ExtentForHeight(WORD) override
    {
        ++m_cAsked;
        return 20;
    }
    WORD ExtentForWidth(WORD) override { return 20; }
    void SetHeightFromExtent(WORD) override {}
    void SetWidthFromExtent(WORD) override {}
    void SetDockArea(UINT, const RECT&) override {}
    int m_cAsked = 0;
};

// The in-place application object as the layout tells it of the frame's border.
class MfAppObject : public IFmtAppObject {
public:
    BOOL BorderInUse() override { return m_fBorderInUse; }
    // The rectangle is turned into text at once, so the pointer need not outlive the call. A null
    // pointer, meaning no border to offer, is kept as "none".
    void NotifyBorder(const RECT* prcBorder) override
    {
        m_aRects.push_back(prcBorder != nullptr ? MfText(*prcBorder) : "none");
    }
    BOOL OwnFlag() override { return FALSE; }
    void Slot7() override {}
    BOOL m_fBorderInUse = TRUE;
    std::vector<std::string> m_aRects;
};

// Each row requests a layout and runs it. With the border in use the object is told the whole
// client rectangle, otherwise null, and the bars are then laid out. If the object is already
// inside its notification, nothing is told and nothing is laid out.
TEST_F(MainFrameTest, APendingLayoutTellsTheApplicationObjectFirstAndStopsOnReentry)
{
    MfAppObject obj;
    // The global points at a local object, so it has to be cleared before the test returns.
    g_pFmtAppObject = &obj;
    // A docked bar that counts the layouts that asked it for its size.
    MfCountingBar counter;
    BARINFO& bar = m_pFrame->m_barBlock.aBars[0];
    bar = BARINFO{};
    bar.fCreated = 1;
    bar.fShown = 1;
    bar.wLocation = kBarLocTop;
    bar.lDockOrder = 1;
    bar.pLayout = &counter;
    m_pFrame->m_barBlock.cCreated = 1;
    RECT rcClient{};
    GetClientRect(m_hFrame, &rcClient);
    struct {
        BOOL fBorderInUse;
        BOOL fInside;          // the object is already inside its notification
        std::vector<std::string> told;
        bool fLaidOut;
    } const rows[] = {
        {TRUE, FALSE, {MfText(rcClient)}, true},
        {FALSE, FALSE, {"none"}, true},
        {TRUE, TRUE, {}, false},
    };
    for (const auto& r : rows) {
        obj.m_fBorderInUse = r.fBorderInUse;
        // Raising the guard by hand imitates a layout requested from within NotifyBorder.
        obj.m_fInNotification = r.fInside;
        obj.m_aRects.clear();
        counter.m_cAsked = 0;
        // This marks the layout as pending; RecalcLayout tells the object only when that mark is
        // set.
        m_pFrame->DelayRecalcLayout();
        m_pFrame->RecalcLayout();
        EXPECT_EQ(obj.m_aRects, r.told);
        EXPECT_EQ(counter.m_cAsked != 0, r.fLaidOut);
        EXPECT_EQ(obj.m_fInNotification, r.fInside) << "the guard is lowered again";
    }
    // The refused layout stays pending; once run, a layout without one does not tell the object.
    obj.m_fInNotification = FALSE;
    // Runs the layout that the last row refused, which is why exactly one notification arrives
    // without a new request.
    m_pFrame->RecalcLayout();
    EXPECT_EQ(obj.m_aRects.size(), 1u);
    obj.m_aRects.clear();
    m_pFrame->RecalcLayout();
    EXPECT_TRUE(obj.m_aRects.empty());
    g_pFmtAppObject = nullptr;
    // The record still points at the local counting bar, which is gone by the time TearDown
    // destroys the frame.
    bar = BARINFO{};
    m_pFrame->m_barBlock.cCreated = 0;
}

TEST_F(MainFrameTest, AMinimisedFrameLeavesEveryChildWhereItWas)
{
    m_pFrame->RecalcLayout();
    const RECT rcBefore = MfRectInParent(m_pFrame->Client());
    ShowWindow(m_hFrame, SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(m_hFrame));
    // On a frame that is not minimised, hiding the bar would let the client grow to the bottom, so
    // an unchanged rectangle shows that the pass did nothing.
    ShowWindow(m_pFrame->m_hWndAppBar, SW_HIDE);
    m_pFrame->RecalcLayout();
    EXPECT_EQ(MfText(MfRectInParent(m_pFrame->Client())), MfText(rcBefore));
}

}  // namespace

namespace {

// Reading the title drops the first opening bracket and ends the text at the closing bracket after
// it. "A [B] C" is read as "A B". A closing bracket that comes before the opening one is ordinary
// text, and an opening bracket without a partner is simply removed.
TEST_F(MainFrameTest, TheTitleIsReadWithoutItsBrackets)
{
    struct ROW {
        const char* pszTitle;
        const char* pszRead;
    } rows[] = {
        {"A [B] C", "A B"},
        {"Quillmark - [Document1]", "Quillmark - Document1"},
        {"Quillmark", "Quillmark"},
        {"A [B", "A B"},
        {"A ] [B] C", "A ] B"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszTitle);
        ASSERT_TRUE(SetWindowTextA(m_hFrame, r.pszTitle));
        char sz[64] = {};
        // The length answered is that of the shortened text, not of the stored title.
        EXPECT_EQ(GetWindowTextA(m_hFrame, sz, sizeof sz), static_cast<int>(std::strlen(r.pszRead)));
        EXPECT_STREQ(sz, r.pszRead);
    }
    // A buffer shorter than the title: the part that fits, then the same rule.
    ASSERT_TRUE(SetWindowTextA(m_hFrame, "AB [CD] EF"));
    char sz[6] = {};
    // Six bytes hold five characters and the terminator: "AB [C". Dropping the bracket leaves "AB
    // C", so the answer is 4.
    EXPECT_EQ(GetWindowTextA(m_hFrame, sz, sizeof sz), 4);
    EXPECT_STREQ(sz, "AB C");
}

}  // namespace
