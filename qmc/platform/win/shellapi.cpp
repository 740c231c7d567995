// shellapi.cpp: the shell's calls on windows.
#include "platform/win/shellapi.h"

#include "platform/win/winuser.h"

void WINAPI DragAcceptFiles(HWND hWnd, BOOL fAccept)
{
    if (!IsWindow(hWnd))
        return;
    const LONG lExStyle = GetWindowLongA(hWnd, GWL_EXSTYLE);
    const LONG lNew = fAccept ? (lExStyle | WS_EX_ACCEPTFILES) : (lExStyle & ~LONG(WS_EX_ACCEPTFILES));
    if (lNew != lExStyle)
        SetWindowLongA(hWnd, GWL_EXSTYLE, lNew);
}
