// msgmap_test.cpp: message maps route window messages, commands, command states,
// notifications and registered messages to their handlers; what no handler takes reaches the
// window's own procedure; handlers that throw are caught at the window procedure.
#include "platform/afx/except.h"
#include "platform/afx/wnd.h"
#include "platform/afx/winthread.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Shared by the handlers and the class procedure, so its order shows who received a message and
// when.
std::vector<std::string> g_log;

void Log(const std::string& s)
{
    g_log.push_back(s);
}

// The window class's own procedure: what the framework does not handle ends up here.
LRESULT CALLBACK ClassProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Only these messages are logged; otherwise the many that Windows sends by itself would
    // clutter the expected logs. In those logs 273 is WM_COMMAND, 78 is WM_NOTIFY and 1033 is
    // WM_USER + 9.
    if (nMsg == WM_COMMAND || nMsg == WM_NOTIFY || nMsg >= WM_USER)
        Log("default " + std::to_string(nMsg) + " " + std::to_string(LOWORD(wParam)));
    return DefWindowProcA(hWnd, nMsg, wParam, lParam);
}

LPCTSTR TestClass()
{
    static bool s_bRegistered = false;
    // Registering the same class name a second time would fail, so the flag limits it to the first
    // call.
    if (!s_bRegistered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &ClassProc;
        wc.lpszClassName = "AfxMsgMapTest";
        RegisterClassA(&wc);
        s_bRegistered = true;
    }
    return "AfxMsgMapTest";
}

constexpr UINT kIdSave = 100;
constexpr UINT kIdDisabled = 101;
constexpr UINT kIdFirstRange = 200;
constexpr UINT kIdLastRange = 209;
constexpr UINT kIdList = 300;
// NMHDR keeps its code unsigned, so a negative code is stored wrapped around and has to be
// compared in that form.
constexpr UINT kNotifyCode = UINT(-12);
constexpr UINT kMsgPrivate = WM_USER + 5;
// Windows hands out the number at run time, so this can't be constexpr like the ids above.
const UINT g_nRegistered = RegisterWindowMessageA("QuillmarkAfxTestMessage");

