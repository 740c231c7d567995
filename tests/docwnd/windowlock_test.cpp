// windowlock_test.cpp: the window lock over an MDI client holding one document frame (its group
// view and document window): nesting, held messages and paints, suspension, the saved level,
// the cancel flag and the wait cursor.
#include "core/app.h"
#include "core/freeze.h"
#include "core/wndhelpers.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "frame/childwnds.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/win/cursor.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr char kClass[] = "WindowLockTestWindow";

struct SEEN {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    bool operator==(const SEEN&) const = default;
};
std::vector<SEEN> s_seen;

LRESULT CALLBACK RecordingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_CHAR:
    case WM_COMMAND:
    case WM_PAINT:
    case WM_TIMER:
    case 0x80D:
        s_seen.push_back({hWnd, uMsg, wParam});
        break;
    default:
        break;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class WindowLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VwWndStateReset();
        FrmPaneSeamsReset();
        g_frmSeams = FRMSEAMS{};
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        m_hMain = Make(nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0);
        m_hMdi = Make(m_hMain, WS_CHILD | WS_VISIBLE, 0);
        m_hFrame = Make(m_hMdi, WS_CHILD | WS_VISIBLE, 0);
        m_hGroup = Make(m_hFrame, WS_CHILD | WS_VISIBLE, 0);
        m_hDoc = Make(m_hGroup, WS_CHILD | WS_VISIBLE, kVwDocClientId);
        m_hOther = Make(m_hMain, WS_CHILD | WS_VISIBLE, 0);
        m_savedMain = g_hWndMain;
        m_savedMdi = g_hWndMDIClient;
        g_hWndMain = m_hMain;
        g_hWndMDIClient = m_hMdi;
        g_frmSeams.ahDocFrames[0] = m_hFrame;
        m_info.frameWnd = m_hFrame;
        m_info.groupView = m_hGroup;
        FrmSetDocWndInfo(&m_info);
        Pump();
        s_seen.clear();
    }
    void TearDown() override
    {
        while (g_vwWnd.cWindowLock > 0)
            CmdEndWindowLock();
        DestroyWindow(m_hOther);
        DestroyWindow(m_hMain);
        Pump();
        g_hWndMain = m_savedMain;
        g_hWndMDIClient = m_savedMdi;
        g_frmSeams = FRMSEAMS{};
        FrmPaneSeamsReset();
        VwWndStateReset();
        g_appChildWnds = APPCHILDWNDS{};
        UnregisterClassA(kClass, nullptr);
    }
    static HWND Make(HWND hParent, DWORD dwStyle, UINT uId)
    {
        return CreateWindowExA(0, kClass, "", dwStyle, 0, 0, 300, 300, hParent,
                               reinterpret_cast<HMENU>(static_cast<UINT_PTR>(uId)), nullptr, nullptr);
    }
    static void Pump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    static WNDPROC ProcOf(HWND hWnd) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hWnd, GWLP_WNDPROC)); }
    bool Locked(HWND hWnd) const { return ProcOf(hWnd) == AppFrozenWndProc; }

    HWND m_hMain = nullptr, m_hMdi = nullptr, m_hFrame = nullptr, m_hGroup = nullptr, m_hDoc = nullptr;
    HWND m_hOther = nullptr;
    HWND m_savedMain = nullptr, m_savedMdi = nullptr;
    DOCWNDINFO m_info{};
};

