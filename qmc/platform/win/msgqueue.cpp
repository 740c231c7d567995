// msgqueue.cpp: per-thread message queues: posting, sending (within and across threads),
// the order in which GetMessage and PeekMessage hand out messages, waiting, and dispatch.
#include "platform/win/msgqueue.h"
#include "platform/win/clock.h"
#include "platform/win/ids.h"
#include "platform/win/winerror.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace {

// Filled on a thread's first call to MsgCurrentQueue. Wm().queues holds a second reference, which
// is how other threads reach the queue, and a sender may hold a third while it waits, so the
// object can outlive its thread.
thread_local std::shared_ptr<MSGQUEUE> t_pQueue;

// When a thread ends, its windows and its queue go: sends still waiting for it are answered
// with 0 so their senders do not wait forever.
struct QUEUEEXIT {
    ~QUEUEEXIT()
    {
        if (t_pQueue == nullptr)
            return;
        WndForgetThreadWindows(t_pQueue->dwThreadId);
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            // Both lists need an answer: sent holds what nobody has taken yet, receiving what was
            // being handled. Their senders share the SENTMSG and watch bReplied.
            for (auto& s : t_pQueue->sent)
                s->bReplied = true;
            for (auto& s : t_pQueue->receiving)
                s->bReplied = true;
            // From here on MsgQueueForThreadLocked finds nothing for this thread, so later posts
            // and sends to it fail instead of piling up in a queue nobody reads.
            Wm().queues.erase(t_pQueue->dwThreadId);
            WndNotifyLocked();
        }
        WndWakeOthers();
    }
};

// A window filter of -1 asks for messages without a window, such as those of PostThreadMessage.
const HWND kThreadOnly = reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1));

}  // namespace

// Makes the thread's queue on first use. That path takes Wm().lock, which is not recursive, so
// call this before locking, as the functions below do. The reference stays good for as long as the
// thread runs.
MSGQUEUE& MsgCurrentQueue()
{
    if (t_pQueue != nullptr)
        return *t_pQueue;
    // Constructed only when control first passes here, so the clean-up is set up just for threads
    // that have a queue.
    thread_local QUEUEEXIT t_exit;
    (void)t_exit;
    auto q = std::make_shared<MSGQUEUE>();
    q->dwThreadId = GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        Wm().queues[q->dwThreadId] = q;
    }
    t_pQueue = q;
    return *t_pQueue;
}

// Null for a thread that has not made a queue yet or has ended. The result is a shared reference,
// so a caller may keep using the queue after another thread's exit has taken it out of the map.
std::shared_ptr<MSGQUEUE> MsgQueueForThreadLocked(DWORD dwThreadId)
{
    auto& m = Wm().queues;
    auto it = m.find(dwThreadId);
    return it == m.end() ? nullptr : it->second;
}

// A null hFilter accepts windows and thread messages alike, kThreadOnly just messages with a null
// window, and a window handle that window and those below it. The number range is tested only once
// the window has passed.
bool MsgMatchesFilterLocked(HWND hMsgWnd, UINT uMsg, HWND hFilter, UINT uMin, UINT uMax)
{
    if (hFilter == kThreadOnly) {
        if (hMsgWnd != nullptr)
            return false;
    } else if (hFilter != nullptr) {
        if (hMsgWnd != hFilter && !WndIsChildLocked(hFilter, hMsgWnd))
            return false;
    }
    if (uMin == 0 && uMax == 0)
        return true;
    // With uMin 0x200 and uMax 0x100 the range is reversed: 0x201 and 0x0F pass, 0x180 does not.
    if (uMin <= uMax)
        return uMsg >= uMin && uMsg <= uMax;
    // A reversed range takes everything outside the gap between the two numbers.
    return uMsg >= uMin || uMsg <= uMax;
}

namespace {

// Depth-first search below hRoot, which is not tested itself. A hidden or message-only window cuts
// off its whole subtree. Another thread's window is not counted but is still searched, because a
// child of it may belong to this queue's thread. Handles in a children list must name live
// windows, as the lookup's result is used directly.
bool MsgAnyPaintLocked(MSGQUEUE& q, HWND hRoot)
{
    const WNDOBJ* p = WndFromHandleLocked(hRoot);
    if (p == nullptr)
        return false;
    for (HWND h : p->children) {
        const WNDOBJ* c = WndFromHandleLocked(h);
        if ((c->dwStyle & WS_VISIBLE) == 0 || c->bMessageOnly)
            continue;
        if (c->dwThreadId == q.dwThreadId && WndNeedsPaintLocked(*c))
            return true;
        if (MsgAnyPaintLocked(q, h))
            return true;
    }
    return false;
}

}  // namespace