class CTestWnd : public CWnd {
public:
    void OnSize(UINT nType, int cx, int cy)
    {
        Log("size " + std::to_string(nType) + " " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnSave() { Log("save"); }
    // Logs so that a run would be noticed: the update handler below disables this command, and no
    // expected log contains this text.
    void OnDisabled() { Log("disabled ran"); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }
    void OnRange(UINT nID) { Log("range " + std::to_string(nID)); }
    // The value put in *pResult becomes the return value of SendMessage, which is why the
    // notification row expects 55.
    void OnListNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        Log("notify " + std::to_string(pNMHDR->idFrom));
        *pResult = 55;
    }
    LRESULT OnPrivate(WPARAM wParam, LPARAM lParam) { return LRESULT(wParam + lParam); }
    LRESULT OnRegistered(WPARAM wParam, LPARAM)
    {
        Log("registered " + std::to_string(wParam));
        return 77;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestWnd, CWnd)
    ON_WM_SIZE()
    ON_COMMAND(kIdSave, OnSave)
    ON_COMMAND(kIdDisabled, OnDisabled)
    ON_UPDATE_COMMAND_UI(kIdDisabled, OnUpdateDisabled)
    ON_COMMAND_RANGE(kIdFirstRange, kIdLastRange, OnRange)
    ON_NOTIFY(kNotifyCode, kIdList, OnListNotify)
    ON_MESSAGE(kMsgPrivate, OnPrivate)
    ON_REGISTERED_MESSAGE(g_nRegistered, OnRegistered)
END_MESSAGE_MAP()

// A derived class maps WM_SIZE again and keeps the base's commands.
class CDerivedWnd : public CTestWnd {
public:
    // The base handler runs only because it is called here; the map lookup ends at the derived
    // entry.
    void OnSize(UINT nType, int cx, int cy)
    {
        Log("derived size");
        CTestWnd::OnSize(nType, cx, cy);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedWnd, CTestWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

class CMsgMapTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    void TearDown() override { g_log.clear(); }

    // A failed ASSERT leaves only this helper, not the test that called it. The log is cleared
    // last so that messages handled during creation don't count in the test.
    static void Create(CWnd& wnd)
    {
        ASSERT_TRUE(wnd.CreateEx(0, TestClass(), "test", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        ASSERT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
        g_log.clear();
    }
};

TEST_F(CMsgMapTest, RoutesEachKindOfMessageToItsHandler)
{
    CTestWnd wnd;
    Create(wnd);
    // The sender's handle is not a real window. The two structures differ only in their code,
    // which shows that the id alone doesn't select the handler.
    NMHDR nmhdr{reinterpret_cast<HWND>(1), kIdList, kNotifyCode};
    NMHDR nmhdrOther{reinterpret_cast<HWND>(1), kIdList, UINT(-99)};
    struct ROW { const char* name; UINT nMsg; WPARAM wParam; LPARAM lParam; std::vector<std::string> log; LRESULT lResult; };
    // A handled command returns 1, and one that reaches the class procedure returns 0. The
    // disabled command gives 1 with an empty log: it counts as handled although its handler
    // doesn't run. Id 210 lies one past the range and falls through to the default. OnPrivate logs
    // nothing, so its row is judged by 3 + 4 = 7 alone.
    const ROW rows[] = {
        {"WM_SIZE", WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40), {"size 0 30x40"}, 0},
        {"menu command", WM_COMMAND, MAKEWPARAM(kIdSave, 0), 0, {"save"}, 1},
        {"accelerator command", WM_COMMAND, MAKEWPARAM(kIdSave, 1), 0, {"save"}, 1},
        {"first of a range", WM_COMMAND, MAKEWPARAM(kIdFirstRange, 0), 0, {"range 200"}, 1},
        {"last of a range", WM_COMMAND, MAKEWPARAM(kIdLastRange, 0), 0, {"range 209"}, 1},
        {"past a range", WM_COMMAND, MAKEWPARAM(kIdLastRange + 1, 0), 0, {"default 273 210"}, 0},
        {"disabled command is dropped", WM_COMMAND, MAKEWPARAM(kIdDisabled, 0), 0, {}, 1},
        {"notification", WM_NOTIFY, kIdList, reinterpret_cast<LPARAM>(&nmhdr), {"notify 300"}, 55},
        {"other notification", WM_NOTIFY, kIdList, reinterpret_cast<LPARAM>(&nmhdrOther), {"default 78 300"}, 0},
        {"ON_MESSAGE", kMsgPrivate, 3, 4, {}, 7},
        {"registered message", g_nRegistered, 9, 0, {"registered 9"}, 77},
        {"unmapped message", WM_USER + 9, 1, 0, {"default 1033 1"}, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_log.clear();
        EXPECT_EQ(wnd.SendMessage(r.nMsg, r.wParam, r.lParam), r.lResult);
        EXPECT_EQ(g_log, r.log);
    }
}

TEST_F(CMsgMapTest, UnhandledMessagesGetTheDefaultProcessing)
{
    CTestWnd wnd;
    Create(wnd);
    // DefWindowProc stores the title, so reading it back proves that the message got through the
    // map to the default processing.
    wnd.SetWindowText("a title");                         // WM_SETTEXT, not mapped
    CString strTitle;
    wnd.GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "a title");
}

TEST_F(CMsgMapTest, DerivedMapComesFirstAndBaseMapStillAnswers)
{
    CDerivedWnd wnd;
    Create(wnd);
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(5, 6));
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kIdSave, 0), 0);
    // A single "size" entry shows that the base's WM_SIZE entry isn't run again after the derived
    // one. "save" is found in the base map, since the derived map has no such command.
    EXPECT_EQ(g_log, (std::vector<std::string>{"derived size", "size 0 5x6", "save"}));
}

// A target further along the route (as a document is after its view).
class CHelperTarget : public CCmdTarget {
public:
    void OnHelperCommand() { Log("helper"); }
    void OnUpdateHelper(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); Log("helper state"); }
    DECLARE_MESSAGE_MAP()
};

constexpr UINT kIdHelper = 400;
constexpr UINT kIdNowhere = 401;

BEGIN_MESSAGE_MAP(CHelperTarget, CCmdTarget)
    ON_COMMAND(kIdHelper, OnHelperCommand)
    ON_UPDATE_COMMAND_UI(kIdHelper, OnUpdateHelper)
END_MESSAGE_MAP()

class CRoutingWnd : public CTestWnd {
public:
    CHelperTarget m_helper;
    // Commands and state queries both come through here, told apart by nCode. The window's own
    // maps go first, and the helper is asked only when they return FALSE, so an id mapped in both
    // would go to the window.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (CTestWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
        return m_helper.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// Records what an update handler asked for.
class CRecordCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_nEnabled = bOn;
    }
    void SetCheck(int nCheck) override { m_nCheck = nCheck; }
    // -1 means that the method was never called, which keeps it apart from a recorded FALSE (0) or
    // TRUE (1).
    int m_nEnabled = -1;
    int m_nCheck = -1;
};

