// multimon.cpp: the monitor functions of "USER32.DLL" where the system has them, and the
// single-monitor fallback where it does not.
#include "engine/multimon.h"

#include "platform/win/library.h"
#include "platform/win/rect.h"
#include "platform/win/version.h"

#include <cstring>

namespace {

// MONITORINFO takes 40 bytes and MONITORINFOEXA, with its 32-byte name, takes 72, so of the two
// only the latter passes.
constexpr DWORD kExtendedInfoAbove = 71;   // a record larger than this has the device name

// Whether the system's version has the monitor functions: NT 5 and later, or the Windows
// platform after its first release.
bool MmVersionHasMonitors()
{
    OSVERSIONINFOA vi{};
    vi.dwOSVersionInfoSize = sizeof vi;
    if (!GetVersionExA(&vi))
        return false;
    // Windows 95 reports version 4.0 and Windows 98 reports 4.10, so the minor number tells them
    // apart.
    if (vi.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS)
        return vi.dwMinorVersion != 0;
    if (vi.dwPlatformId == VER_PLATFORM_WIN32_NT)
        return vi.dwMajorVersion >= 5;
    return false;
}

template <class T>
bool MmLookUp(HMODULE hModule, LPCSTR pszName, T* ppfn)
{
    *ppfn = reinterpret_cast<T>(reinterpret_cast<void (*)()>(GetProcAddress(hModule, pszName)));
    return *ppfn != nullptr;
}

bool MmSupported(const WMultiMon& mm)
{
    // The constructor keeps hUser32 only when all five lookups succeeded, so callers use the
    // addresses without a null test.
    return !mm.fNoSupport && mm.hUser32 != nullptr;
}

}  // namespace

WMultiMon::WMultiMon()
{
    if (!MmVersionHasMonitors()) {
        fNoSupport = TRUE;
        return;
    }
    hUser32 = LoadLibraryA("USER32.DLL");
    if (hUser32 != nullptr) {
        // Every lookup runs, so that a missing one still leaves the others tried.
        bool ok = MmLookUp(hUser32, "GetMonitorInfoA", &pfnGetMonitorInfo);
        ok = MmLookUp(hUser32, "MonitorFromPoint", &pfnMonitorFromPoint) && ok;
        ok = MmLookUp(hUser32, "MonitorFromRect", &pfnMonitorFromRect) && ok;
        ok = MmLookUp(hUser32, "MonitorFromWindow", &pfnMonitorFromWindow) && ok;
        ok = MmLookUp(hUser32, "EnumDisplayMonitors", &pfnEnumDisplayMonitors) && ok;
        if (ok)
            return;
        FreeLibrary(hUser32);
        // Cleared so that the destructor does not free the library a second time.
        hUser32 = nullptr;
    }
    // Reached when the library did not load or a function was missing; addresses found before
    // FreeLibrary must not outlive it.
    pfnGetMonitorInfo = nullptr;
    pfnMonitorFromPoint = nullptr;
    pfnMonitorFromRect = nullptr;
    pfnMonitorFromWindow = nullptr;
    pfnEnumDisplayMonitors = nullptr;
    fNoSupport = TRUE;
}

WMultiMon::~WMultiMon()
{
    if (hUser32 != nullptr)
        FreeLibrary(hUser32);
}

WMultiMonInfo::~WMultiMonInfo()
{
    if (pList != nullptr) {
        // The buffer goes first because its address is held in the list.
        delete[] pList->pMonitors;
        delete pList;
        pList = nullptr;
    }
}

BOOL WMultiMonGetInfo(const WMultiMon& mm, HMONITOR hMonitor, LPMONITORINFO pInfo)
{
    if (hMonitor == nullptr || pInfo == nullptr)
        return FALSE;
    // kMultiMonSingle is no system handle, so it takes the fallback even where the system
    // functions exist.
    if (MmSupported(mm) && hMonitor != kMultiMonSingle)
        return mm.pfnGetMonitorInfo(hMonitor, pInfo);
    pInfo->rcMonitor = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    pInfo->dwFlags = MONITORINFOF_PRIMARY;
    // The caller's cbSize decides; clearing a name in a plain 40-byte record would write past its
    // end.
    if (pInfo->cbSize > kExtendedInfoAbove)
        std::memset(reinterpret_cast<MONITORINFOEXA*>(pInfo)->szDevice, 0, CCHDEVICENAME);
    // When this call fails, rcMonitor and dwFlags have already been filled in.
    return SystemParametersInfoA(SPI_GETWORKAREA, 0, &pInfo->rcWork, 0);
}

HMONITOR WMultiMonFromPoint(const WMultiMon& mm, LONG x, LONG y, DWORD dwFlags)
{
    if (MmSupported(mm))
        return mm.pfnMonitorFromPoint(POINT{x, y}, dwFlags);
    if (dwFlags == MONITOR_DEFAULTTOPRIMARY || dwFlags == MONITOR_DEFAULTTONEAREST)
        return kMultiMonSingle;
    // The right and bottom edges are exclusive: on a screen 1024 pixels wide, x 1023 is inside and
    // 1024 is not.
    const bool inside = x >= 0 && y >= 0 && x < GetSystemMetrics(SM_CXSCREEN) && y < GetSystemMetrics(SM_CYSCREEN);
    return inside ? kMultiMonSingle : nullptr;
}

UINT WMultiMonClampToWork(const RECT& rcWork, POINT* pPt)
{
    UINT uSides = 0;
    // The right and bottom edges lie outside the area, hence the minus 1. For a work area of 0, 0,
    // 1024, 740 the point 1100, -5 becomes 1023, 0 and the answer is 0x06, right and top.
    if (pPt->x >= rcWork.right) {
        pPt->x = rcWork.right - 1;
        uSides |= kMultiMonRight;
    } else if (pPt->x < rcWork.left) {
        pPt->x = rcWork.left;
        uSides |= kMultiMonLeft;
    }
    if (pPt->y >= rcWork.bottom) {
        pPt->y = rcWork.bottom - 1;
        uSides |= kMultiMonBottom;
    } else if (pPt->y < rcWork.top) {
        pPt->y = rcWork.top;
        uSides |= kMultiMonTop;
    }
    return uSides;
}

UINT WMultiMonClampPoint(const WMultiMon& mm, POINT* pPt)
{
    if (pPt == nullptr)
        return 0;
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    // Asking for the nearest monitor gives one even for a point that lies off the screen.
    const HMONITOR hMonitor = WMultiMonFromPoint(mm, pPt->x, pPt->y, MONITOR_DEFAULTTONEAREST);
    if (!WMultiMonGetInfo(mm, hMonitor, &mi))
        return 0;   // no work area to keep it in: the point stays
    return WMultiMonClampToWork(mi.rcWork, pPt);
}

UINT WMultiMonClampRect(const WMultiMon& mm, RECT* pRect)
{
    if (pRect == nullptr)
        return 0;
    const POINT ptCentre{(pRect->left + pRect->right) / 2, (pRect->top + pRect->bottom) / 2};
    POINT pt = ptCentre;
    const UINT uSides = WMultiMonClampPoint(mm, &pt);
    // Only the centre is kept inside, so an edge may still overhang. In a work area from 0 to
    // 1024, left 1000 and right 1200 have their centre at 1100, which clamps to 1023; the shift of
    // -77 gives 923 and 1123.
    OffsetRect(pRect, pt.x - ptCentre.x, pt.y - ptCentre.y);
    return uSides;
}