// Worked out afresh from the queue's contents at each call, so there is no stored state to keep in
// step. A pending quit counts as a posted message, and a send that is already being handled no
// longer counts.
UINT MsgQueueBitsLocked(MSGQUEUE& q)
{
    UINT w = 0;
    if (!q.posted.empty() || q.bQuit)
        w |= QS_POSTMESSAGE | QS_ALLPOSTMESSAGE;
    if (!q.sent.empty())
        w |= QS_SENDMESSAGE;
    for (const INPUTEVT& e : q.input) {
        if (e.kind == INPUTKIND::Key)
            w |= QS_KEY;
        else if (e.uMsg == WM_MOUSEMOVE)
            w |= QS_MOUSEMOVE;
        else
            w |= QS_MOUSEBUTTON;
    }
    if (MsgAnyPaintLocked(q, Wm().hDesktop))
        w |= QS_PAINT;
    if (MsgNextTimerDueLocked(q) <= GetTickCount64())
        w |= QS_TIMER;
    return w;
}

// Records an arrival even if the same kind was already waiting. With one seen post in the queue, a
// second one changes nothing in MsgQueueBitsLocked; only wAddedBits shows that something new came.
void MsgAddBitsLocked(MSGQUEUE& q, UINT wBits)
{
    q.wAddedBits |= wBits;
}

namespace {

// New means reported through MsgAddBitsLocked, or present now and absent at the last look. The
// second half catches what appears without an arrival, such as a timer falling due as time passes.
UINT MsgNewBitsLocked(MSGQUEUE& q)
{
    return q.wAddedBits | (MsgQueueBitsLocked(q) & ~q.wSeenBits);
}

// Call it after a message has been taken: what is still in the queue then counts as old, and
// WaitMessage will not return for it.
void MsgMarkSeenLocked(MSGQUEUE& q)
{
    q.wAddedBits = 0;
    q.wSeenBits = MsgQueueBitsLocked(q);
}

// Waits until something changes in the window manager, or the next timer of the queue falls
// due on the real clock, or the time-out (an absolute tick count; ULLONG_MAX for none) passes.
void MsgWaitChangeLocked(std::unique_lock<std::mutex>& lk, MSGQUEUE& q, uint64_t nEpoch, ULONGLONG ullDeadline)
{
    // lk must hold Wm().lock, and nEpoch must have been read before the caller searched its queue.
    // A change made in between then shows as a different epoch and ends the wait at once. Nothing
    // is returned about the cause, so callers loop and look again.
    WNDMGR& m = Wm();
    // A presenter's ask may have come after the caller's last pump round but before it read the
    // epoch: the ask alone then has to end the wait, or the desktop's events wait for the next
    // change. Asks are made under this lock, so the test cannot miss one.
    const auto fnChanged = [&] { return m.nEpoch != nEpoch || WndPresenterPumpAsked(); };
    if (fnChanged())
        return;
    const ULONGLONG ullNow = GetTickCount64();
    // The earlier of the two ends the wait. At tick 1000, with a deadline of 5000 and a timer due
    // at 1200, the thread sleeps 200 ms.
    const ULONGLONG ullWake = std::min(ullDeadline, MsgNextTimerAfterLocked(q, ullNow));
    if (ullWake == ULLONG_MAX || PlatClockIsDriven()) {
        // The driven clock wakes us through its listener when it moves.
        m.cv.wait(lk, fnChanged);
        return;
    }
    // The tick counts are unsigned: without this test a moment already past, say 990 at tick 1000,
    // would wrap round to an enormous wait.
    if (ullWake <= ullNow)
        return;
    m.cv.wait_for(lk, std::chrono::milliseconds(ullWake - ullNow), fnChanged);
}

// Runs the messages other threads sent to this one, in the order they came.
void MsgDeliverSent(MSGQUEUE& q)
{
    // Must be called without the lock, since window procedures run from here and may send, post or
    // destroy windows. The queue is looked at again after each message, so sends that arrive
    // meanwhile are run too.
    for (;;) {
        std::shared_ptr<SENTMSG> s;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            if (q.sent.empty())
                return;
            s = q.sent.front();
            q.sent.pop_front();
            // Kept here while its procedure runs, for InSendMessageEx and ReplyMessage. If the
            // procedure waits and takes another send, that one is pushed behind it, so the last
            // entry is the innermost.
            q.receiving.push_back(s);
        }
        const LRESULT lr = WndCallProc(s->hWnd, s->uMsg, s->wParam, s->lParam);
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            auto& v = q.receiving;
            v.erase(std::remove(v.begin(), v.end(), s), v.end());
            // If the message was answered early through ReplyMessage, that answer stands and the
            // procedure's return value is dropped.
            if (!s->bReplied) {
                s->lResult = lr;
                s->bReplied = true;
            }
            WndNotifyLocked();
        }
        WndWakeOthers();
    }
}

