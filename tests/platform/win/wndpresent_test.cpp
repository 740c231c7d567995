// wndpresent_test.cpp: what the window system offers a presenter for a real screen: the
// changed rectangle with each image notice, the pump that the message waits of one thread run,
// and keys whose character the desktop decided (none, or one without a key).
#include "wndseq.h"

#include "platform/win/input.h"
#include "platform/win/wingdi.h"
#include "platform/win/wndsurface.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <thread>

namespace {

class WndPresentTest : public SeqTest {
protected:
    void SetUp() override
    {
        SeqTest::SetUp();
        InputResetKeyboard();
    }
    void TearDown() override
    {
        WndSetPresenterPump(nullptr);
        InputResetKeyboard();
        SeqTest::TearDown();
    }
    HWND MakeFocused()
    {
        HWND h = CreateWindowExA(0, kSeqClass, "top", WS_POPUP | WS_VISIBLE, 100, 100, 200, 150, nullptr, nullptr,
                                 nullptr, nullptr);
        SetFocus(h);
        SeqPump();
        SeqClear();
        return h;
    }
};

TEST_F(WndPresentTest, ImageNoticesCarryTheChangedRectangle)
{
    HWND h = MakeFocused();
    std::vector<RECT> changed;
    const int nId = WndAddSurfaceRectListener([&changed, h](HWND hTop, const RECT& rc) {
        if (hTop == h)
            changed.push_back(rc);
    });
    // A DC of a child reports the child's place in the top-level image.
    HWND hChild = CreateWindowExA(0, kSeqClass, "child", WS_CHILD | WS_VISIBLE, 50, 40, 30, 20, h, nullptr, nullptr, nullptr);
    SeqPump();
    changed.clear();
    HDC hdc = GetDC(hChild);
    ReleaseDC(hChild, hdc);
    WndRemoveSurfaceListener(nId);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].left, 50);
    EXPECT_EQ(changed[0].top, 40);
    EXPECT_EQ(changed[0].right, 80);
    EXPECT_EQ(changed[0].bottom, 60);
    DestroyWindow(hChild);
}

TEST_F(WndPresentTest, PaintNoticeIsTheUpdateRegionOnly)
{
    HWND h = MakeFocused();
    std::vector<RECT> changed;
    const int nId = WndAddSurfaceRectListener([&changed, h](HWND hTop, const RECT& rc) {
        if (hTop == h)
            changed.push_back(rc);
    });
    RECT rcInvalid{20, 30, 60, 45};
    InvalidateRect(h, &rcInvalid, FALSE);
    SeqPump();
    WndRemoveSurfaceListener(nId);
    ASSERT_FALSE(changed.empty());
    for (const RECT& rc : changed) {
        EXPECT_GE(rc.left, 20);
        EXPECT_GE(rc.top, 30);
        EXPECT_LE(rc.right, 60);
        EXPECT_LE(rc.bottom, 45);
    }
}

TEST_F(WndPresentTest, ThePumpRunsInTheWaitsOfItsThreadWhenAskedFor)
{
    MakeFocused();
    int nRuns = 0;
    WndSetPresenterPump([&nRuns] { ++nRuns; });
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(nRuns, 1) << "a new pump runs once at the first look";
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(nRuns, 1) << "nothing changed: the pump is not run again";
    PostMessageA(nullptr, WM_APP, 0, 0);
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(nRuns, 2) << "a change in the window system asks for a round";
    // Another thread's waits never run it, though its post asks for a round.
    std::thread([] {
        MSG m;
        PostThreadMessageA(GetCurrentThreadId(), WM_APP, 0, 0);
        PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);
    }).join();
    EXPECT_EQ(nRuns, 2);
    PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
    EXPECT_EQ(nRuns, 3);
}

