// msgqueue_test.cpp: posting, peeking, getting, WM_QUIT, filters, sending across threads,
// queue status and waits.
#include "wndseq.h"

#include "platform/win/sync.h"
#include "platform/win/waitable.h"

#include <atomic>
#include <thread>

namespace {

using MsgQueueTest = SeqTest;

TEST_F(MsgQueueTest, PeekWithoutRemoveLeavesMessageForGet)
{
    HWND h = MakeTop(WS_POPUP);
    ASSERT_TRUE(PostMessageA(h, WM_USER + 1, 11, 22));
    MSG msg{};
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 1));
    ASSERT_TRUE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) << "PM_NOREMOVE took the message";
    MSG got{};
    // GetMessageA would block on an empty queue; the two peeks before it have shown that a message
    // is there. Unlike them it removes the message, so the last peek finds nothing.
    ASSERT_EQ(GetMessageA(&got, nullptr, 0, 0), 1);
    EXPECT_EQ(got.hwnd, h);
    EXPECT_EQ(got.message, static_cast<UINT>(WM_USER + 1));
    EXPECT_EQ(got.wParam, 11u);
    EXPECT_EQ(got.lParam, 22);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
}

TEST_F(MsgQueueTest, QuitComesAfterPostedMessagesAndEndsGetMessage)
{
    HWND h = MakeTop(WS_POPUP);
    // The quit request is made before either post, yet it must come out last: it is held back
    // until the posted messages have been taken.
    PostQuitMessage(3);
    PostMessageA(h, WM_USER + 2, 0, 0);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER + 3, 0, 0);
    MSG msg{};
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 2));
    ASSERT_EQ(GetMessageA(&msg, nullptr, 0, 0), 1);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 3));
    // A message posted to a thread belongs to no window, so its handle is null. It keeps its place
    // in posting order behind the window message.
    EXPECT_EQ(msg.hwnd, nullptr);
    // GetMessageA answers 0 for WM_QUIT, which is what ends an ordinary message loop. The exit
    // code 3 arrives in wParam.
    EXPECT_EQ(GetMessageA(&msg, nullptr, 0, 0), 0);
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
    EXPECT_EQ(msg.wParam, 3u);
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) << "WM_QUIT came twice";
}