// The oldest message that passes the filter is taken, even from behind others that do not; those
// keep their places. With bRemove false the message is copied and stays in the queue.
bool MsgTakePostedLocked(MSGQUEUE& q, HWND hFilter, UINT uMin, UINT uMax, bool bRemove, MSG* pMsg)
{
    for (auto it = q.posted.begin(); it != q.posted.end(); ++it) {
        if (!MsgMatchesFilterLocked(it->hwnd, it->message, hFilter, uMin, uMax))
            continue;
        *pMsg = *it;
        if (bRemove)
            q.posted.erase(it);
        return true;
    }
    return false;
}

// WM_QUIT is handed out only when no posted message is left, whatever the filter.
bool MsgTakeQuitLocked(MSGQUEUE& q, bool bRemove, MSG* pMsg)
{
    // A post that the filter rejects still holds the quit back: while a message for window B is
    // waiting, a caller asking only for window A does not see WM_QUIT.
    if (!q.bQuit || !q.posted.empty())
        return false;
    *pMsg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(q.nQuitCode), 0, GetTickCount(), Wm().ptCursor};
    if (bRemove)
        q.bQuit = false;
    return true;
}

// The same walk as MsgAnyPaintLocked, with the window filter added. A parent is offered before its
// children. The number range is passed as 0, 0 because MsgMakePaintLocked has already tested it.
bool MsgMakePaintInLocked(MSGQUEUE& q, HWND hRoot, HWND hFilter, MSG* pMsg)
{
    const WNDOBJ* p = WndFromHandleLocked(hRoot);
    if (p == nullptr)
        return false;
    for (HWND h : p->children) {
        const WNDOBJ* c = WndFromHandleLocked(h);
        if ((c->dwStyle & WS_VISIBLE) == 0 || c->bMessageOnly)
            continue;
        if (c->dwThreadId == q.dwThreadId && WndNeedsPaintLocked(*c) &&
            MsgMatchesFilterLocked(h, WM_PAINT, hFilter, 0, 0)) {
            *pMsg = MSG{h, WM_PAINT, 0, 0, GetTickCount(), Wm().ptCursor};
            return true;
        }
        if (MsgMakePaintInLocked(q, h, hFilter, pMsg))
            return true;
    }
    return false;
}

// WM_PAINT is made on demand for a window whose update region is not empty, never stored:
// it comes again until the window is validated (BeginPaint does that).
bool MsgMakePaintLocked(MSGQUEUE& q, HWND hFilter, UINT uMin, UINT uMax, MSG* pMsg)
{
    // Null for both windows makes this a test of the number range alone. A thread-only filter can
    // never match, as WM_PAINT always names a window.
    if (!MsgMatchesFilterLocked(nullptr, WM_PAINT, nullptr, uMin, uMax) || hFilter == kThreadOnly)
        return false;
    return MsgMakePaintInLocked(q, Wm().hDesktop, hFilter, pMsg);
}

// What GetMessage and PeekMessage take next from this thread's queue, in Win32's order:
// sends from other threads (run here, never returned), posted messages, WM_QUIT, input,
// WM_PAINT, WM_TIMER. uTypes is the QS_* mask of PM_QS_* (0 for everything).
bool MsgTakeNext(MSGQUEUE& q, HWND hFilter, UINT uMin, UINT uMax, bool bRemove, UINT uTypes, MSG* pMsg)
{
    // A mask leaves out whole steps: with QS_PAINT alone, neither posted messages nor WM_QUIT are
    // looked at, and sends from other threads are not run.
    const auto want = [uTypes](UINT w) { return uTypes == 0 || (uTypes & w) != 0; };
    if (want(QS_SENDMESSAGE))
        MsgDeliverSent(q);
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        if (want(QS_POSTMESSAGE) && MsgTakePostedLocked(q, hFilter, uMin, uMax, bRemove, pMsg))
            return true;
        if (want(QS_POSTMESSAGE) && MsgTakeQuitLocked(q, bRemove, pMsg))
            return true;
    }
    if (want(QS_INPUT) && InputTake(q, hFilter, uMin, uMax, bRemove, pMsg))
        return true;
    std::lock_guard<std::mutex> guard(Wm().lock);
    if (want(QS_PAINT) && MsgMakePaintLocked(q, hFilter, uMin, uMax, pMsg))
        return true;
    return want(QS_TIMER) && MsgMakeTimerLocked(q, hFilter, uMin, uMax, bRemove, pMsg);
}