TEST_F(CMsgMapTest, CommandsAndStatesFollowTheRoute)
{
    CRoutingWnd wnd;
    Create(wnd);
    wnd.SendMessage(WM_COMMAND, MAKEWPARAM(kIdHelper, 0), 0);
    // The state handler is logged first because a command's state is queried before the command
    // runs; that is also how a disabled command gets dropped.
    EXPECT_EQ(g_log, (std::vector<std::string>{"helper state", "helper"}));

    struct ROW { const char* name; UINT nID; BOOL bDisableIfNoHandler; BOOL bHandled; int nEnabled; int nCheck; };
    // The return value only tells whether a state handler was found. kIdSave has none, so it
    // returns FALSE, yet it is enabled because a command handler exists. kIdNowhere has neither
    // and is disabled, unless bDisableIfNoHandler is FALSE, in which case Enable isn't called at
    // all.
    const ROW rows[] = {
        {"state handler further on", kIdHelper, TRUE, TRUE, -1, 1},
        {"state handler that disables", kIdDisabled, TRUE, TRUE, FALSE, -1},
        {"command without state handler", kIdSave, TRUE, FALSE, TRUE, -1},
        {"no handler at all", kIdNowhere, TRUE, FALSE, FALSE, -1},
        {"no handler, left alone", kIdNowhere, FALSE, FALSE, -1, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        CRecordCmdUI state;
        state.m_nID = r.nID;
        EXPECT_EQ(state.DoUpdate(&wnd, r.bDisableIfNoHandler), r.bHandled);
        EXPECT_EQ(state.m_nEnabled, r.nEnabled);
        EXPECT_EQ(state.m_nCheck, r.nCheck);
    }
}

class CThrowingWnd : public CWnd {
public:
    // Number of the message whose handler throws; 0 matches neither check, so nothing throws.
    int m_nThrowOn = 0;
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (m_nThrowOn == WM_CREATE)
            AfxThrowUserException();
        return CWnd::OnCreate(lpcs);
    }
    void OnSize(UINT, int, int)
    {
        if (m_nThrowOn == WM_SIZE)
            AfxThrowUserException();
    }
    void OnDestroy()
    {
        Log("destroy");
        CWnd::OnDestroy();
    }
    void PostNcDestroy() override { Log("post nc destroy"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(CMsgMapTest, ExceptionsStopAtTheWindowProcedure)
{
    CThrowingWnd wnd;
    wnd.m_nThrowOn = WM_SIZE;
    // m_nThrowOn is already set, so a WM_SIZE sent during creation would throw as well, and
    // creation must still succeed.
    Create(wnd);
    // The exception is turned into a result of 0 and the window lives on, unlike the WM_CREATE
    // case below, where creation fails and the object ends up without a handle.
    EXPECT_EQ(wnd.SendMessage(WM_SIZE, 0, MAKELPARAM(1, 1)), 0);
    EXPECT_TRUE(IsWindow(wnd.m_hWnd));

    CThrowingWnd failing;
    failing.m_nThrowOn = WM_CREATE;
    EXPECT_FALSE(failing.CreateEx(0, TestClass(), "x", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(failing.m_hWnd, nullptr);
}

TEST_F(CMsgMapTest, DestroyingTheWindowLetsGoOfTheObject)
{
    CThrowingWnd wnd;
    Create(wnd);
    // Saved because destroying the window sets m_hWnd to null, while the checks below still need
    // the handle.
    const HWND hWnd = wnd.m_hWnd;
    EXPECT_TRUE(wnd.DestroyWindow());
    EXPECT_EQ(g_log, (std::vector<std::string>{"destroy", "post nc destroy"}));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_FALSE(IsWindow(hWnd));
}

TEST_F(CMsgMapTest, TemporaryAndPermanentObjects)
{
    // Created through the Windows API directly, so no CWnd is attached and the permanent lookup
    // finds nothing.
    const HWND hWnd = CreateWindowExA(0, TestClass(), "plain", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    CWnd* pTemp = CWnd::FromHandle(hWnd);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hWnd);
    EXPECT_EQ(CWnd::FromHandle(hWnd), pTemp);              // the same stand-in until idle time

    {
        CTestWnd wnd;
        ASSERT_TRUE(wnd.SubclassWindow(hWnd));
        // Subclassing makes wnd the permanent object of this handle, and it takes precedence over
        // the temporary one that pTemp points to.
        EXPECT_EQ(CWnd::FromHandle(hWnd), &wnd);
        g_log.clear();
        SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(kIdSave, 0), 0);
        // wnd has no entry for this message, so it goes on to the procedure the window had before,
        // ClassProc.
        SendMessageA(hWnd, WM_USER + 9, 2, 0);
        EXPECT_EQ(g_log, (std::vector<std::string>{"save", "default 1033 2"}));
        // Must happen before wnd goes out of scope, so that the object no longer holds the handle
        // when it is destroyed. The command sent next lands in ClassProc, which shows that the old
        // procedure is back.
        EXPECT_EQ(wnd.UnsubclassWindow(), hWnd);
        g_log.clear();
        SendMessageA(hWnd, WM_COMMAND, MAKEWPARAM(kIdSave, 0), 0);
        EXPECT_EQ(g_log, (std::vector<std::string>{"default 273 100"}));
    }
    EXPECT_TRUE(IsWindow(hWnd));                            // a detached window outlives the object
    DestroyWindow(hWnd);
    // Frees the temporary objects, so pTemp is invalid from here on.
    CWnd::DeleteTempMap();
}

} // namespace
