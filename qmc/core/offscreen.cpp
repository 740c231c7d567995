// offscreen.cpp: the off-screen monochrome drawing surface, made at start-up and again when the
// display mode changes.
#include "core/offscreen.h"

#include "core/cmdline.h"
#include "platform/win/sysinfo.h"

#include <algorithm>

// Keeps two one-bit drawing surfaces, each a memory device context with its bitmap, in globals
// that share one record type. Initialisation builds or rebuilds the first, reusing its device
// context, and on a two-colour screen hands the finished surface to the second, once. A failed
// build resets the record to null handles and kDspNoSurface.
DSPOFFSCREEN g_dspOffscreen{nullptr, nullptr, nullptr, kDspNoSurface};
DSPOFFSCREEN g_dspMonoDisplaySurface{nullptr, nullptr, nullptr, kDspNoSurface};

namespace {

void DspFreeSurface(DSPOFFSCREEN& s)
{
    // GDI does not delete a bitmap that is still selected into a device context, so the old one
    // goes back in first. Null members are skipped, so a half-built or empty record can be passed.
    if (s.hdc != nullptr) {
        if (s.hPrevBitmap != nullptr)
            SelectObject(s.hdc, s.hPrevBitmap);
        DeleteDC(s.hdc);
    }
    if (s.hBitmap != nullptr)
        DeleteObject(s.hBitmap);
    s = DSPOFFSCREEN{nullptr, nullptr, nullptr, kDspNoSurface};
}

}  // namespace

void DspInitOffscreenSurface(HDC hdcScreen)
{
    if (AppSwitchGiven(kAppSwitchNames[kSwitchFl])) {
        g_dspOffscreen.cyHeight = kDspNoSurface;
        return;
    }
    DSPOFFSCREEN& s = g_dspOffscreen;
    const int cx = std::max(1, GetSystemMetrics(SM_CXSCREEN));
    const UINT cbRow = static_cast<UINT>(cx + 7) / 8;
    // For example, 1920 pixels give 240 bytes a row and a limit of 65535 / 240 = 273 rows; at 96
    // dpi on a 1080-line screen the height is 96.
    const UINT cy = std::min({static_cast<UINT>(std::max(1, GetDeviceCaps(hdcScreen, LOGPIXELSY))),
                              kDspSurfaceMaxBytes / cbRow,
                              static_cast<UINT>(std::max(1, GetSystemMetrics(SM_CYSCREEN)))});
    // A row too wide for even one line leaves no surface to draw on.
    if (cy == 0) {
        DspFreeSurface(s);
        return;
    }
    if (s.hdc == nullptr) {
        s.hdc = CreateCompatibleDC(hdcScreen);
        if (s.hdc == nullptr) {
            s.cyHeight = kDspNoSurface;
            return;
        }
        // These settings belong to the device context, so a rebuild that keeps it need not repeat
        // them.
        SetTextAlign(s.hdc, TA_BASELINE);
        SetBkMode(s.hdc, TRANSPARENT);
    } else if (s.hBitmap != nullptr) {
        SelectObject(s.hdc, s.hPrevBitmap);
        DeleteObject(s.hBitmap);
        s.hBitmap = nullptr;
        s.hPrevBitmap = nullptr;
    }
    s.hBitmap = CreateBitmap(cx, static_cast<int>(cy), 1, 1, nullptr);
    s.hPrevBitmap = s.hBitmap != nullptr ? SelectObject(s.hdc, s.hBitmap) : nullptr;
    if (s.hBitmap == nullptr || s.hPrevBitmap == nullptr || !PatBlt(s.hdc, 0, 0, cx, static_cast<int>(cy), WHITENESS)) {
        DspFreeSurface(s);
        return;
    }
    s.cyHeight = cy;
    // A two-colour display draws from this surface itself; the next call makes a fresh one.
    if (GetDeviceCaps(hdcScreen, NUMCOLORS) == 2 && g_dspMonoDisplaySurface.hBitmap == nullptr) {
        // The handles move rather than being shared: clearing s leaves each with one owner, so
        // DspFreeOffscreenSurfaces deletes them once.
        g_dspMonoDisplaySurface = s;
        s = DSPOFFSCREEN{nullptr, nullptr, nullptr, kDspNoSurface};
    }
}

void DspFreeOffscreenSurfaces()
{
    DspFreeSurface(g_dspOffscreen);
    DspFreeSurface(g_dspMonoDisplaySurface);
}