// 1 for a message (WM_QUIT too), 0 for nothing (PeekMessage), -1 for a bad filter.
int MsgGetOrPeek(MSG* pMsg, HWND hFilter, UINT uMin, UINT uMax, UINT uFlags, bool bWait)
{
    if (pMsg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    // The two special filter values are not window handles and must skip the IsWindow test.
    if (hFilter != nullptr && hFilter != kThreadOnly && !IsWindow(hFilter)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return -1;
    }
    MSGQUEUE& q = MsgCurrentQueue();
    const bool bRemove = (uFlags & PM_REMOVE) != 0;
    // PeekMessage carries its QS_* mask in the high word of the flags. GetMessageA passes plain
    // PM_REMOVE, which gives 0 and so every kind.
    const UINT uTypes = uFlags >> 16;
    for (;;) {
        // The desktop's events enter the queues here, on the presenter's thread.
        WndRunPresenterPump();
        // Read before the queue is searched. If a message arrives after the search but before the
        // wait, the epoch has moved on and the wait ends immediately instead of missing it.
        uint64_t nEpoch = 0;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            nEpoch = Wm().nEpoch;
        }
        if (MsgTakeNext(q, hFilter, uMin, uMax, bRemove, uTypes, pMsg))
            break;
        std::unique_lock<std::mutex> lk(Wm().lock);
        MsgMarkSeenLocked(q);
        if (!bWait)
            return 0;
        MsgWaitChangeLocked(lk, q, nEpoch, ULLONG_MAX);
    }
    {
        // Feeds GetMessageTime and GetMessagePos. A peek that leaves the message in the queue
        // updates them as well.
        std::lock_guard<std::mutex> guard(Wm().lock);
        MsgMarkSeenLocked(q);
        q.dwLastTime = pMsg->time;
        q.ptLast = pMsg->pt;
    }
    // The hook runs without the lock and gets the caller's own MSG, so it may change the message.
    // GetMessageA tests for WM_QUIT only afterwards and sees the changed one.
    if (MsgHasHooks(WH_GETMESSAGE))
        MsgCallHooks(WH_GETMESSAGE, HC_ACTION, bRemove ? PM_REMOVE : PM_NOREMOVE, reinterpret_cast<LPARAM>(pMsg));
    return 1;
}

}  // namespace

// The caller holds the lock and must call WndWakeOthers after releasing it, as the posting
// functions below do.
void MsgPostLocked(MSGQUEUE& q, const MSG& msg)
{
    q.posted.push_back(msg);
    MsgAddBitsLocked(q, QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
    WndNotifyLocked();
}

// ---- Posting ----

BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // No window means a message to the calling thread itself, which gets a queue if it has none.
    if (hWnd == nullptr)
        return PostThreadMessageA(GetCurrentThreadId(), Msg, wParam, lParam);
    if (IpcIsRemote(hWnd)) {
        // Only WM_COPYDATA crosses to other processes, and it must be sent.
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const DWORD dwNow = GetTickCount();
        if (hWnd == HWND_BROADCAST) {
            // Each top-level window gets its own copy, addressed to it. Message-only windows and
            // windows whose thread has no queue are passed over, and the call succeeds even if
            // nobody was reached.
            for (HWND h : WndDesktopLocked()->children) {
                const WNDOBJ* p = WndFromHandleLocked(h);
                if (p->bMessageOnly)
                    continue;
                if (auto q = MsgQueueForThreadLocked(p->dwThreadId))
                    MsgPostLocked(*q, MSG{h, Msg, wParam, lParam, dwNow, Wm().ptCursor});
            }
        } else {
            const WNDOBJ* p = WndFromHandleLocked(hWnd);
            // The desktop's handle is refused like an unknown one, although it can be looked up.
            if (p == nullptr || hWnd == Wm().hDesktop) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return FALSE;
            }
            auto q = MsgQueueForThreadLocked(p->dwThreadId);
            if (q == nullptr) {
                SetLastError(ERROR_INVALID_THREAD_ID);
                return FALSE;
            }
            MsgPostLocked(*q, MSG{hWnd, Msg, wParam, lParam, dwNow, Wm().ptCursor});
        }
    }
    WndWakeOthers();
    return TRUE;
}

BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return PostMessageA(hWnd, Msg, wParam, lParam);
}

BOOL WINAPI PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    // Posting to oneself may be the first use of the queue, so it is made here. Any other thread
    // must already have its own, or the post fails with ERROR_INVALID_THREAD_ID.
    if (idThread == GetCurrentThreadId())
        MsgCurrentQueue();
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        auto q = MsgQueueForThreadLocked(idThread);
        if (q == nullptr) {
            SetLastError(ERROR_INVALID_THREAD_ID);
            return FALSE;
        }
        MsgPostLocked(*q, MSG{nullptr, Msg, wParam, lParam, GetTickCount(), Wm().ptCursor});
    }
    WndWakeOthers();
    return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode)
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    // Quit is a flag, not an entry in the queue: messages posted after this call still come out
    // before WM_QUIT, and a second call just replaces the exit code.
    q.bQuit = true;
    q.nQuitCode = nExitCode;
    MsgAddBitsLocked(q, QS_POSTMESSAGE | QS_ALLPOSTMESSAGE);
    WndNotifyLocked();
}

// ---- Getting ----

BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    const int n = MsgGetOrPeek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, PM_REMOVE, true);
    // Passes -1 through for a null lpMsg or a bad filter. A loop that only tests for nonzero would
    // take that for a message.
    if (n <= 0)
        return n;
    return lpMsg->message == WM_QUIT ? 0 : 1;
}

BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax)
{
    return GetMessageA(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax);
}

BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    // A bad filter also gives FALSE here, so only the last error tells it from an empty queue.
    // WM_QUIT counts as a message and gives TRUE.
    return MsgGetOrPeek(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg, false) > 0 ? TRUE : FALSE;
}

BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg)
{
    return PeekMessageA(lpMsg, hWnd, wMsgFilterMin, wMsgFilterMax, wRemoveMsg);
}

// Runs the presenter's pump without letting it use up news the waiting caller has not had. Code
// run by the pump may mark the queue as seen. Afterwards a bit stays seen only if it was so before
// as well, and the earlier arrivals are put back.
void MsgRunPumpForWait(MSGQUEUE& q)
{
    UINT wSeen = 0;
    UINT wAdded = 0;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        wSeen = q.wSeenBits;
        wAdded = q.wAddedBits;
    }
    WndRunPresenterPump();
    std::lock_guard<std::mutex> guard(Wm().lock);
    q.wSeenBits &= wSeen;
    q.wAddedBits |= wAdded;
}

BOOL WINAPI WaitMessage()
{
    MSGQUEUE& q = MsgCurrentQueue();
    for (;;) {
        MsgRunPumpForWait(q);
        uint64_t nEpoch = 0;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            nEpoch = Wm().nEpoch;
        }
        MsgDeliverSent(q);
        std::unique_lock<std::mutex> lk(Wm().lock);
        // Sends were just run by MsgDeliverSent and do not end the wait. Neither does a message
        // that was peeked at earlier and left in the queue, since it is no longer new.
        if ((MsgNewBitsLocked(q) & ~QS_SENDMESSAGE) != 0)
            return TRUE;
        MsgWaitChangeLocked(lk, q, nEpoch, ULLONG_MAX);
    }
}

DWORD WINAPI GetQueueStatus(UINT flags)
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    // Both values are needed before the reset below, which turns everything present into old news.
    // The reset covers all kinds, not just those in flags. With a seen post and a fresh key, and
    // flags asking for both, the low word holds QS_KEY and the high word both bits.
    const UINT wNow = MsgQueueBitsLocked(q);
    const UINT wNew = MsgNewBitsLocked(q);
    q.wAddedBits = 0;
    q.wSeenBits = wNow;
    return MAKELONG(wNew & flags, wNow & flags);
}

BOOL WINAPI GetInputState()
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    return (MsgQueueBitsLocked(q) & (QS_KEY | QS_MOUSEBUTTON)) != 0 ? TRUE : FALSE;
}

DWORD MsgWaitKernel(DWORD nCount, const HANDLE* pHandles, BOOL bWaitAll, DWORD dwMs, const std::function<bool()>& fnInput);