TEST_F(MsgQueueTest, FiltersPickByRangeAndWindow)
{
    HWND hTop = MakeTop(WS_OVERLAPPEDWINDOW);
    HWND hChild = MakeChild(hTop, 1, WS_CHILD);
    HWND hOther = MakeTop(WS_POPUP);
    // The four posts have different targets and rising numbers, so the number that comes back
    // tells which message a filter chose. The order matters: the child's message is older than its
    // parent's, so the filter on hTop must find WM_USER + 2 before WM_USER + 3.
    PostMessageA(hOther, WM_USER + 1, 0, 0);
    PostMessageA(hChild, WM_USER + 2, 0, 0);
    PostMessageA(hTop, WM_USER + 3, 0, 0);
    PostThreadMessageA(GetCurrentThreadId(), WM_USER + 4, 0, 0);
    struct ROW {
        const char* name;
        HWND hFilter;
        UINT uMin;
        UINT uMax;
        UINT uExpected;   // 0: nothing matches
    };
    const ROW rows[] = {
        {"range picks the later message", nullptr, WM_USER + 3, WM_USER + 3, WM_USER + 3},
        {"window filter takes its children", hTop, 0, 0, WM_USER + 2},
        {"-1 takes thread messages only", reinterpret_cast<HWND>(-1), 0, 0, WM_USER + 4},
        {"empty range", nullptr, WM_USER + 10, WM_USER + 20, 0},
        {"no filter takes the oldest", nullptr, 0, 0, WM_USER + 1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        MSG msg{};
        // PM_NOREMOVE keeps all four messages queued, so each row searches the same queue and the
        // rows do not depend on each other.
        const BOOL b = PeekMessageA(&msg, row.hFilter, row.uMin, row.uMax, PM_NOREMOVE);
        EXPECT_EQ(b != FALSE, row.uExpected != 0);
        if (b) {
            EXPECT_EQ(msg.message, row.uExpected);
        }
    }
    MSG msg{};
    EXPECT_FALSE(PeekMessageA(&msg, reinterpret_cast<HWND>(0x7777777), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
}

// Counts WM_USER messages and notes the thread that handled them.
std::atomic<DWORD> s_dwHandledOn{0};
// Starts at -1, which is neither TRUE nor FALSE, so a send that was never handled cannot pass for
// either answer.
std::atomic<int> s_nInSend{-1};
LRESULT CALLBACK ThreadCheckProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_USER + 5) {
        s_dwHandledOn = GetCurrentThreadId();
        s_nInSend = InSendMessage();
        // The answer is computed from wParam so that the sender can tell it is really its own: 21
        // comes back as 42.
        return static_cast<LRESULT>(wParam * 2);
    }
    if (uMsg == WM_USER + 6) {
        // The sender is released here with 99, so the 1 returned afterwards is not what it
        // receives.
        ReplyMessage(99);   // the sender goes on with this answer
        return 1;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

TEST_F(MsgQueueTest, SendFromAnotherThreadRunsOnOwnerInsideGetMessage)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = ThreadCheckProc;
    wc.lpszClassName = "ThreadCheckClass";
    RegisterClassA(&wc);
    HWND h = CreateWindowExA(0, "ThreadCheckClass", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    const DWORD dwMain = GetCurrentThreadId();
    std::atomic<LRESULT> lrSent{0};
    std::atomic<LRESULT> lrReplied{0};
    std::thread t([&] {
        // Each send blocks this thread until the owner has answered. The post that follows
        // therefore proves that both results are stored by the time WM_USER + 7 is retrieved.
        lrSent = SendMessageA(h, WM_USER + 5, 21, 0);
        lrReplied = SendMessageA(h, WM_USER + 6, 0, 0);
        PostMessageA(h, WM_USER + 7, 0, 0);   // tells the loop below the sends are done
    });
    // The sends are handled while this thread waits in GetMessage; they are never returned.
    MSG msg{};
    int nGot = 0;
    // The limit of ten keeps stray messages from turning the loop into an endless one. Comparing
    // with > 0 also stops it on WM_QUIT (0) and on an error (-1).
    while (nGot < 10 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
        ++nGot;
        if (msg.message == WM_USER + 7)
            break;
    }
    t.join();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_USER + 7));
    EXPECT_EQ(nGot, 1) << "a sent message came out of GetMessage";
    EXPECT_EQ(s_dwHandledOn.load(), dwMain);
    EXPECT_EQ(s_nInSend.load(), TRUE);
    EXPECT_EQ(lrSent.load(), 42);
    EXPECT_EQ(lrReplied.load(), 99);
    // Sent on its own thread, the same message does not count as sent from elsewhere.
    EXPECT_EQ(SendMessageA(h, WM_USER + 5, 1, 0), 2);
    // The direct send above overwrote the TRUE left by the other thread's send, so this reads the
    // state of the second call.
    EXPECT_EQ(s_nInSend.load(), FALSE);
}

TEST_F(MsgQueueTest, TimedOutSendIsWithdrawn)
{
    // A window of a thread that never looks at its queue while we send.
    std::atomic<HWND> hWnd{nullptr};
    // Holds the worker in its yield loop, where it does not touch its queue, until the send has
    // timed out.
    std::atomic<bool> bGo{false};
    std::thread t([&] {
        hWnd = CreateWindowExA(0, kSeqClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        while (!bGo)
            std::this_thread::yield();
        // Now it looks: a withdrawn send must not arrive.
        SeqClear();
        SeqPump();
        DestroyWindow(hWnd);
    });
    // The handle is published only once CreateWindowExA has returned, so the send below has a
    // finished window to aim at.
    while (hWnd == nullptr)
        std::this_thread::yield();
    SeqClear();
    DWORD_PTR dwResult = 5;
    // With a time-out of 0 and an owner that is not looking, the send gives up at once and returns
    // 0.
    EXPECT_EQ(SendMessageTimeoutA(hWnd, WM_USER + 8, 0, 0, SMTO_NORMAL, 0, &dwResult), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_TIMEOUT));
    bGo = true;
    t.join();
    // Only the destruction of the window is left in the record. A WM_USER + 8 here would mean that
    // the send was still delivered after its sender had given up.
    EXPECT_TRUE(SeqIs({{WM_WINDOWPOSCHANGING, kProc | kOptional}, {WM_DESTROY, kProc}, {WM_NCDESTROY, kProc}}));
}

TEST_F(MsgQueueTest, QueueStatusReportsWhatIsWaitingAndWhatIsNew)
{
    HWND h = MakeTop(WS_POPUP);
    // Reading the status also resets what counts as new, so this call discards whatever making the
    // window left behind and the next one starts from 0.
    GetQueueStatus(QS_ALLINPUT);
    EXPECT_EQ(GetQueueStatus(QS_ALLINPUT), 0u);
    PostMessageA(h, WM_USER, 0, 0);
    DWORD dw = GetQueueStatus(QS_ALLINPUT);
    // The high word tells what is in the queue now, the low word what has arrived since the last
    // call. The second reading therefore keeps the high bit and loses the low one.
    EXPECT_TRUE(HIWORD(dw) & QS_POSTMESSAGE);
    EXPECT_TRUE(LOWORD(dw) & QS_POSTMESSAGE);
    dw = GetQueueStatus(QS_ALLINPUT);
    EXPECT_TRUE(HIWORD(dw) & QS_POSTMESSAGE) << "the message is still there";
    EXPECT_FALSE(LOWORD(dw) & QS_POSTMESSAGE) << "but it is no longer new";
    // GetInputState looks only at keyboard and mouse input, so a posted message does not count.
    EXPECT_FALSE(GetInputState());
}

TEST_F(MsgQueueTest, MsgWaitEndsOnInputObjectOrTimeOut)
{
    HWND h = MakeTop(WS_POPUP);
    GetQueueStatus(QS_ALLINPUT);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
    PostMessageA(h, WM_USER, 0, 0);
    // Input is reported as WAIT_OBJECT_0 plus the number of handles. With no handles that is
    // WAIT_OBJECT_0 itself.
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_KEY), static_cast<DWORD>(WAIT_TIMEOUT))
        << "a posted message woke a wait for keys";
    // Empties the queue, so that the next wait can be ended only by the event. With one handle,
    // waiting input would give WAIT_OBJECT_0 + 1 instead.
    SeqPump();

    // A manual-reset event stays set, so the wait succeeds whether the thread signals it before or
    // after the wait begins.
    HANDLE hEvent = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(hEvent, nullptr);
    std::thread t([hEvent] { SetEvent(hEvent); });
    EXPECT_EQ(MsgWaitForMultipleObjects(1, &hEvent, FALSE, INFINITE, QS_ALLINPUT), WAIT_OBJECT_0);
    t.join();
    CloseHandle(hEvent);

    // A message posted by another thread ends an endless wait.
    std::thread t2([h] { PostMessageA(h, WM_USER + 1, 0, 0); });
    EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_POSTMESSAGE), WAIT_OBJECT_0);
    t2.join();
}

