// framehandlers_test.cpp: the frames' shared small handlers (activation, the automation event,
// a new title) and the part a document window edits in place.
#include "frame/hostdlgstage.h"
#include "frame/framehandlers.h"

#include "core/appids.h"
#include "core/vbahost.h"
#include "support/seamcalls.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "objects/partseams.h"
#include "objects/seams.h"
#include "platform/afx/wnd.h"
#include "platform/vba/vbakit.h"
#include "platform/com/comclass.h"
#include "platform/com/comobj.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the handlers that frame windows share by sending real window messages to a bare CWnd, and
// checks the part edited in place through records filled by hand. The tests see the handlers'
// outward calls in a global log, which this helper turns into "name value" strings and then
// empties, so a second read shows only newer calls. The fixture clears that log once its window
// exists and puts the shared globals back afterwards, because they outlive a single test.
std::vector<std::string> FrameCalls()
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls())
        v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
    EngSeamCallsClear();
    return v;
}

// A frame-like window that hands WM_GETTEXTLENGTH and WM_ACTIVATE to the shared handlers.
class CHandlerWnd : public CWnd {
public:
    // Both message parameters are dropped; the answer comes back from the window's default
    // handling, which the shared handler runs itself.
    LRESULT OnTextLength(WPARAM, LPARAM) { return FrmFireAppEventThenDefault(this); }
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized)
    {
        FrmFrameOnActivate(this, nState, pWndOther, bMinimized);
    }
    void OnEnable(BOOL bEnable) { FrmFrameOnEnable(this, bEnable); }
    DECLARE_MESSAGE_MAP()
};

// ON_MESSAGE names its handler, but the two ON_WM_ macros bind to OnActivate and OnEnable by fixed
// name and signature, so those methods can't be renamed.
BEGIN_MESSAGE_MAP(CHandlerWnd, CWnd)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnTextLength)
    ON_WM_ACTIVATE()
    ON_WM_ENABLE()
END_MESSAGE_MAP()

class FrameHandlersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "seven", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
        // Creating the window may already send messages through the map, so the log is emptied
        // only afterwards.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The window goes first and the log is cleared last, so nothing logged during destruction
        // reaches the next test.
        m_wnd.DestroyWindow();
        g_frmSeams = FRMSEAMS{};
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
        EngSeamCallsClear();
    }
    CHandlerWnd m_wnd;
};

TEST_F(FrameHandlersTest, AppEventGoesToTheSinkBeforeTheDefaultHandling)
{
    // The window's title is "seven", so its text length is 5.
    EXPECT_EQ(SendMessageA(m_wnd.m_hWnd, WM_GETTEXTLENGTH, 0, 0), 5) << "the default handling's answer";
    EXPECT_EQ(FrameCalls(), std::vector<std::string>{"FrmNotifyAppSink 0"});
}