DWORD WINAPI MsgWaitForMultipleObjectsEx(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds,
                                         DWORD dwWakeMask, DWORD dwFlags)
{
    MSGQUEUE& q = MsgCurrentQueue();
    const bool bAvailable = (dwFlags & MWMO_INPUTAVAILABLE) != 0;
    // Takes the lock itself, so the wait must call it with the lock free. Without
    // MWMO_INPUTAVAILABLE only news since the last look counts, and a message left behind by a
    // peek does not end the wait.
    const auto fnInput = [&q, dwWakeMask, bAvailable] {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const UINT w = bAvailable ? MsgQueueBitsLocked(q) : MsgNewBitsLocked(q);
        return (w & dwWakeMask) != 0;
    };
    return MsgWaitKernel(nCount, pHandles, (dwFlags & MWMO_WAITALL) != 0, dwMilliseconds, fnInput);
}

DWORD WINAPI MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                       DWORD dwWakeMask)
{
    return MsgWaitForMultipleObjectsEx(nCount, pHandles, dwMilliseconds, dwWakeMask, fWaitAll ? MWMO_WAITALL : 0);
}

// ---- Sending ----

LRESULT WndCallProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The hook runs before the window is looked up, because it may destroy that window. It sees a
    // copy in cwp, so what it changes there does not reach the procedure.
    if (MsgHasHooks(WH_CALLWNDPROC)) {
        CWPSTRUCT cwp{lParam, wParam, uMsg, hWnd};
        MsgCallHooks(WH_CALLWNDPROC, HC_ACTION, 0, reinterpret_cast<LPARAM>(&cwp));
    }
    WNDPROC pfn = nullptr;
    {
        // The procedure's address is fetched under the lock and called without it, since the
        // procedure will use the window manager itself. A window that is gone by now answers 0.
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr)
            return 0;
        pfn = p->pfnProc;
    }
    return pfn != nullptr ? pfn(hWnd, uMsg, wParam, lParam) : 0;
}

namespace {

enum class SENDRESULT { Ok, Failed, TimedOut };

// Sends to a window of this process, running its procedure here or on its own thread.
// ullDeadline is an absolute tick count (ULLONG_MAX: wait as long as it takes).
SENDRESULT MsgSendLocal(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, bool bNoReply, ULONGLONG ullDeadline,
                        LRESULT* plr)
{
    *plr = 0;
    DWORD dwTarget = 0;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr || hWnd == Wm().hDesktop) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return SENDRESULT::Failed;
        }
        dwTarget = p->dwThreadId;
    }
    // A send within one thread is a plain call: it skips the queue, so InSendMessage does not
    // report it, and neither bNoReply nor the deadline has any effect.
    if (dwTarget == GetCurrentThreadId()) {
        MsgCurrentQueue();
        *plr = WndCallProc(hWnd, uMsg, wParam, lParam);
        return SENDRESULT::Ok;
    }
    MSGQUEUE& q = MsgCurrentQueue();
    // Shared between sender and receiver, because a sender that times out leaves while the other
    // thread may still be handling the message.
    auto s = std::make_shared<SENTMSG>();
    s->hWnd = hWnd;
    s->uMsg = uMsg;
    s->wParam = wParam;
    s->lParam = lParam;
    s->dwFromThread = q.dwThreadId;
    s->bNoReply = bNoReply;
    std::shared_ptr<MSGQUEUE> pTarget;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        // The lock was released after the window was looked up, so the thread may have ended since
        // then and its queue must be found anew.
        pTarget = MsgQueueForThreadLocked(dwTarget);
        if (pTarget == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return SENDRESULT::Failed;
        }
        pTarget->sent.push_back(s);
        MsgAddBitsLocked(*pTarget, QS_SENDMESSAGE);
        WndNotifyLocked();
    }
    WndWakeOthers();
    if (bNoReply)
        return SENDRESULT::Ok;
    // While waiting for the answer this thread still runs what other threads send to it, so
    // two threads sending to each other do not lock up.
    for (;;) {
        uint64_t nEpoch = 0;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            nEpoch = Wm().nEpoch;
        }
        MsgDeliverSent(q);
        std::unique_lock<std::mutex> lk(Wm().lock);
        // Tested before the deadline, so an answer that is already there wins even if time has
        // just run out.
        if (s->bReplied) {
            *plr = s->lResult;
            return SENDRESULT::Ok;
        }
        if (GetTickCount64() >= ullDeadline) {
            // Not yet taken: withdraw it. Being handled: let the answer fall on the floor.
            auto& v = pTarget->sent;
            v.erase(std::remove(v.begin(), v.end(), s), v.end());
            // For a message still being handled this makes ReplyMessage return FALSE and
            // InSendMessageEx report a notification, as nobody waits any more.
            s->bNoReply = true;
            SetLastError(ERROR_TIMEOUT);
            return SENDRESULT::TimedOut;
        }
        MsgWaitChangeLocked(lk, q, nEpoch, ullDeadline);
    }
}