TEST_F(WindowLockTest, NestedLocksEndOnlyWithTheLastEndWhichRepaintsAndDeliversInOrder)
{
    SetFocus(m_hDoc);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CmdBeginWindowLock(7 + i), 0);
    EXPECT_EQ(g_vwWnd.cWindowLock, 3);
    EXPECT_EQ(g_vwWnd.nLockValue, 7) << "the first lock's value";
    EXPECT_EQ(g_vwWnd.hLockFocus, m_hDoc);
    for (HWND h : {m_hMain, m_hFrame, m_hGroup, m_hDoc})
        EXPECT_TRUE(Locked(h));
    EXPECT_FALSE(Locked(m_hOther));
    EXPECT_FALSE(IsWindowEnabled(m_hMdi));
    EXPECT_TRUE(EdtWindowLocked());

    // Typing and commands are held, SetCancel and CtrlBreak dropped, paints only noted.
    SetFocus(m_hOther);
    SendMessageA(m_hDoc, WM_CHAR, 'x', 0);
    SendMessageA(m_hDoc, WM_COMMAND, 0x8146, 0);
    SendMessageA(m_hDoc, WM_CHAR, 0x8236, 0);
    SendMessageA(m_hMain, WM_COMMAND, 0x1234, 0);
    SendMessageA(m_hGroup, 0x80D, 3, 0);
    InvalidateRect(m_hDoc, nullptr, TRUE);
    EXPECT_EQ(SendMessageA(m_hDoc, WM_PAINT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(m_hDoc, WM_PAINT, 0, 0), 1);
    EXPECT_EQ(SendMessageA(m_hMain, WM_TIMER, 1, 0), 0);
    EXPECT_TRUE(s_seen.empty());

    CmdEndWindowLock();
    CmdEndWindowLock();
    EXPECT_TRUE(Locked(m_hDoc)) << "two of three ends";
    EXPECT_TRUE(s_seen.empty());
    CmdEndWindowLock();
    EXPECT_EQ(g_vwWnd.cWindowLock, 0);
    for (HWND h : {m_hMain, m_hFrame, m_hGroup, m_hDoc})
        EXPECT_EQ(ProcOf(h), RecordingProc);
    EXPECT_TRUE(IsWindowEnabled(m_hMdi));
    EXPECT_EQ(GetFocus(), m_hDoc) << "the focus noted at the first lock";
    const std::vector<SEEN> delivered = {{m_hDoc, WM_CHAR, 'x'}, {m_hMain, WM_COMMAND, 0x1234}, {m_hGroup, 0x80D, 3}};
    EXPECT_EQ(s_seen, delivered) << "sent in the order held, before any paint";
    s_seen.clear();
    RECT rc{};
    EXPECT_TRUE(GetUpdateRect(m_hDoc, &rc, FALSE)) << "the window painted while locked is painted again";
    Pump();
    int cPaints = 0, cTimers = 0;
    for (const SEEN& s : s_seen) {
        cPaints += s.hWnd == m_hDoc && s.uMsg == WM_PAINT ? 1 : 0;
        cTimers += s.hWnd == m_hMain && s.uMsg == WM_TIMER && s.wParam == 1 ? 1 : 0;
    }
    EXPECT_EQ(cPaints, 1);
    EXPECT_EQ(cTimers, 1) << "the missed tick is posted";
    EXPECT_EQ(CmdEndWindowLock(), 0) << "an end too many does nothing";
    EXPECT_EQ(g_vwWnd.cWindowLock, 0);
}

TEST_F(WindowLockTest, HeldMessagesOfADestroyedWindowAreDropped)
{
    const HWND hDoc2 = Make(m_hFrame, WS_CHILD, 0);
    CmdBeginWindowLock(0);
    SendMessageA(m_hDoc, WM_COMMAND, 0x22, 0);
    SendMessageA(m_hFrame, WM_COMMAND, 0x21, 0);
    DestroyWindow(m_hDoc);   // its WM_NCDESTROY still reaches its own procedure
    EXPECT_FALSE(IsWindow(m_hDoc));
    CmdEndWindowLock();
    EXPECT_EQ(s_seen, (std::vector<SEEN>{{m_hFrame, WM_COMMAND, 0x21}}));
    DestroyWindow(hDoc2);
}

