// apprepost.cpp: re-posting a mouse move to the window under the pointer.
#include "frame/apprepost.h"

#include "engine/notifyseams.h"
#include "platform/win/win32.h"

int AppRepostMouseMove()
{
    const DWORD dwPos = GetMessagePos();
    POINT pt{static_cast<SHORT>(LOWORD(dwPos)), static_cast<SHORT>(HIWORD(dwPos))};
    if (const HWND hWnd = WindowFromPoint(pt); hWnd != nullptr) {
        ScreenToClient(hWnd, &pt);
        PostMessageA(hWnd, WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y)));
    }
    return EngNotifyDocumentChanged();
}
