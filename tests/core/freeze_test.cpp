// freeze_test.cpp: frozen windows hold commands and typing for replay, put paints off, show the
// wait cursor over the main window and still let a window destroyed meanwhile end properly.
#include "cmdnumbers.h"
#include "core/freeze.h"

#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "frame/childwnds.h"
#include "platform/win/cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr char kClass[] = "FreezeTestWindow";

// lParam is not kept, so two entries are equal when window, message and wParam agree. The
// defaulted operator== lets a test compare a whole log with a vector and lets std::count look for
// one entry.
struct LOGGED {
    HWND hWnd;
    UINT uMsg;
    WPARAM wParam;
    bool operator==(const LOGGED&) const = default;
};
std::vector<LOGGED> s_log;

// Logs the messages a test looks for and passes everything on.
LRESULT CALLBACK LoggingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Only the messages the tests ask about are logged. Creating, showing and pumping windows
    // brings many others, which would break the exact comparisons of s_log.
    switch (uMsg) {
    case WM_COMMAND:
    case WM_CHAR:
    case WM_PAINT:
    case WM_NCDESTROY:
    case kFreezeHeldMessageA:
    case kFreezeHeldMessageB:
        s_log.push_back({hWnd, uMsg, wParam});
        break;
    default:
        break;
    }
    // DefWindowProcA validates the update region on WM_PAINT. Without that the same paint would be
    // fetched again on every round of Pump.
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void Pump()
{
    MSG msg;
    // The bound of 100 messages ends the loop even if a window stays invalid, since PeekMessageA
    // goes on returning WM_PAINT for such a window.
    for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

// A main window and a child in the child-window table (the main window at index 1).
class FreezeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = LoggingProc;
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        m_hMain = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
        m_hChild = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, m_hMain, nullptr, nullptr, nullptr);
        m_hOther = CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, 60, 0, 50, 50, m_hMain, nullptr, nullptr, nullptr);
        g_appChildWnds = APPCHILDWNDS{};
        // The children take the entries on either side of the main window, so the tests reach
        // windows both before and after it in the table.
        g_appChildWnds.aEntries[0].hWnd = m_hChild;
        g_appChildWnds.aEntries[kAppChildMainIndex].hWnd = m_hMain;
        g_appChildWnds.aEntries[2].hWnd = m_hOther;
        g_appChildWnds.cEntries = 3;
        // Showing new windows leaves paints pending. They are delivered here and dropped from the
        // log, so a test starts with nothing pending and nothing logged.
        Pump();
        s_log.clear();
    }
    void TearDown() override
    {
        // A test that stops early may leave the lock held or the windows frozen. Both are undone
        // before the windows go, so that their own procedures are back when they are destroyed.
        g_vwWnd.cWindowLock = 0;
        AppThawWindows();
        if (IsWindow(m_hMain))
            DestroyWindow(m_hMain);
        g_appChildWnds = APPCHILDWNDS{};
        Pump();
        // A class can be unregistered only when no window of it is left; destroying the main
        // window has already taken its children.
        UnregisterClassA(kClass, nullptr);
    }
    HWND m_hMain = nullptr;
    HWND m_hChild = nullptr;
    HWND m_hOther = nullptr;
};

