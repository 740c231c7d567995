// wndpump.cpp: the hook through which a presenter for a real screen pumps the desktop's events
// from the message waits of its own thread.
#include "platform/win/ids.h"
#include "platform/win/msgqueue.h"
#include "platform/win/wndsurface.h"

#include <atomic>

namespace {

struct PUMPHOOK {
    std::mutex lock;                        // guards fn; never held while fn runs
    std::function<void()> fn;
    std::atomic<DWORD> dwThread{0};         // the presenter's thread, 0 without a presenter
    std::atomic<bool> bAsked{false};
};

PUMPHOOK& Pump()
{
    static auto* s_p = new PUMPHOOK;
    return *s_p;
}

}  // namespace

void WndSetPresenterPump(std::function<void()> fn)
{
    PUMPHOOK& h = Pump();
    std::lock_guard<std::mutex> guard(h.lock);
    const bool bSet = static_cast<bool>(fn);
    h.fn = std::move(fn);
    h.dwThread = bSet ? GetCurrentThreadId() : 0;
    h.bAsked = bSet;
}

void WndNotePresenterChange()
{
    PUMPHOOK& h = Pump();
    if (h.dwThread.load(std::memory_order_relaxed) != 0)
        h.bAsked.store(true, std::memory_order_release);
}

void WndAskPresenterPump()
{
    PUMPHOOK& h = Pump();
    if (h.dwThread.load() == 0)
        return;
    {
        std::lock_guard<std::mutex> guard(Wm().lock);
        h.bAsked = true;
        WndNotifyLocked();
    }
    WndWakeOthers();
}

bool WndHasPresenter()
{
    return Pump().dwThread.load(std::memory_order_relaxed) != 0;
}

bool WndPresenterPumpAsked()
{
    PUMPHOOK& h = Pump();
    return h.dwThread.load(std::memory_order_relaxed) == GetCurrentThreadId() && h.bAsked.load(std::memory_order_acquire);
}

void WndRunPresenterPump()
{
    PUMPHOOK& h = Pump();
    if (h.dwThread.load(std::memory_order_relaxed) != GetCurrentThreadId())
        return;
    // Cleared before the pump runs: whatever the pump itself changes asks for one more
    // round, which finds nothing new and settles.
    if (!h.bAsked.exchange(false))
        return;
    std::function<void()> fn;
    {
        std::lock_guard<std::mutex> guard(h.lock);
        fn = h.fn;
    }
    if (fn)
        fn();
}
