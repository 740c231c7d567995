// dbmplace.cpp: the dialog manager's placement of a dialog window.
#include "platform/maker/dbm/dbm.h"

#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

namespace {

// The start of a span of length cx centred over [left, right), kept inside [0, limit); a span
// longer than the limit starts at 0.
int DbmCentredStart(int left, int right, int cx, int limit)
{
    int x = left + (right - left - cx) / 2;
    if (x > limit - cx)
        x = limit - cx;
    return x < 0 ? 0 : x;
}

}  // namespace

BOOL DBMPositionWindow(HWND hWnd, HWND hReference, UINT /*uFlags*/, UINT /*uMode*/)
{
    RECT rcWnd{};
    if (hWnd == nullptr || !GetWindowRect(hWnd, &rcWnd))
        return FALSE;
    const int cxScreen = GetSystemMetrics(SM_CXSCREEN);
    const int cyScreen = GetSystemMetrics(SM_CYSCREEN);
    RECT rcRef{0, 0, cxScreen, cyScreen};
    if (hReference != nullptr && !GetWindowRect(hReference, &rcRef))
        rcRef = RECT{0, 0, cxScreen, cyScreen};
    const int x = DbmCentredStart(rcRef.left, rcRef.right, rcWnd.right - rcWnd.left, cxScreen);
    const int y = DbmCentredStart(rcRef.top, rcRef.bottom, rcWnd.bottom - rcWnd.top, cyScreen);
    return SetWindowPos(hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