// A desktop resize pumped inside a wait runs the windows' size handlers, which post and
// invalidate and may peek at the queue for a message of their own; that look must not turn what
// the pump brought into old news, or the wait sleeps with the windows unpainted (the main
// window stayed black after the desktop resized it).
TEST_F(WndPresentTest, WhatThePumpBroughtWakesTheWaitThoughAHandlerLookedAtTheQueue)
{
    HWND h = MakeFocused();
    struct ROW {
        const char* name;
        std::function<void()> bring;
        UINT uMask;
    };
    const ROW rows[] = {
        {"a posted message", [h] { PostMessageA(h, WM_APP + 3, 0, 0); }, QS_POSTMESSAGE},
        {"a window to paint", [h] { InvalidateRect(h, nullptr, FALSE); }, QS_PAINT},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        SeqPump();
        GetQueueStatus(QS_ALLINPUT);
        // Like the desktop's events, the event comes once; the handler's look runs the pump
        // again, which then finds nothing.
        bool bBrought = false;
        WndSetPresenterPump([&row, &bBrought] {
            if (bBrought)
                return;
            bBrought = true;
            row.bring();
            MSG m{};
            EXPECT_FALSE(PeekMessageA(&m, nullptr, WM_APP + 9, WM_APP + 9, PM_NOREMOVE)) << "the handler's own look";
        });
        EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, row.uMask), WAIT_OBJECT_0);
        WndSetPresenterPump(nullptr);
        MSG msg{};
        EXPECT_TRUE(PeekMessageA(&msg, h, 0, 0, PM_NOREMOVE));
        EXPECT_EQ(msg.message, row.uMask == QS_PAINT ? UINT(WM_PAINT) : UINT(WM_APP + 3));
        SeqPump();
    }
}

TEST_F(WndPresentTest, AnAskFromAnotherThreadWakesTheWaits)
{
    MakeFocused();
    struct ROW {
        const char* name;
        std::function<void(MSG*)> wait;
    };
    const ROW rows[] = {
        {"GetMessage", [](MSG* p) { GetMessageA(p, nullptr, 0, 0); }},
        {"WaitMessage",
         [](MSG* p) {
             WaitMessage();
             PeekMessageA(p, nullptr, 0, 0, PM_REMOVE);
         }},
        {"MsgWaitForMultipleObjects",
         [](MSG* p) {
             MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_ALLINPUT);
             PeekMessageA(p, nullptr, 0, 0, PM_REMOVE);
         }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // The pump stands for desktop events: its first round says the wait has begun; once
        // the other thread has an event, the pump turns it into a key.
        std::mutex lock;
        std::condition_variable cv;
        bool bWaiting = false;
        bool bDone = false;
        std::atomic<bool> bEvent{false};
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        WndSetPresenterPump([&] {
            if (bEvent.exchange(false))
                InputKeyPress('K');
            std::lock_guard<std::mutex> guard(lock);
            bWaiting = true;
            cv.notify_all();
        });
        const DWORD dwWaiter = GetCurrentThreadId();
        std::thread other([&] {
            std::unique_lock<std::mutex> lk(lock);
            // Both waits are bounded: a wait that never wakes is ended with WM_QUIT after 5 s.
            if (cv.wait_for(lk, std::chrono::seconds(5), [&] { return bWaiting; })) {
                bEvent = true;
                lk.unlock();
                WndAskPresenterPump();
                lk.lock();
            }
            if (!cv.wait_for(lk, std::chrono::seconds(5), [&] { return bDone; }))
                PostThreadMessageA(dwWaiter, WM_QUIT, 0, 0);
        });
        msg = MSG{};
        row.wait(&msg);
        {
            std::lock_guard<std::mutex> guard(lock);
            bDone = true;
        }
        cv.notify_all();
        other.join();
        EXPECT_EQ(msg.message, static_cast<UINT>(WM_KEYDOWN));
        EXPECT_EQ(msg.wParam, static_cast<WPARAM>('K'));
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        WndSetPresenterPump(nullptr);
    }
}

TEST_F(WndPresentTest, TheDesktopsCharacterWinsOverTheLayout)
{
    MakeFocused();
    struct ROW {
        const char* name;
        UINT uVk;
        WCHAR ch;
        std::vector<WPARAM> chars;   // the WM_CHAR messages that follow
    };
    const ROW rows[] = {
        {"a dead key makes none", VK_OEM_7, kInputNoChar, {}},
        {"a layout's own letter", 'Q', 0x00E9, {0x00E9}},
        {"an input method's character without a key", VK_PACKET, 0x4E2D, {0x4E2D}},
        {"no character given: the layout decides", 'Q', 0, {'q'}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        InputKeyDown(row.uVk, 0, row.ch);
        InputKeyUp(row.uVk, 0);
        SeqPump();
        std::vector<WPARAM> chars;
        for (const SEQMSG& m : SeqLogList())
            if (m.message == WM_CHAR && (m.flags & kProc) != 0)
                chars.push_back(m.wParam);
        SeqClear();
        EXPECT_EQ(chars, row.chars);
    }
}

}  // namespace
