// autoscroll_test.cpp: the automatic-scrolling tracker on real windows (a document window, its
// strip and scroll bar): the neutral band, the speed and period tables by zone, the start in
// each mode, the keys and clicks that end it; and the ticker's one tick at a time and its stop.
#include "bars/controls/autoscroll.h"

#include "platform/win/cursor.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Builds a scroll tracker over a real document window and a strip with a scroll bar, starts it in
// one of its two modes and reads back its band, speed, period, pointer and capture.
// RecordingDocProc puts the button messages the document gets into s_docMessages, which is
// compared once Drain has emptied the queue. The fixture owns the windows and the tracker, and a
// tracker has to be made after the pane it is to follow. The ticker is tried apart, on a window of
// its own, by counting its queued messages.
std::vector<UINT> s_docMessages;

LRESULT CALLBACK RecordingDocProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_LBUTTONDOWN || uMsg == WM_LBUTTONUP || uMsg == WM_MBUTTONUP)
        s_docMessages.push_back(uMsg);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void Drain()
{
    MSG msg;
    // The limit of 200 keeps a source that refills the queue, such as a timer, from holding the
    // loop for good.
    for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

class Autoscroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RecordingDocProc;
        wc.lpszClassName = "QmAutoscrollDoc";
        // From the second test on the class exists already and this call fails; the window is then
        // made from the first registration.
        RegisterClassA(&wc);
        s_docMessages.clear();
        // The window spans 100 to 500 across and 100 to 400 down, so its centre is (300, 250),
        // where hold mode is expected to put the pointer.
        m_hDoc = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        SetFocus(m_hDoc);
        MakePane(200);
    }
    void TearDown() override
    {
        // The fixture owns the tracker even after it has ended, and deletes it while the windows
        // it was given still exist.
        delete m_pTracker;
        ClipCursor(nullptr);
        DestroyWindow(m_hPane);
        DestroyWindow(m_hDoc);
        Drain();
    }
    void MakePane(int cy)
    {
        // Destroying the pane takes its child scroll bar along. A tracker made earlier keeps the
        // old handles, so Make has to follow.
        if (m_hPane != nullptr)
            DestroyWindow(m_hPane);
        m_hPane = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 500, 100, 16, cy, nullptr, nullptr,
                                  nullptr, nullptr);
        m_hScroll = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, 0, 0, 16, cy, m_hPane, nullptr,
                                    nullptr, nullptr);
    }
    CScrollTracker* Make()
    {
        // Current() knows one tracker at a time and is null after a deletion, so the old one goes
        // before the new one is built.
        delete m_pTracker;
        m_pTracker = new CScrollTracker(nullptr, m_hDoc, m_hPane, m_hScroll, nullptr);
        return m_pTracker;
    }
    HWND m_hDoc = nullptr;
    HWND m_hPane = nullptr;
    HWND m_hScroll = nullptr;
    CScrollTracker* m_pTracker = nullptr;
};

TEST_F(Autoscroll, TheBandLiesAroundThePanesMiddleAndALowPaneHasNone)
{
    CScrollTracker* p = Make();
    // The pane is 200 high: its middle is 100, and the band reaches 3 to either side.
    EXPECT_EQ(p->BandTop(), 97);
    EXPECT_EQ(p->BandBottom(), 103);
    EXPECT_EQ(CScrollTracker::Current(), p);
    MakePane(13);
    p = Make();
    EXPECT_EQ(p->BandTop(), 0);
    EXPECT_EQ(p->BandBottom(), 0);
    ASSERT_TRUE(p->Start(1));
    EXPECT_EQ(p->Speed(), 1) << "no first speed is set without a band";
    EXPECT_EQ(p->Period(), 0u);
    delete m_pTracker;
    // Without this TearDown would delete the same tracker again.
    m_pTracker = nullptr;
    EXPECT_EQ(CScrollTracker::Current(), nullptr);
}

TEST_F(Autoscroll, SpeedsAndPeriodsFollowTheZonesOfEachMode)
{
    // Both tables are indexed by zone. Hold mode is down to period 1 at zone 3, click mode only at
    // zone 5.
    const DWORD kClick[6] = {1000, 500, 250, 125, 60, 1};
    const DWORD kHold[6] = {500, 250, 125, 1, 1, 1};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(BarScrollPeriodTable(1)[i], kClick[i]);
        EXPECT_EQ(BarScrollPeriodTable(0)[i], kHold[i]);
    }
    CScrollTracker* p = Make();
    ASSERT_TRUE(p->Start(0));
    // Without a view the scroll step is 0: the computed top speeds are their least values.
    const int kHoldSpeeds[20] = {1, 1, 1, 1, 2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 18, 16, 14};
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(p->Speeds()[i], kHoldSpeeds[i]) << i;
    EXPECT_EQ(p->Speed(), 0) << "mode 0 starts in the middle of the band";
    const int yBottom = p->BandBottom();   // screen coordinates in mode 0
    struct ROW {
        int nDistance;   // below the band; negative: above it
        int nSpeed;
        DWORD dwPeriod;
        BOOL fUp;
    } rows[] = {
        {5, 1, 500, FALSE},     // zone 0: from 0 towards 1, at least 1
        {45, 1, 1, FALSE},      // zone 4: 1 + (2 - 1) x 5 / 10
        {75, 7, 1, FALSE},      // zone 7: 6 + (8 - 6) x 5 / 10
        {165, 25, 1, FALSE},    // zone 16: 24 + 2 x 5 / 10
        {250, 16, 1, FALSE},    // beyond: zone 18's speed, zone 19's lower one adds nothing
        {-25, 1, 125, TRUE},
    };
    // Within a zone the speed runs from the previous entry to the zone's own, in whole numbers. At
    // 75 the zone is 7 with 5 left over: 6 + 2 x 5 / 10 = 7. At 45 the half is dropped and 1
    // remains.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.nDistance);
        p->SetSpeedFrom(r.nDistance > 0 ? yBottom + r.nDistance : p->BandTop() + r.nDistance);
        EXPECT_EQ(p->Speed(), r.nSpeed);
        EXPECT_EQ(p->Period(), r.dwPeriod);
        EXPECT_EQ(p->Upward(), r.fUp);
    }
    // The period checked below is the one the last row left, so that row has to stay last.
    p->SetSpeedFrom(yBottom - 1);
    EXPECT_EQ(p->Speed(), 0) << "inside the band nothing scrolls";
    EXPECT_EQ(p->Period(), 125u) << "and the period stays";
}

