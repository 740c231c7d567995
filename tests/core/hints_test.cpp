// hints_test.cpp: hover hints on the driven clock: the delay, the replacement of a shown hint,
// its removal by the mouse hook, and the requests that show nothing.
#include "core/hints.h"

#include "buildpaths.h"
#include "docwnd/seams.h"
#include "support/seamcalls.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kClass[] = "HintsTestWindow";

LRESULT CALLBACK PlainProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void Pump()
{
    MSG msg;
    // The cap of 100 messages ends the loop even if handling one message keeps queueing another.
    for (int i = 0; i < 100 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
        DispatchMessageA(&msg);
}

// The two windows lie side by side: the asking one covers x 0 to 99, the other x 200 to 299, so a
// mouse position alone decides which window is hit.
class HintsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        // 0xFFFFFF00 is 256 ms short of the 32-bit wrap, so a 750 ms wait begun here ends at tick
        // 494. Only an unsigned difference of ticks measures it correctly.
        PlatClockDrive(0xFFFFFF00);   // the tick count wraps during the tests
        WNDCLASSA wc{};
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = kClass;
        RegisterClassA(&wc);
        m_hAsking = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        m_hOther = CreateWindowExA(0, kClass, "", WS_POPUP | WS_VISIBLE, 200, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        Pump();
        // The hint state is global, so whatever an earlier test left is dropped before the first
        // request.
        AppHideHint();
        AppSetHoverHints(TRUE);
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The hint goes first, while the window it refers to still exists.
        AppHideHint();
        AppSetHoverHints(TRUE);
        DestroyWindow(m_hAsking);
        DestroyWindow(m_hOther);
        // A window class can be unregistered only once its windows are destroyed.
        UnregisterClassA(kClass, nullptr);
        PlatClockRelease();
        WresReset();
    }
    // Returns 1 both while the hint waits and once it is shown, so tests read g_appHint.nState to
    // tell these apart. With a null text, nId picks the string.
    int Ask(LPCSTR pszText, int nId = -1) { return AppShowHint(m_hAsking, nId, pszText, 0, 0, nullptr, 0); }
    HWND m_hAsking = nullptr;
    HWND m_hOther = nullptr;
};

TEST_F(HintsTest, SameRequestShowsAfter750Milliseconds)
{
    EXPECT_EQ(Ask("Bold"), 1);
    EXPECT_EQ(g_appHint.nState, kAppHintPending);
    PlatClockAdvance(749);
    EXPECT_EQ(Ask("Bold"), 1);
    EXPECT_EQ(g_appHint.nState, kAppHintPending) << "749 ms show nothing";
    PlatClockAdvance(1);
    EXPECT_EQ(Ask("Bold"), 1);
    EXPECT_EQ(g_appHint.nState, kAppHintShown);
    EXPECT_EQ(g_appHint.hWnd, m_hAsking);
    EXPECT_NE(g_appHint.hHook, nullptr);
    EXPECT_EQ(Ask("Bold"), 1);
    EXPECT_EQ(g_appHint.nState, kAppHintShown) << "the same request keeps it";
}

TEST_F(HintsTest, DifferentRequestRestartsTheWaitOrReplacesAShownHintAtOnce)
{
    // Traced from the first request: "bold" at 600 ms restarts the wait, at 1200 ms only 600 have
    // passed, and at 1350 ms the full 750 have.
    Ask("Bold");
    PlatClockAdvance(600);
    EXPECT_EQ(Ask("bold"), 1) << "texts compare case-sensitively: a new request";
    PlatClockAdvance(600);
    Ask("bold");
    EXPECT_EQ(g_appHint.nState, kAppHintPending) << "the wait started again";
    PlatClockAdvance(150);
    Ask("bold");
    ASSERT_EQ(g_appHint.nState, kAppHintShown);

    // The clock has not moved since the last request, so this hint can show only by skipping the
    // wait.
    EXPECT_EQ(Ask("Italic"), 1);
    EXPECT_EQ(g_appHint.nState, kAppHintShown) << "the next item's hint shows without waiting";
    EXPECT_STREQ(g_appHint.szText, "Italic");
}

TEST_F(HintsTest, MouseOverAnotherWindowHidesTheHint)
{
    Ask("Bold");
    PlatClockAdvance(kAppHintDelay);
    Ask("Bold");
    ASSERT_EQ(g_appHint.nState, kAppHintShown);
    InputMouseMove(50, 50);
    Pump();
    EXPECT_EQ(g_appHint.nState, kAppHintShown) << "moving inside the asking window keeps it";
    InputMouseMove(250, 50);
    // The move is queued input; taking it from the queue lets the mouse hook see it.
    Pump();
    EXPECT_EQ(g_appHint.nState, kAppHintIdle);
    EXPECT_EQ(g_appHint.hHook, nullptr);
}

TEST_F(HintsTest, RequestsThatShowNothing)
{
    // A string number without a string hides a shown hint.
    Ask("Bold");
    PlatClockAdvance(kAppHintDelay);
    Ask("Bold");
    ASSERT_EQ(g_appHint.nState, kAppHintShown);
    EXPECT_EQ(Ask(nullptr, 64999), 0);
    EXPECT_EQ(g_appHint.nState, kAppHintIdle);

    // A string number with a string shows it.
    Ask(nullptr, 5477);
    PlatClockAdvance(kAppHintDelay);
    EXPECT_EQ(Ask(nullptr, 5477), 1);
    EXPECT_STREQ(g_appHint.szText, "Quillmark");
    AppHideHint();

    // Hints off: nothing, and turning them off hides a shown one.
    Ask("Bold");
    PlatClockAdvance(kAppHintDelay);
    Ask("Bold");
    AppSetHoverHints(FALSE);
    EXPECT_EQ(g_appHint.nState, kAppHintIdle);
    EXPECT_EQ(Ask("Bold"), 0);
    AppSetHoverHints(TRUE);

    // A hook that cannot be installed hides the hint.
    Ask("Bold");
    PlatClockAdvance(kAppHintDelay);
    // Armed after the wait, so that the failure meets the request that would show the hint.
    PlatFailNextHookForTest();
    EXPECT_EQ(Ask("Bold"), 0);
    EXPECT_EQ(g_appHint.nState, kAppHintIdle);
}

TEST_F(HintsTest, LongTextsKeep255CharactersAndForgettingClearsTheViewsWords)
{
    const std::string strLong(400, 'x');
    Ask(strLong.c_str());
    EXPECT_EQ(std::string(g_appHint.szText), std::string(255, 'x'));
    PlatClockAdvance(kAppHintDelay);
    // The request must be compared by its first 255 characters. Comparing all 400 with the kept
    // text would make every repeat a new request and restart the wait.
    EXPECT_EQ(Ask(strLong.c_str()), 1);
    EXPECT_EQ(g_appHint.nState, kAppHintShown) << "the long text equals its kept part";

    // Both words start nonzero, so the zeros below prove that they were cleared.
    g_awVwHintItem[0] = 5;
    g_awVwHintItem[1] = 6;
    AppHideHintAndForget();
    EXPECT_EQ(g_appHint.nState, kAppHintIdle);
    EXPECT_EQ(g_awVwHintItem[0], 0);
    EXPECT_EQ(g_awVwHintItem[1], 0);
}

}  // namespace
