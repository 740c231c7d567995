// multimon.h: placing windows, dialogs and floating bars on the monitor that holds them. The
// system's monitor functions are used where the system has them (looked up in "USER32.DLL");
// otherwise there is one monitor, the screen, whose handle is kMultiMonSingle.
#pragma once

#include "platform/win/sysinfo.h"
#include "platform/win/wintypes.h"

// The handle that stands for the single monitor of the fallback.
inline const HMONITOR kMultiMonSingle = reinterpret_cast<HMONITOR>(static_cast<UINT_PTR>(0xFFFFFFFF));

// Side flags of the clamps: the sides a point was moved from.
inline constexpr UINT kMultiMonLeft = 0x01;
inline constexpr UINT kMultiMonTop = 0x02;
inline constexpr UINT kMultiMonRight = 0x04;
inline constexpr UINT kMultiMonBottom = 0x08;

// The loader of the monitor functions and the fallbacks.
class WMultiMon {
public:
    // Decides support from the system's version (none on the Windows platform with minor
    // version 0, on NT before version 5, on any other platform); with support it loads
    // "USER32.DLL" and looks up the five functions, and when one is missing it frees the
    // library, clears the addresses and sets the no-support flag.
    WMultiMon();
    // Frees the library when it was loaded.
    virtual ~WMultiMon();
    WMultiMon(const WMultiMon&) = delete;
    WMultiMon& operator=(const WMultiMon&) = delete;

    using PFNGETMONITORINFO = BOOL(WINAPI*)(HMONITOR, LPMONITORINFO);
    using PFNMONITORFROMPOINT = HMONITOR(WINAPI*)(POINT, DWORD);
    using PFNMONITORFROMRECT = HMONITOR(WINAPI*)(LPCRECT, DWORD);
    using PFNMONITORFROMWINDOW = HMONITOR(WINAPI*)(HWND, DWORD);
    using PFNENUMDISPLAYMONITORS = BOOL(WINAPI*)(HDC, LPCRECT, MONITORENUMPROC, LPARAM);

    BOOL fNoSupport = FALSE;
    HMODULE hUser32 = nullptr;
    PFNGETMONITORINFO pfnGetMonitorInfo = nullptr;
    PFNMONITORFROMPOINT pfnMonitorFromPoint = nullptr;
    PFNMONITORFROMRECT pfnMonitorFromRect = nullptr;
    PFNMONITORFROMWINDOW pfnMonitorFromWindow = nullptr;
    PFNENUMDISPLAYMONITORS pfnEnumDisplayMonitors = nullptr;
};

// An owned list of monitors with their rectangles, for the frame's bar placement.
struct MULTIMONLIST {
    UINT cMonitors = 0;
    MONITORINFO* pMonitors = nullptr;   // the owned buffer, operator new[]
};

// The loader with an owned monitor list, null until filled.
class WMultiMonInfo : public WMultiMon {
public:
    WMultiMonInfo() = default;
    // Frees the list's buffer and the list, then the base destructor runs.
    ~WMultiMonInfo() override;

    MULTIMONLIST* pList = nullptr;
};

// 0 for a null monitor or record. With support and a real monitor handle, the system's answer;
// otherwise (no support, or kMultiMonSingle) the screen (0, 0, SM_CXSCREEN, SM_CYSCREEN) with
// flags 1 and the system work area, the device name of a record larger than 71 bytes cleared,
// and the answer of SystemParametersInfoA.
BOOL WMultiMonGetInfo(const WMultiMon& mm, HMONITOR hMonitor, LPMONITORINFO pInfo);
// With support, the system's monitor of the point; otherwise flags 0 give null outside the
// screen and kMultiMonSingle inside, flags 1 and 2 always kMultiMonSingle.
HMONITOR WMultiMonFromPoint(const WMultiMon& mm, LONG x, LONG y, DWORD dwFlags);
// Keeps a point inside the work area of its nearest monitor; the or of the sides it was moved
// from (kMultiMon*).
UINT WMultiMonClampPoint(const WMultiMon& mm, POINT* pPt);
// Moves a rectangle by the shift that clamping its centre takes; the same side flags.
UINT WMultiMonClampRect(const WMultiMon& mm, RECT* pRect);

// The clamp of a point into one work area, without a monitor lookup.
UINT WMultiMonClampToWork(const RECT& rcWork, POINT* pPt);