TEST_F(MsgQueueTest, RegisteredMessagesShareNumbersByText)
{
    // Registered messages get their numbers from 0xC000 to 0xFFFF, clear of the WM_USER range. The
    // text is compared without regard to case, so the lower-case spelling gives the same number.
    const UINT a = RegisterWindowMessageA("QuillmarkTestMessage");
    EXPECT_GE(a, 0xC000u);
    EXPECT_LE(a, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessageA("quillmarktestmessage"), a);
    EXPECT_NE(RegisterWindowMessageA("QuillmarkOtherMessage"), a);
    EXPECT_EQ(RegisterWindowMessageA(""), 0u);
}

TEST_F(MsgQueueTest, PostingToBadTargetsFails)
{
    EXPECT_FALSE(PostMessageA(reinterpret_cast<HWND>(0x1234), WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
    EXPECT_FALSE(PostThreadMessageA(0x7FFFFFF0, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_THREAD_ID));
    EXPECT_EQ(SendMessageA(reinterpret_cast<HWND>(0x1234), WM_USER, 0, 0), 0);
}

}  // namespace

namespace {

TEST_F(MsgQueueTest, WindowsOfAnEndedThreadGoWithIt)
{
    HWND hWnd = nullptr;
    std::thread t([&hWnd] {
        // A plain variable is enough here, because the main thread reads it only after join. The
        // worker ends without destroying the window, which leaves that to the end of the thread.
        hWnd = CreateWindowExA(0, kSeqClass, "worker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    });
    t.join();
    ASSERT_NE(hWnd, nullptr);
    EXPECT_FALSE(IsWindow(hWnd));
    // The owner can no longer answer, so waiting for it would never end; the send has to fail with
    // 0.
    EXPECT_EQ(SendMessageA(hWnd, WM_USER, 0, 0), 0) << "a send to it returns at once";
    EXPECT_EQ(FindWindowA(kSeqClass, "worker"), nullptr);
}

TEST_F(MsgQueueTest, NotifyMessagesDoNotWaitAndBroadcastsReachEveryTopLevelWindow)
{
    HWND hA = MakeTop(WS_POPUP);
    HWND hB = MakeTop(WS_POPUP, kSeqClass);
    EXPECT_TRUE(SendNotifyMessageA(hA, WM_USER + 1, 0, 0));
    EXPECT_TRUE(SeqIs({{WM_USER + 1, kProc | kParent}})) << "on its own thread it is a plain send";
    EXPECT_TRUE(PostMessageA(HWND_BROADCAST, WM_USER + 2, 0, 0));
    SeqPump();
    // The window made later, hB, gets its copy first. Each copy is a real posted message, so it
    // shows up once when retrieved and once in the procedure.
    EXPECT_TRUE(SeqIs({{WM_USER + 2, kQueued, 0, 0, hB}, {WM_USER + 2, kProc, 0, 0, hB},
                       {WM_USER + 2, kQueued | kParent, 0, 0, hA}, {WM_USER + 2, kProc | kParent, 0, 0, hA}}));
    // From another thread a notification returns before the window has handled it.
    std::thread t([hA] { SendNotifyMessageA(hA, WM_USER + 3, 0, 0); });
    t.join();
    EXPECT_TRUE(SeqIs({}));
    SeqPump();
    // There is no kQueued entry: the notification is handed straight to the procedure while the
    // thread pumps, and is never retrieved as a message.
    EXPECT_TRUE(SeqIs({{WM_USER + 3, kProc | kParent}}));
}

}  // namespace