TEST_F(Autoscroll, ClickModeStartsSlowlyDownwardsAndPutsThePointerBack)
{
    SetCursorPos(530, 150);
    CScrollTracker* p = Make();
    ASSERT_TRUE(p->Start(1));
    // One 22nd of the pane below the band: 103 + 9, in zone 2 of 4-pixel zones.
    POINT pt{};
    GetCursorPos(&pt);
    // The pane's top is at 100 on the screen, and 200 / 22 gives the 9 below the band. Across, 508
    // is the middle of a strip 16 wide that starts at 500.
    EXPECT_EQ(pt.y, 100 + 112);
    EXPECT_EQ(pt.x, 508);
    EXPECT_EQ(p->Speed(), 1);
    // 9 / 4 is zone 2, whose entry in the click table is 250.
    EXPECT_EQ(p->Period(), 250u);
    EXPECT_EQ(GetCapture(), m_hDoc);
    p->Stop(TRUE);
    GetCursorPos(&pt);
    EXPECT_EQ(pt.x, 530);
    EXPECT_EQ(pt.y, 150);
    EXPECT_EQ(GetCapture(), nullptr);
    Drain();
    EXPECT_EQ(s_docMessages, (std::vector<UINT>{WM_MBUTTONUP})) << "mode 1 ends without a click in the text";
}

TEST_F(Autoscroll, EscEndsHoldModeWithoutAClickAndAnotherKeyClicksAtThePointer)
{
    struct ROW {
        UINT uKey;
        std::vector<UINT> messages;
    } rows[] = {
        {VK_ESCAPE, {WM_MBUTTONUP}},
        {'A', {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MBUTTONUP}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.uKey);
        CScrollTracker* p = Make();
        ASSERT_TRUE(p->Start(0));
        POINT pt{};
        GetCursorPos(&pt);
        EXPECT_EQ(pt.x, 300) << "the pointer goes to the document window's centre";
        EXPECT_EQ(pt.y, 250);
        // Cleared after the start, so that only what the key brings about is compared.
        s_docMessages.clear();
        InputKeyPress(r.uKey);
        Drain();
        EXPECT_EQ(s_docMessages, r.messages);
        EXPECT_EQ(CScrollTracker::Current(), nullptr);
    }
}

TEST_F(Autoscroll, HoldModePassesOverOneReleaseAndEndsOnTheNextClick)
{
    CScrollTracker* p = Make();
    ASSERT_TRUE(p->Start(0));
    // A sent message is handled before the call returns, so the tracker's state can be read
    // without Drain.
    SendMessageA(m_hDoc, WM_MBUTTONUP, 0, 0);
    EXPECT_EQ(CScrollTracker::Current(), p);
    SendMessageA(m_hDoc, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    EXPECT_EQ(CScrollTracker::Current(), nullptr);
}

TEST(ScrollTicker, OneTickIsQueuedAtATimeAndTheStopDrainsIt)
{
    const HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const auto count = [hWnd] {
        int n = 0;
        MSG msg;
        while (PeekMessageA(&msg, hWnd, kScrollTickMessage, kScrollTickMessage, PM_REMOVE))
            ++n;
        return n;
    };
    const auto waitQueued = [hWnd] {
        MSG msg;
        for (int i = 0; i < 5000; ++i) {
            // The tick is left in the queue for count or Stop to find; the wait gives up after
            // 5000 tries.
            if (PeekMessageA(&msg, hWnd, kScrollTickMessage, kScrollTickMessage, PM_NOREMOVE))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    {
        // The inner block ends the ticker before its window is destroyed.
        CScrollTicker ticker(hWnd, kScrollTickMessage, 1, 0);
        ASSERT_TRUE(waitQueued());
        // Many periods pass; without an acknowledgement no second tick comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Counting removes the tick from the queue, yet the ticker sends the next one only after
        // Acknowledge.
        EXPECT_EQ(count(), 1);
        ticker.Acknowledge();
        ASSERT_TRUE(waitQueued()) << "the acknowledgement lets the next tick go";
        ticker.Stop();
        EXPECT_EQ(count(), 0) << "the stop takes the queued tick away";
        ticker.Stop();   // a second stop finds the thread gone
    }
    DestroyWindow(hWnd);
}

}  // namespace