TEST_F(FreezeTest, CommandsAndTypingAreHeldAndReplayedInOrderWhenTheLockEnds)
{
    // Two locks, so that the first CmdEndWindowLock must keep the freeze and only the second ends
    // it.
    g_vwWnd.cWindowLock = 2;
    AppFreezeWindows();
    EXPECT_EQ(SendMessageA(m_hChild, WM_COMMAND, 0x1234, 0), 0);
    // Set-cancel and Ctrl+Break are answered with 0 like the rest but not held: of the seven
    // messages sent here, three are dropped and four are kept.
    EXPECT_EQ(SendMessageA(m_hChild, WM_COMMAND, kCmdSetCancel, 0), 0);
    EXPECT_EQ(SendMessageA(m_hMain, WM_CHAR, 'a', 0), 0);
    EXPECT_EQ(SendMessageA(m_hChild, WM_CHAR, kCmdCtrlBreak, 0), 0);
    EXPECT_EQ(SendMessageA(m_hOther, kFreezeHeldMessageA, 7, 0), 0);
    EXPECT_EQ(SendMessageA(m_hMain, kFreezeHeldMessageB, 8, 0), 0);
    EXPECT_EQ(SendMessageA(m_hChild, WM_COMMAND, kCmdCtrlBreak, 0), 0);
    EXPECT_TRUE(s_log.empty()) << "nothing reaches the windows while frozen";
    EXPECT_EQ(AppFrozenHeldMessages().size(), 4u);

    CmdEndWindowLock();
    Pump();
    EXPECT_TRUE(s_log.empty()) << "the lock is still held once";
    CmdEndWindowLock();
    EXPECT_FALSE(g_fAppFreezing);
    const std::vector<LOGGED> expected = {
        {m_hChild, WM_COMMAND, 0x1234}, {m_hMain, WM_CHAR, 'a'},
        {m_hOther, kFreezeHeldMessageA, 7}, {m_hMain, kFreezeHeldMessageB, 8},
    };
    // No Pump comes between the last unlock and this comparison, so the held messages must have
    // been delivered inside CmdEndWindowLock, in the order they were sent.
    EXPECT_EQ(s_log, expected);
    EXPECT_TRUE(AppFrozenHeldMessages().empty());

    // The windows have their own procedures again.
    s_log.clear();
    SendMessageA(m_hChild, WM_COMMAND, kCmdSetCancel, 0);
    EXPECT_EQ(s_log, (std::vector<LOGGED>{{m_hChild, WM_COMMAND, kCmdSetCancel}}));
}

TEST_F(FreezeTest, PaintsArePutOffAndTheMainWindowShowsTheWaitCursor)
{
    AppFreezeWindows();
    // The main frame's paint is validated too: left pending it would come back on every round.
    InvalidateRect(m_hMain, nullptr, TRUE);
    // The message is sent directly, so the 1 is the answer of the frozen procedure itself;
    // DefWindowProcA would return 0.
    EXPECT_EQ(SendMessageA(m_hMain, WM_PAINT, 0, 0), 1);
    InvalidateRect(m_hChild, nullptr, TRUE);
    EXPECT_EQ(SendMessageA(m_hChild, WM_PAINT, 0, 0), 1);
    EXPECT_EQ(g_appChildWnds.aEntries[0].fNeedsRepaint, TRUE);
    EXPECT_EQ(g_appChildWnds.aEntries[kAppChildMainIndex].fNeedsRepaint, TRUE);
    RECT rc{};
    EXPECT_FALSE(GetUpdateRect(m_hChild, &rc, FALSE)) << "validated without drawing";
    EXPECT_FALSE(GetUpdateRect(m_hMain, &rc, FALSE)) << "no paint keeps coming back";
    EXPECT_EQ(SendMessageA(m_hMain, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hMain), HTCLIENT), 1);
    EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, IDC_WAIT));
    // A child leaves the cursor alone and answers 0; the main window's 1 says that the cursor has
    // been set.
    EXPECT_EQ(SendMessageA(m_hChild, WM_SETCURSOR, reinterpret_cast<WPARAM>(m_hChild), HTCLIENT), 0);
    EXPECT_TRUE(s_log.empty());

    AppThawWindows();
    EXPECT_TRUE(GetUpdateRect(m_hChild, &rc, FALSE)) << "the window that missed a paint is painted now";
    EXPECT_TRUE(GetUpdateRect(m_hMain, &rc, FALSE));
    Pump();
    // The paint arrives through the queue once thawing has invalidated the window, and it arrives
    // once however it was put off.
    EXPECT_EQ(std::count(s_log.begin(), s_log.end(), LOGGED{m_hChild, WM_PAINT, 0}), 1);

    // With freezing off the procedure answers nothing.
    EXPECT_EQ(AppFrozenWndProc(m_hMain, WM_SETCURSOR, 0, 0), 0);
}

TEST_F(FreezeTest, WindowDestroyedWhileFrozenStillGetsItsLastMessage)
{
    AppFreezeWindows();
    DestroyWindow(m_hChild);
    // DestroyWindow sends WM_NCDESTROY before it returns, so the log can be read without pumping.
    // Thawing afterwards has to pass over the entry that is now null.
    EXPECT_EQ(s_log, (std::vector<LOGGED>{{m_hChild, WM_NCDESTROY, 0}}));
    EXPECT_EQ(g_appChildWnds.aEntries[0].hWnd, nullptr) << "its entry is cleared";
    s_log.clear();
    AppThawWindows();
    EXPECT_TRUE(s_log.empty());
}

}  // namespace
