// presenter.cpp: starting and stopping the desktop presenter, the screen's metrics, and the
// pump that the message waits of the presenter's thread run: desktop events in, windows and
// pixels out. A watcher thread wakes those waits when the desktop connection has data.
#include "platform/win/present/present.h"

#include "platform/win/caret.h"
#include "platform/win/clock.h"
#include "platform/win/dcwindow.h"
#include "platform/win/ids.h"
#include "platform/win/imm.h"
#include "platform/win/input.h"
#include "platform/win/present/internal.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndsurface.h"

#include <atomic>
#include <clocale>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

void PresTakeEvents(PRESENTER& p)
{
    SDL_PumpEvents();
    SDL_Event ev;
    while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1)
        p.events.push_back(ev);
}

namespace {

// How often the waits are woken even when the connection is quiet: the caret blinks on the
// real clock, and input methods talk to SDL over their own bus, which the watcher cannot see.
constexpr int kTickMs = 50;

// The thread that wakes the presenter's waits. It only watches; SDL is never called here.
struct WATCHER {
    std::thread th;
    int fdConn = -1;                 // the desktop connection, -1 when unknown
    int afdWake[2] = {-1, -1};       // a pipe that ends the watcher's poll at once
    std::atomic<bool> bStop{false};
    std::mutex lock;
    std::condition_variable cv;
    uint64_t nPumps = 0;             // rounds the pump has run: the connection was read
};

WATCHER& Watch()
{
    static auto* s_p = new WATCHER;
    return *s_p;
}

SDL_Window* s_pAnchor = nullptr;     // a hidden window that holds the connection open

void PresWatchLoop()
{
    WATCHER& w = Watch();
    uint64_t nSeen = 0;
    while (!w.bStop) {
        pollfd afd[2] = {{w.afdWake[0], POLLIN, 0}, {w.fdConn, POLLIN, 0}};
        const nfds_t n = w.fdConn >= 0 ? 2 : 1;
        poll(afd, n, kTickMs);
        if (w.bStop)
            return;
        if ((afd[0].revents & POLLIN) != 0) {
            char buf[64];
            while (read(w.afdWake[0], buf, sizeof buf) > 0) {
            }
        }
        const bool bConn = n == 2 && (afd[1].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
        WndAskPresenterPump();
        if (!bConn)
            continue;
        // The data stays readable until the pump reads it: wait for that round (or a tick)
        // rather than spinning on the same readiness.
        std::unique_lock<std::mutex> lk(w.lock);
        w.cv.wait_for(lk, std::chrono::milliseconds(kTickMs), [&] { return w.nPumps != nSeen || w.bStop; });
        nSeen = w.nPumps;
    }
}

void PresStartWatcher(int fdConn)
{
    WATCHER& w = Watch();
    w.fdConn = fdConn;
    w.bStop = false;
    if (pipe2(w.afdWake, O_NONBLOCK | O_CLOEXEC) != 0)
        w.afdWake[0] = w.afdWake[1] = -1;
    w.th = std::thread(PresWatchLoop);
}

void PresStopWatcher()
{
    WATCHER& w = Watch();
    if (!w.th.joinable())
        return;
    w.bStop = true;
    if (w.afdWake[1] >= 0) {
        const char c = 0;
        [[maybe_unused]] const ssize_t n = write(w.afdWake[1], &c, 1);
    }
    w.cv.notify_all();
    w.th.join();
    for (int& fd : w.afdWake) {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    w.fdConn = -1;
}

// The screen's size, work area and resolution from the desktop's first display.
void PresTakeScreenMetrics()
{
    SDL_Rect rc{};
    if (SDL_GetDisplayBounds(0, &rc) == 0 && rc.w > 0 && rc.h > 0)
        InputSetScreenSize(rc.w, rc.h);
    SDL_Rect rcUsable{};
    if (SDL_GetDisplayUsableBounds(0, &rcUsable) == 0 && rcUsable.w > 0 && rcUsable.h > 0) {
        RECT rcWork{rcUsable.x, rcUsable.y, rcUsable.x + rcUsable.w, rcUsable.y + rcUsable.h};
        SystemParametersInfoA(SPI_SETWORKAREA, 0, &rcWork, 0);
    }
    float fDiag = 0, fX = 0, fY = 0;
    if (SDL_GetDisplayDPI(0, &fDiag, &fX, &fY) != 0 && !PresX11Dpi(s_pAnchor, &fX, &fY))
        return;
    // Servers that do not know their monitor's size report nonsense; keep 96 then.
    const auto sane = [](float f) { return f >= 48.0f && f <= 600.0f; };
    if (!sane(fX) || !sane(fY))
        return;
    GdiSetLogPixels(static_cast<int>(std::lround(fX)), static_cast<int>(std::lround(fY)));
}

// Typed text reaches SDL through the C library's input method, which needs a UTF-8 locale
// for characters outside ASCII; our 8-bit code page is UTF-8 anyway.
void PresUseUtf8Ctype()
{
    if (std::setlocale(LC_CTYPE, "") != nullptr && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0)
        return;
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr)
        std::setlocale(LC_CTYPE, "C");
}

// Set by the input-method layer on whichever thread completed or cancelled a composition;
// SDL is only called from the presenter's thread, in the pump.
std::atomic<bool> s_bImeReset{false};

void PresAskImeReset()
{
    s_bImeReset = true;
    WndAskPresenterPump();
}

void PresPump()
{
    PRESENTER& p = Pres();
    if (!p.bActive)
        return;
    PresTakeEvents(p);
    SDL_Event ev;
    {
        WATCHER& w = Watch();
        std::lock_guard<std::mutex> guard(w.lock);
        ++w.nPumps;
    }
    Watch().cv.notify_all();
    // One event at a time from the shared list: a handler that runs a nested message loop
    // takes the following events there, in order.
    while (!p.events.empty()) {
        ev = p.events.front();
        p.events.pop_front();
        PresHandleEvent(ev);
        if (!p.bActive)
            return;
    }
    // The program completed or cancelled a composition: the desktop's input method drops
    // its own, so that it does not confirm the same text again later.
    if (s_bImeReset.exchange(false))
        SDL_ClearComposition();
    // The caret blinks on the real clock here; on the driven clock the clock blinks it.
    if (!PlatClockIsDriven())
        CaretTick();
    PresSyncWindows();
    PresCopyPixels();
}

}  // namespace

PRESENTER& Pres()
{
    static auto* s_p = new PRESENTER;
    return *s_p;
}

bool PresentDesktopWanted()
{
    const char* pszHeadless = std::getenv("QUILLMARK_HEADLESS");
    if (pszHeadless != nullptr && std::strcmp(pszHeadless, "1") == 0)
        return false;
    const char* pszX = std::getenv("DISPLAY");
    const char* pszWl = std::getenv("WAYLAND_DISPLAY");
    return (pszX != nullptr && *pszX != '\0') || (pszWl != nullptr && *pszWl != '\0');
}

bool PresentStart()
{
    PRESENTER& p = Pres();
    if (p.bActive)
        return true;
    if (!PresentDesktopWanted())
        return false;
    PresUseUtf8Ctype();
    // Ctrl+C stays the program's; the system input method shows its own composition window;
    // the click that activates a window also reaches it, as on the program's home system.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Long compositions and results come whole, not cut at SDL's fixed event buffer.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Pixels go straight to the desktop window (shared memory on X11), not through a 3D
    // renderer, which would cost a second to start and a texture upload per change.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Only a real desktop will do: SDL's off-screen and console drivers are no desktop.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "quillmark: no desktop (%s); running headless\n", SDL_GetError());
        return false;
    }
    const char* pszDriver = SDL_GetCurrentVideoDriver();
    if (pszDriver == nullptr || (std::strcmp(pszDriver, "x11") != 0 && std::strcmp(pszDriver, "wayland") != 0)) {
        std::fprintf(stderr, "quillmark: no desktop (SDL chose %s); running headless\n", pszDriver ? pszDriver : "nothing");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPTEXT, SDL_ENABLE);
    SDL_EventState(SDL_DROPBEGIN, SDL_DISABLE);
    SDL_EventState(SDL_DROPCOMPLETE, SDL_DISABLE);
    s_pAnchor = SDL_CreateWindow("quillmark", 0, 0, 1, 1, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
    SDL_StartTextInput();
    ImmSetResetListener(PresAskImeReset);
    PresTakeScreenMetrics();
    p.bActive = true;
    p.dwThread = GetCurrentThreadId();
    p.nSurfaceListener = WndAddSurfaceRectListener(PresOnSurfaceChanged);
    PresSyncLockKeys();
    PresStartWatcher(PresConnectionFd(s_pAnchor));
    WndSetPresenterPump(PresPump);
    // Windows made before the start come out at the first pump.
    {
        std::lock_guard<std::mutex> guard(p.lockStage);
        p.stages.clear();
    }
    PresSyncWindows();
    PresCopyPixels();
    return true;
}

void PresentStop()
{
    PRESENTER& p = Pres();
    if (!p.bActive)
        return;
    WndSetPresenterPump(nullptr);
    ImmSetResetListener(nullptr);
    PresStopWatcher();
    WndRemoveSurfaceListener(p.nSurfaceListener);
    p.bActive = false;
    PresDestroyAll();
    p.events.clear();
    {
        std::lock_guard<std::mutex> guard(p.lockStage);
        p.stages.clear();
    }
    if (s_pAnchor != nullptr)
        SDL_DestroyWindow(s_pAnchor);
    s_pAnchor = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    p.hLastActive = nullptr;
    p.hLastCursor = reinterpret_cast<HCURSOR>(-1);
    p.bLastCursorShown = true;
    p.bLastCapture = false;
}

bool PresentIsActive()
{
    return Pres().bActive;
}

void PresentPumpNow()
{
    if (!Pres().bActive || Pres().dwThread != GetCurrentThreadId())
        return;
    PresPump();
}

unsigned long PresentNativeWindow(HWND hTop)
{
    PRESENTER& p = Pres();
    auto it = p.wnds.find(hTop);
    if (!p.bActive || it == p.wnds.end() || !it->second.bVisible)
        return 0;
    return PresX11Window(it->second.pWin);
}
