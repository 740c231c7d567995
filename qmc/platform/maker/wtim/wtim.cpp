// wtim.cpp: the shared library's window timers.
#include "platform/maker/wtim/wtim.h"

#include "platform/win/winuser.h"

// Passes timer requests to the window layer, refusing a null window first, since SetTimer would
// otherwise start a timer without a window.
UINT_PTR WtimSetTimer(HWND hWnd, UINT_PTR uId, UINT uMilliseconds)
{
    if (hWnd == nullptr || !IsWindow(hWnd))
        return 0;
    return SetTimer(hWnd, uId, uMilliseconds, nullptr);
}

BOOL WtimKillTimer(HWND hWnd, UINT_PTR uId)
{
    if (hWnd == nullptr)
        return FALSE;
    return KillTimer(hWnd, uId);
}
