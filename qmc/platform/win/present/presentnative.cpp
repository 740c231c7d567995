// presentnative.cpp: what the presenter needs to know of the desktop connection below SDL:
// its file descriptor (so a watcher can wake the message waits when events arrive) and the
// native id of a window. Kept apart because the X11 headers define names that clash with ours.
#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

int PresConnectionFd(SDL_Window* pWin);
unsigned long PresX11Window(SDL_Window* pWin);
void PresDesktopRoundTrip(SDL_Window* pWin);
bool PresX11Dpi(SDL_Window* pWin, float* pfX, float* pfY);

namespace {

bool PresWmInfo(SDL_Window* pWin, SDL_SysWMinfo* pInfo)
{
    SDL_VERSION(&pInfo->version);
    return pWin != nullptr && SDL_GetWindowWMInfo(pWin, pInfo) == SDL_TRUE;
}

}  // namespace

int PresConnectionFd(SDL_Window* pWin)
{
    SDL_SysWMinfo info;
    if (!PresWmInfo(pWin, &info))
        return -1;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11 && info.info.x11.display != nullptr)
        return ConnectionNumber(info.info.x11.display);
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    if (info.subsystem == SDL_SYSWM_WAYLAND && info.info.wl.display != nullptr) {
        // SDL loaded the Wayland client library itself; find its function there rather than
        // linking it.
        void* hLib = dlopen("libwayland-client.so.0", RTLD_NOW | RTLD_NOLOAD);
        if (hLib == nullptr)
            return -1;
        using GETFD = int (*)(struct wl_display*);
        auto pfn = reinterpret_cast<GETFD>(dlsym(hLib, "wl_display_get_fd"));
        const int fd = pfn != nullptr ? pfn(info.info.wl.display) : -1;
        dlclose(hLib);
        return fd;
    }
#endif
    return -1;
}

unsigned long PresX11Window(SDL_Window* pWin)
{
    SDL_SysWMinfo info;
    if (!PresWmInfo(pWin, &info))
        return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem == SDL_SYSWM_X11)
        return static_cast<unsigned long>(info.info.x11.window);
#endif
    return 0;
}

void PresDesktopRoundTrip(SDL_Window* pWin)
{
    SDL_SysWMinfo info;
    if (!PresWmInfo(pWin, &info))
        return;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return;
    // SDL loaded the X library itself; XSync is found there rather than linked.
    if (void* hLib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD)) {
        using SYNCFN = int (*)(Display*, int);
        if (auto pfn = reinterpret_cast<SYNCFN>(dlsym(hLib, "XSync")))
            pfn(info.info.x11.display, 0);
        dlclose(hLib);
    }
#endif
}

bool PresX11Dpi(SDL_Window* pWin, float* pfX, float* pfY)
{
    SDL_SysWMinfo info;
    if (!PresWmInfo(pWin, &info))
        return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    if (info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return false;
    Display* pDpy = info.info.x11.display;
    // The desktop's font resolution (Xft.dpi) is what its own programs scale by; without
    // it the screen's size in millimetres gives the resolution.
    // SDL loaded the X library itself; its resource call is found there rather than linked.
    const char* pszRes = nullptr;
    if (void* hLib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD)) {
        using RESFN = char* (*)(Display*);
        if (auto pfn = reinterpret_cast<RESFN>(dlsym(hLib, "XResourceManagerString")))
            pszRes = pfn(pDpy);
        dlclose(hLib);
    }
    if (pszRes != nullptr) {
        if (const char* p = std::strstr(pszRes, "Xft.dpi:")) {
            const float f = std::strtof(p + 8, nullptr);
            if (f > 0) {
                *pfX = *pfY = f;
                return true;
            }
        }
    }
    const int nScreen = DefaultScreen(pDpy);
    const int cxMm = DisplayWidthMM(pDpy, nScreen);
    const int cyMm = DisplayHeightMM(pDpy, nScreen);
    if (cxMm <= 0 || cyMm <= 0)
        return false;
    *pfX = static_cast<float>(DisplayWidth(pDpy, nScreen)) * 25.4f / static_cast<float>(cxMm);
    *pfY = static_cast<float>(DisplayHeight(pDpy, nScreen)) * 25.4f / static_cast<float>(cyMm);
    return true;
#else
    return false;
#endif
}
