// msgtimer_test.cpp: timers on the driven clock.
#include "wndseq.h"

#include <vector>

namespace {

using MsgTimerTest = SeqTest;

TEST_F(MsgTimerTest, FiresOnlyWhenTheClockPassesItsInterval)
{
    HWND h = MakeTop(WS_POPUP);
    ASSERT_EQ(SetTimer(h, 7, 100, nullptr), 7u);
    struct ROW {
        const char* name;
        DWORD dwAdvance;
        bool bFires;
    };
    // The rows build on one another and must stay in this order. 99 + 1 reaches the 100 ms
    // interval, then 50 + 50 reaches it again. Advancing 1000 covers ten intervals but gives one
    // message, and the row with 0 shows that the other nine are not made up later.
    const ROW rows[] = {
        {"before the interval", 99, false},
        {"at the interval", 1, true},
        {"right after firing", 50, false},
        {"a whole interval after firing", 50, true},
        {"many intervals late: still one", 1000, true},
        {"nothing owed after the late one", 0, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        PlatClockAdvance(row.dwAdvance);
        SeqPump();
        if (row.bFires)
            EXPECT_TRUE(SeqIs({{WM_TIMER, kQueued | kParent | kWParam, 7}, {WM_TIMER, kProc | kParent | kWParam, 7}}));
        else
            EXPECT_TRUE(SeqIs({}));
    }
    EXPECT_TRUE(KillTimer(h, 7));
    PlatClockAdvance(500);
    SeqPump();
    EXPECT_TRUE(SeqIs({}));
    // The timer is already gone, so a second kill reports failure.
    EXPECT_FALSE(KillTimer(h, 7));
}

TEST_F(MsgTimerTest, NeverComesWhileOtherMessagesWait)
{
    HWND h = MakeTop(WS_POPUP);
    SetTimer(h, 1, 10, nullptr);
    // The timer is due before either message is posted, yet its WM_TIMER comes out after both.
    PlatClockAdvance(10);
    PostMessageA(h, WM_USER + 1, 0, 0);
    PostMessageA(h, WM_USER + 2, 0, 0);
    SeqPump();
    EXPECT_TRUE(SeqIs({
        {WM_USER + 1, kQueued | kParent}, {WM_USER + 1, kProc | kParent},
        {WM_USER + 2, kQueued | kParent}, {WM_USER + 2, kProc | kParent},
        {WM_TIMER, kQueued | kParent}, {WM_TIMER, kProc | kParent},
    }));
}

TEST_F(MsgTimerTest, SettingAgainReplacesAndRestartsTheTimer)
{
    HWND h = MakeTop(WS_POPUP);
    SetTimer(h, 3, 100, nullptr);
    PlatClockAdvance(80);
    // Counted from the first call, 160 ms would have passed at the next pump and the timer would
    // fire. Counted from here it is only 80, and the further 20 bring it to exactly 100.
    SetTimer(h, 3, 100, nullptr);   // starts counting again from now
    PlatClockAdvance(80);
    SeqPump();
    EXPECT_TRUE(SeqIs({}));
    PlatClockAdvance(20);
    SeqPump();
    EXPECT_TRUE(SeqIs({{WM_TIMER, kQueued | kParent}, {WM_TIMER, kProc | kParent}}));
}

std::vector<UINT_PTR> s_fired;
void CALLBACK RecordTimer(HWND, UINT uMsg, UINT_PTR uId, DWORD)
{
    if (uMsg == WM_TIMER)
        s_fired.push_back(uId);
}

TEST_F(MsgTimerTest, ThreadTimersGetTheirOwnNumbersAndRunTheirCallbacks)
{
    s_fired.clear();
    // Without a window the timer's number is chosen for the caller, so the returned value must be
    // kept for KillTimer.
    const UINT_PTR a = SetTimer(nullptr, 0, 10, RecordTimer);
    const UINT_PTR b = SetTimer(nullptr, 0, 20, RecordTimer);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    PlatClockAdvance(20);
    SeqPump();
    // At 20 ms two intervals of a and one of b have passed, yet each callback runs once, the
    // earlier-due a first.
    EXPECT_EQ(s_fired, (std::vector<UINT_PTR>{a, b}));
    // A forged WM_TIMER naming a callback no timer holds is not called.
    s_fired.clear();
    // Laid out like a genuine timer message, with the callback in lParam. Dispatching must check
    // it against the timers that are set and not simply call the pointer.
    MSG forged{nullptr, WM_TIMER, 12345, reinterpret_cast<LPARAM>(RecordTimer), 0, {}};
    DispatchMessageA(&forged);
    EXPECT_TRUE(s_fired.empty());
    EXPECT_TRUE(KillTimer(nullptr, a));
    EXPECT_TRUE(KillTimer(nullptr, b));
}

TEST_F(MsgTimerTest, DestroyedWindowTakesItsTimersAlong)
{
    HWND h = MakeTop(WS_POPUP);
    SetTimer(h, 1, 10, nullptr);
    DestroyWindow(h);
    PlatClockAdvance(100);
    MSG msg{};
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE));
    // A destroyed window cannot be given a new timer either; 0 means failure.
    EXPECT_EQ(SetTimer(h, 1, 10, nullptr), 0u);
}

}  // namespace