TEST_F(FrameHandlersTest, ActivationWithoutAnAssistantListReportsNothing)
{
    ASSERT_FALSE(FrmAssistantListKept());
    SendMessageA(m_wnd.m_hWnd, WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(FrameCalls().empty());
}

TEST_F(FrameHandlersTest, TheMacroHostWindowFollowsTheFrameOnlyWhileTheHostIsUp)
{
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    ASSERT_TRUE(SUCCEEDED(VbaKitPublishRuntime(kClsidVbaRuntime)));
    VbaKitTestReset();
    IVbaHost* pHost = nullptr;
    ASSERT_TRUE(SUCCEEDED(CoCreateInstance(kClsidVbaRuntime, nullptr, CLSCTX_INPROC_SERVER, kIidVbaHost,
                                           reinterpret_cast<void**>(&pHost))));
    CWnd hostWnd;
    ASSERT_TRUE(hostWnd.CreateEx(0, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 50, 50, nullptr, nullptr));
    struct ROW {
        const char* pszName;
        BOOL fReady;
        bool fHost;
        bool fHostWindow;
        bool fFollows;
    };
    // The last three rows each take away one of the three conditions, which shows that all of them
    // are needed.
    const ROW rows[] = {
        {"the host is up with a window", TRUE, true, true, true},
        {"the host is not up", FALSE, true, true, false},
        {"no host object", TRUE, false, true, false},
        {"the host has no window", TRUE, true, false, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_objSeams.fVbaReady = r.fReady;
        g_pVbaHost = r.fHost ? pHost : nullptr;
        g_vbaKitTest.hWndHost = r.fHostWindow ? hostWnd.m_hWnd : nullptr;
        // EnableWindow sends WM_ENABLE only on a change of state, so both windows must stand
        // enabled before the frame is disabled.
        EnableWindow(hostWnd.m_hWnd, TRUE);
        EnableWindow(m_wnd.m_hWnd, FALSE);
        EXPECT_FALSE(IsWindowEnabled(m_wnd.m_hWnd)) << "the framework's handling still runs";
        EXPECT_EQ(!IsWindowEnabled(hostWnd.m_hWnd), r.fFollows);
        EnableWindow(m_wnd.m_hWnd, TRUE);
        EXPECT_TRUE(IsWindowEnabled(hostWnd.m_hWnd));
    }
    // The global is cleared before the reference is released, so it never points at a host that is
    // gone.
    g_pVbaHost = nullptr;
    g_objSeams = OBJSEAMS{};
    hostWnd.DestroyWindow();
    pHost->Release();
    VbaKitTestReset();
    VbaKitWithdrawRuntime();
    CoUninitialize();
}

TEST_F(FrameHandlersTest, NewTitleClearsTheCachedTitleByte)
{
    FrmWndExtra(m_wnd.m_hWnd)->bTitleCached = 1;
    FrmDocFrameOnSetText(m_wnd.m_hWnd);
    EXPECT_EQ(FrmWndExtra(m_wnd.m_hWnd)->bTitleCached, 0);
    FrmDocFrameOnSetText(nullptr);   // no window: nothing to clear
}

TEST_F(FrameHandlersTest, PartComesFromTheInPlaceContainerOfTheWindowsRecord)
{
    const HWND hPane = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_wnd.m_hWnd, nullptr, nullptr, nullptr);
    OBJPART part{};
    part.pszName = "Part";
    OBJCONTAINER container{&part, "Budget.xls"};
    DOCWNDLINKS links{};
    DOCWNDINFO info{};
    info.frameWnd = m_wnd.m_hWnd;
    info.fileName = "/home/u/letters/report.qm";

    struct ROW { const char* name; DOCWNDLINKS* pLinks; void* pContainer; OBJPART* pPart; bool fPart; };
    const ROW rows[] = {
        {"no shared record", nullptr, nullptr, nullptr, false},
        {"no container", &links, nullptr, nullptr, false},
        {"a container editing nothing", &links, &container, nullptr, false},
        {"a part edited in place", &links, &container, &part, true},
    };
    EXPECT_EQ(FrmWindowPart(hPane), nullptr) << "no record at all";
    EXPECT_EQ(FrmUpdatePartTitle(hPane), 0);
    // Made only after the checks without a record, and declared after info, so it is destroyed
    // before the record it points to.
    const CHostDlgStage hostDlg(&info);
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The stage keeps a pointer to info, so each row's change is seen without calling Show
        // again.
        info.binding = row.pLinks;
        links.inPlaceContainer = row.pContainer;
        container.pPart = row.pPart;
        g_strObjSeamPartTitle.clear();
        EXPECT_EQ(FrmWindowPart(hPane), row.pPart) << "found from a child of the frame";
        EXPECT_EQ(FrmUpdatePartTitle(hPane), row.fPart ? 1 : 0);
        // The title joins the document's file name without its folder to the container's name:
        // "/home/u/letters/report.qm" and "Budget.xls" give "report.qm|Budget.xls".
        EXPECT_EQ(g_strObjSeamPartTitle, row.fPart ? "report.qm|Budget.xls" : "");
    }
    DestroyWindow(hPane);
}

}  // namespace
