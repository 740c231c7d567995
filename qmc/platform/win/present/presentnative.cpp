// presentnative.cpp: what the presenter needs to know of the desktop connection below SDL:
// its file descriptor (so a watcher can wake the message waits when events arrive) and the
// native id of a window. Kept apart because the X11 headers define names that clash with ours.
#include <SDL.h>
#include <SDL_syswm.h>

#include <dlfcn.h>

int PresConnectionFd(SDL_Window* pWin);
unsigned long PresX11Window(SDL_Window* pWin);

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