SENDRESULT MsgSend(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, bool bNoReply, ULONGLONG ullDeadline,
                   LRESULT* plr)
{
    *plr = 0;
    if (IpcIsRemote(hWnd)) {
        if (uMsg != WM_COPYDATA || lParam == 0) {
            SetLastError(ERROR_ACCESS_DENIED);
            return SENDRESULT::Failed;
        }
        const ULONGLONG ullNow = GetTickCount64();
        // Turns the absolute deadline into a duration: 12000 at tick 10000 gives 2000 ms, and a
        // deadline already past gives 0. The cap keeps a very long time-out from being mistaken
        // for INFINITE.
        const DWORD dwTimeout = ullDeadline == ULLONG_MAX ? INFINITE
                                : ullDeadline <= ullNow   ? 0
                                                          : static_cast<DWORD>(std::min<ULONGLONG>(ullDeadline - ullNow, 0x7FFFFFFF));
        bool bOk = false;
        *plr = IpcSendCopyData(hWnd, reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam),
                               dwTimeout, &bOk);
        return bOk ? SENDRESULT::Ok : SENDRESULT::Failed;
    }
    if (hWnd == HWND_BROADCAST) {
        // The handles are copied first because the procedures run without the lock and may create
        // or destroy windows, which would upset a walk over the live list.
        std::vector<HWND> hs;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            for (HWND h : WndDesktopLocked()->children)
                if (!WndFromHandleLocked(h)->bMessageOnly)
                    hs.push_back(h);
        }
        for (HWND h : hs) {
            LRESULT lr = 0;
            // Single results are dropped: a window that has gone or timed out does not stop the
            // round, and the broadcast as a whole answers 0. The deadline is one moment shared by
            // all windows, not a fresh time-out for each.
            MsgSendLocal(h, uMsg, wParam, lParam, bNoReply, ullDeadline, &lr);
        }
        return SENDRESULT::Ok;
    }
    return MsgSendLocal(hWnd, uMsg, wParam, lParam, bNoReply, ullDeadline, plr);
}

}  // namespace

LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lr = 0;
    // A failed send also gives 0, so the answer alone does not tell failure from a procedure that
    // returned 0.
    MsgSend(hWnd, Msg, wParam, lParam, false, ULLONG_MAX, &lr);
    return lr;
}

LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return SendMessageA(hWnd, Msg, wParam, lParam);
}

LRESULT WINAPI SendMessageTimeoutA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                                   PDWORD_PTR lpdwResult)
{
    LRESULT lr = 0;
    // The time-out limits only the wait for another thread. A window of the calling thread is
    // called directly and may take as long as it likes.
    const SENDRESULT r = MsgSend(hWnd, Msg, wParam, lParam, false, GetTickCount64() + uTimeout, &lr);
    if (lpdwResult != nullptr)
        *lpdwResult = static_cast<DWORD_PTR>(lr);
    return r == SENDRESULT::Ok ? 1 : 0;
}

BOOL WINAPI SendNotifyMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    LRESULT lr = 0;
    // For another thread's window this returns before the message is handled. lParam travels as a
    // bare value, so whatever it points to must last until then.
    return MsgSend(hWnd, Msg, wParam, lParam, true, ULLONG_MAX, &lr) == SENDRESULT::Ok ? TRUE : FALSE;
}

BOOL WINAPI InSendMessage()
{
    return (InSendMessageEx(nullptr) & (ISMEX_SEND | ISMEX_NOTIFY)) != 0 &&
                   (InSendMessageEx(nullptr) & ISMEX_REPLIED) == 0
               ? TRUE
               : FALSE;
}

DWORD WINAPI InSendMessageEx(LPVOID lpReserved)
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    if (q.receiving.empty())
        return ISMEX_NOSEND;
    // The last entry is the innermost send, the one whose procedure is running now.
    const SENTMSG& s = *q.receiving.back();
    DWORD dw = s.bNoReply ? ISMEX_NOTIFY : ISMEX_SEND;
    if (s.bReplied)
        dw |= ISMEX_REPLIED;
    return dw;
}

BOOL WINAPI ReplyMessage(LRESULT lResult)
{
    MSGQUEUE& q = MsgCurrentQueue();
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        // Refused when no send is being handled, when it has been answered already, or when the
        // sender does not wait for an answer.
        if (q.receiving.empty() || q.receiving.back()->bReplied || q.receiving.back()->bNoReply)
            return FALSE;
        SENTMSG& s = *q.receiving.back();
        s.lResult = lResult;
        s.bReplied = true;
        WndNotifyLocked();
    }
    WndWakeOthers();
    return TRUE;
}