TEST_F(WindowLockTest, SuspendTakesTheLockOffAndResumePutsItBack)
{
    CmdBeginWindowLock(0);
    CmdBeginWindowLock(0);
    SendMessageA(m_hDoc, WM_CHAR, 'y', 0);
    VwSuspendWindowLock();
    EXPECT_EQ(g_vwWnd.cWindowLock, 0);
    EXPECT_FALSE(Locked(m_hDoc));
    EXPECT_TRUE(IsWindowEnabled(m_hMdi));
    EXPECT_EQ(s_seen, (std::vector<SEEN>{{m_hDoc, WM_CHAR, 'y'}})) << "held messages are delivered";
    // An end while suspended lowers the saved count.
    CmdEndWindowLock();
    EXPECT_EQ(g_vwWnd.cLockSaved, 1);
    VwResumeWindowLock();
    EXPECT_EQ(g_vwWnd.cWindowLock, 1);
    EXPECT_TRUE(Locked(m_hDoc));
    EXPECT_TRUE(Locked(m_hFrame));
    EXPECT_FALSE(Locked(m_hGroup)) << "the group views stay as they are";
    EXPECT_FALSE(IsWindowEnabled(m_hMdi));
    CmdEndWindowLock();
    EXPECT_FALSE(Locked(m_hDoc));
}

TEST_F(WindowLockTest, RestoringASavedLevelEndsWhatTheCommandLeft)
{
    const struct {
        const char* name;
        int nNow;
        int nSaved;
        int nAfter;
    } rows[] = {
        {"same count: nothing", 1, 1, 1},
        {"one left behind: back to the saved count", 2, 1, 1},
        {"left at 1 over 0: the lock ends", 1, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < row.nNow; ++i)
            CmdBeginWindowLock(0);
        VwRestoreLockLevel(row.nSaved, 0);
        EXPECT_EQ(g_vwWnd.cWindowLock, row.nAfter);
        EXPECT_EQ(Locked(m_hDoc), row.nAfter > 0);
        while (g_vwWnd.cWindowLock > 0)
            CmdEndWindowLock();
    }
}

TEST_F(WindowLockTest, TooManyWindowsForTheTableLockNothingButStillCount)
{
    std::vector<HWND> frames;
    for (int i = 0; i < kVwLockFramesMax; ++i) {
        frames.push_back(Make(m_hMdi, WS_CHILD, 0));
        g_frmSeams.ahDocFrames[1 + i] = frames.back();
    }
    CmdBeginWindowLock(0);
    EXPECT_EQ(g_vwWnd.cWindowLock, 1);
    EXPECT_FALSE(Locked(m_hDoc));
    EXPECT_FALSE(Locked(m_hMain));
    CmdEndWindowLock();
    EXPECT_EQ(g_vwWnd.cWindowLock, 0);
    for (HWND h : frames)
        DestroyWindow(h);
}

TEST_F(WindowLockTest, TheCancelFlagIsSetClearedAndPolledOnce)
{
    EXPECT_EQ(VwSetCancelCommand(nullptr), 0);
    EXPECT_TRUE(CmdPollCancel());
    EXPECT_FALSE(CmdPollCancel()) << "the poll cleared it";
    VwSetCancelCommand(nullptr);
    EXPECT_EQ(VwClearCancelCommand(nullptr), 0);
    EXPECT_FALSE(CmdPollCancel());
}

TEST_F(WindowLockTest, TheWaitCursorComesAndGoesExceptDuringALivePreview)
{
    const HCURSOR hWait = LoadCursorA(nullptr, IDC_WAIT);
    const HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
    SetCursor(hArrow);
    CmdBeginWaitCursor();
    EXPECT_EQ(GetCursor(), hWait);
    CmdEndWaitCursor();
    EXPECT_NE(GetCursor(), hWait);
    g_vwWnd.dwFlags |= kVwWndLivePreview;
    SetCursor(hArrow);
    CmdBeginWaitCursor();
    EXPECT_EQ(GetCursor(), hArrow);
    SetCursor(hWait);
    CmdEndWaitCursor();
    EXPECT_EQ(GetCursor(), hWait);
}

}  // namespace
