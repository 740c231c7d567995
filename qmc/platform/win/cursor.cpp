// cursor.cpp: the standard cursors and icons as fixed handles, the current pointer shape and
// display count, the clip rectangle, and the record of beeps.
#include "platform/win/cursor.h"

#include "platform/win/sysinfo.h"
#include "platform/win/winerror.h"

#include <mutex>
#include <optional>

namespace {

constexpr DWORD kErrorResourceNameNotFound = 1814;   // ERROR_RESOURCE_NAME_NOT_FOUND
constexpr size_t kMaxAlerts = 1024;

// Standard cursors and icons are numbered from 32512; their handles are that number plus a
// base for each kind, so a handle names its number without a table and no two kinds meet.
constexpr uintptr_t kCursorBase = 0x7F000000;
constexpr uintptr_t kIconBase = 0x7E000000;

constexpr UINT kStdCursors[] = {32512, 32513, 32514, 32515, 32516, 32640, 32641, 32642, 32643,
                                32644, 32645, 32646, 32648, 32649, 32650, 32651};
constexpr UINT kStdIcons[] = {32512, 32513, 32514, 32515, 32516, 32517, 32518};

struct CURSORSTATE {
    std::mutex lock;
    HCURSOR hCurrent = reinterpret_cast<HCURSOR>(kCursorBase + 32512);
    int nShowCount = 0;
    std::optional<RECT> rcClip;
    std::vector<UINT> beeps;
};

CURSORSTATE& Cur()
{
    static CURSORSTATE* s_pState = new CURSORSTATE;
    return *s_pState;
}

template <size_t N>
bool CurKnown(const UINT (&aIds)[N], UINT uId)
{
    for (UINT u : aIds) {
        if (u == uId)
            return true;
    }
    return false;
}

// The standard number a resource name stands for, or 0 for a named (text) resource.
UINT CurStdNumber(LPCSTR lpName)
{
    const auto u = reinterpret_cast<uintptr_t>(lpName);
    return u != 0 && u < 0x10000 ? static_cast<UINT>(u) : 0;
}

HICON CurLoad(HINSTANCE hInstance, LPCSTR lpName, uintptr_t uBase, bool bKnown)
{
    // FIXME: cursors and icons of the program's own resources wait for the resource library.
    if (hInstance != nullptr || !bKnown) {
        SetLastError(kErrorResourceNameNotFound);
        return nullptr;
    }
    return reinterpret_cast<HICON>(uBase + CurStdNumber(lpName));
}

}  // namespace

HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName)
{
    return CurLoad(hInstance, lpCursorName, kCursorBase, CurKnown(kStdCursors, CurStdNumber(lpCursorName)));
}

HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName)
{
    return CurLoad(hInstance, lpIconName, kIconBase, CurKnown(kStdIcons, CurStdNumber(lpIconName)));
}

BOOL WINAPI DestroyCursor(HCURSOR hCursor)
{
    return PlatCursorStdId(hCursor) != 0;
}

BOOL WINAPI DestroyIcon(HICON hIcon)
{
    const auto u = reinterpret_cast<uintptr_t>(hIcon);
    if (u > kIconBase && CurKnown(kStdIcons, static_cast<UINT>(u - kIconBase)))
        return TRUE;
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}

HCURSOR WINAPI SetCursor(HCURSOR hCursor)
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    HCURSOR hWas = c.hCurrent;
    c.hCurrent = hCursor;
    return hWas;
}

HCURSOR WINAPI GetCursor()
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.hCurrent;
}

int WINAPI ShowCursor(BOOL bShow)
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    c.nShowCount += bShow ? 1 : -1;
    return c.nShowCount;
}

BOOL WINAPI ClipCursor(const RECT* lpRect)
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    if (lpRect == nullptr) {
        c.rcClip.reset();
        return TRUE;
    }
    if (lpRect->right <= lpRect->left || lpRect->bottom <= lpRect->top) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    c.rcClip = *lpRect;
    return TRUE;
}

BOOL WINAPI GetClipCursor(LPRECT lpRect)
{
    if (lpRect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    // A free pointer is clipped to the screen.
    *lpRect = c.rcClip ? *c.rcClip : RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    return TRUE;
}

BOOL WINAPI MessageBeep(UINT uType)
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.beeps.size() < kMaxAlerts)
        c.beeps.push_back(uType);
    return TRUE;
}

UINT PlatCursorStdId(HCURSOR hCursor)
{
    const auto u = reinterpret_cast<uintptr_t>(hCursor);
    if (u <= kCursorBase || !CurKnown(kStdCursors, static_cast<UINT>(u - kCursorBase)))
        return 0;
    return static_cast<UINT>(u - kCursorBase);
}

std::vector<UINT> PlatBeeps()
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    return c.beeps;
}

void PlatCursorReset()
{
    CURSORSTATE& c = Cur();
    std::lock_guard<std::mutex> guard(c.lock);
    c.hCurrent = reinterpret_cast<HCURSOR>(kCursorBase + 32512);
    c.nShowCount = 0;
    c.rcClip.reset();
    c.beeps.clear();
}