// ---- Dispatching ----

LRESULT WINAPI DispatchMessageA(const MSG* lpMsg)
{
    if (lpMsg == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    MSGQUEUE& q = MsgCurrentQueue();
    // A WM_TIMER that carries a callback runs it, but only a callback this thread's timers
    // really hold: a forged message cannot make us call an arbitrary address.
    if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
        bool bValid = false;
        {
            std::lock_guard<std::mutex> guard(Wm().lock);
            bValid = MsgTimerProcValidLocked(q, lpMsg->hwnd, lpMsg->wParam, lpMsg->lParam);
        }
        // A timer message whose callback is not recognised is not dropped here; it goes on to the
        // window's procedure, if it has a window.
        if (bValid) {
            reinterpret_cast<TIMERPROC>(lpMsg->lParam)(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, GetTickCount());
            return 0;
        }
    }
    // Thread messages have no procedure to go to, so a message loop must handle them before
    // dispatching.
    if (lpMsg->hwnd == nullptr)
        return 0;
    WNDPROC pfn = nullptr;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(lpMsg->hwnd);
        if (p == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        // A procedure runs only on the thread that owns its window, so a message for another
        // thread's window is refused.
        if (p->dwThreadId != q.dwThreadId) {
            SetLastError(ERROR_MESSAGE_SYNC_ONLY);
            return 0;
        }
        pfn = p->pfnProc;
    }
    // A window that draws its own frame draws it before its client.
    if (lpMsg->message == WM_PAINT)
        WndSendOwedNcPaint(lpMsg->hwnd);
    const LRESULT lr = pfn != nullptr ? pfn(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam) : 0;
    if (lpMsg->message == WM_PAINT) {
        // An internal paint request is answered by one WM_PAINT, painted or not.
        std::lock_guard<std::mutex> guard(Wm().lock);
        // Looked up again because the procedure may have destroyed the window while the lock was
        // free.
        if (WNDOBJ* p = WndFromHandleLocked(lpMsg->hwnd))
            p->bInternalPaint = false;
    }
    return lr;
}

LRESULT WINAPI DispatchMessageW(const MSG* lpMsg)
{
    return DispatchMessageA(lpMsg);
}

DWORD WINAPI GetMessagePos()
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    // x goes in the low word and y in the high word, 16 bits each. An x of -5 is stored as 0xFFFB,
    // so callers must read the halves as signed.
    return static_cast<DWORD>(MAKELONG(static_cast<SHORT>(q.ptLast.x), static_cast<SHORT>(q.ptLast.y)));
}

LONG WINAPI GetMessageTime()
{
    MSGQUEUE& q = MsgCurrentQueue();
    std::lock_guard<std::mutex> guard(Wm().lock);
    return static_cast<LONG>(q.dwLastTime);
}

LPARAM WINAPI GetMessageExtraInfo()
{
    return 0;
}

// Clears the window out of every thread's queue. Sends in receiving are left alone, since their
// procedure is still running and will answer. Nothing is notified here, so the caller, who holds
// the lock, must do that for waiting senders to notice their answers.
void MsgForgetWindowLocked(HWND hWnd)
{
    for (auto& [tid, q] : Wm().queues) {
        auto& t = q->timers;
        t.erase(std::remove_if(t.begin(), t.end(), [hWnd](const TIMEROBJ& x) { return x.hWnd == hWnd; }), t.end());
        auto& p = q->posted;
        p.erase(std::remove_if(p.begin(), p.end(), [hWnd](const MSG& m) { return m.hwnd == hWnd; }), p.end());
        // Sends to the window that nobody has taken yet are answered with 0.
        auto& s = q->sent;
        // Marked before they are removed: the sender holds its own reference and would otherwise
        // go on waiting for a message that is in no queue.
        for (auto& x : s)
            if (x->hWnd == hWnd)
                x->bReplied = true;
        s.erase(std::remove_if(s.begin(), s.end(), [hWnd](const auto& x) { return x->hWnd == hWnd; }), s.end());
        auto& in = q->input;
        // An input event can name the window in two places; the one in cooked counts only when
        // bCooked is set.
        in.erase(std::remove_if(in.begin(), in.end(),
                                [hWnd](const INPUTEVT& e) { return e.hTarget == hWnd || (e.bCooked && e.cooked.hwnd == hWnd); }),
                 in.end());
    }
}
