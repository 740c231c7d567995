// clock.cpp: the real and the driven millisecond clock.
#include "platform/win/clock.h"

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <vector>

namespace {

// Serves one millisecond count from either of two sources: steady time plus an offset, or a number
// that moves only by hand. Switching source or advancing the number changes the state under the
// lock, then runs the listeners after the lock is let go, so they can read the new time. The
// calendar clock further down shares none of this state: advancing the count does not move the
// date.
struct CLOCKSTATE {
    std::mutex lock;
    bool bDriven = false;
    ULONGLONG ullDriven = 0;
    // The real clock answers steady time plus this offset, so a release after driving keeps
    // the count from running backwards.
    long long llOffset = 0;
    // Ids only count up and the map is ordered by id, so listeners run in the order they were
    // added.
    std::map<int, PLATCLOCKLISTENER> listeners;
    int nNextId = 1;
};

CLOCKSTATE& Clock()
{
    static CLOCKSTATE* s_pClock = new CLOCKSTATE;
    return *s_pClock;
}

ULONGLONG SteadyMs()
{
    using namespace std::chrono;
    return static_cast<ULONGLONG>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The caller must hold c.lock; the mutex is not recursive, so this cannot take it again.
ULONGLONG NowLocked(CLOCKSTATE& c)
{
    if (c.bDriven)
        return c.ullDriven;
    return static_cast<ULONGLONG>(static_cast<long long>(SteadyMs()) + c.llOffset);
}

void TellListeners(CLOCKSTATE& c)
{
    // The functions are copied so that they run unlocked: a listener that calls GetTickCount64
    // would otherwise deadlock. A listener removed after the copy can still run once more.
    std::vector<PLATCLOCKLISTENER> fns;
    {
        std::lock_guard<std::mutex> guard(c.lock);
        for (auto& [id, fn] : c.listeners)
            fns.push_back(fn);
    }
    for (auto& fn : fns)
        fn();
}

}  // namespace

ULONGLONG WINAPI GetTickCount64()
{
    CLOCKSTATE& c = Clock();
    std::lock_guard<std::mutex> guard(c.lock);
    return NowLocked(c);
}

DWORD WINAPI GetTickCount()
{
    return static_cast<DWORD>(GetTickCount64());   // wraps after 49.7 days, as Win32's does
}

void PlatClockDrive(ULONGLONG ullStart)
{
    CLOCKSTATE& c = Clock();
    {
        std::lock_guard<std::mutex> guard(c.lock);
        c.bDriven = true;
        c.ullDriven = ullStart;
    }
    TellListeners(c);
}

void PlatClockAdvance(DWORD dwMs)
{
    CLOCKSTATE& c = Clock();
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (!c.bDriven)
            return;
        c.ullDriven += dwMs;
    }
    TellListeners(c);
}

void PlatClockRelease()
{
    CLOCKSTATE& c = Clock();
    {
        std::lock_guard<std::mutex> guard(c.lock);
        if (!c.bDriven)
            return;
        c.bDriven = false;
        // With the driven count at 5000 and steady time at 1200000 the offset is -1195000, so 300
        // ms later the clock reads 5300.
        c.llOffset = static_cast<long long>(c.ullDriven) - static_cast<long long>(SteadyMs());
    }
    TellListeners(c);
}

bool PlatClockIsDriven()
{
    CLOCKSTATE& c = Clock();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.bDriven;
}

int PlatClockAddListener(PLATCLOCKLISTENER fn)
{
    CLOCKSTATE& c = Clock();
    std::lock_guard<std::mutex> guard(c.lock);
    const int nId = c.nNextId++;
    c.listeners.emplace(nId, std::move(fn));
    return nId;
}

void PlatClockRemoveListener(int nId)
{
    CLOCKSTATE& c = Clock();
    std::lock_guard<std::mutex> guard(c.lock);
    c.listeners.erase(nId);
}

namespace {

// 0 means not fixed, so the moment 0 itself cannot be set.
std::atomic<std::time_t> g_tWallFixed {0};

void FillSystemTime(const std::tm& tm, LPSYSTEMTIME pst)
{
    // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
    pst->wYear = WORD(tm.tm_year + 1900);
    pst->wMonth = WORD(tm.tm_mon + 1);
    pst->wDayOfWeek = WORD(tm.tm_wday);
    pst->wDay = WORD(tm.tm_mday);
    pst->wHour = WORD(tm.tm_hour);
    pst->wMinute = WORD(tm.tm_min);
    pst->wSecond = WORD(tm.tm_sec);
    pst->wMilliseconds = 0;
}

}  // namespace

std::time_t PlatWallClockNow()
{
    // Loaded once, so the test and the answer use the same value even if another thread sets it in
    // between.
    const std::time_t tFixed = g_tWallFixed.load();
    return tFixed != 0 ? tFixed : std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

void PlatWallClockSet(std::time_t tFixed)
{
    g_tWallFixed.store(tFixed);
}

void WINAPI GetLocalTime(LPSYSTEMTIME pst)
{
    if (pst == nullptr)
        return;
    const std::time_t t = PlatWallClockNow();
    std::tm tm {};
    localtime_r(&t, &tm);
    FillSystemTime(tm, pst);
}

void WINAPI GetSystemTime(LPSYSTEMTIME pst)
{
    if (pst == nullptr)
        return;
    const std::time_t t = PlatWallClockNow();
    std::tm tm {};
    gmtime_r(&t, &tm);
    FillSystemTime(tm, pst);
}
